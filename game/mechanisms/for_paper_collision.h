// A drawing sheet: an eraser rubbed over it fades its picture out and then swaps in another, and a
// pencil draws the picture back in.
#pragma once

#include <vector>

#include "engine/core/core.h"
#include "engine/graphics/sprite.h"
#include "engine/physics/receivers.h"

namespace sprout {
class SpriteRenderer;
}

namespace sprout::game {

class ForPaperCollision : public Component, public TriggerReceiver {
  public:
    void start() override;

    // Every physics step in which a collider keeps overlapping the sheet.
    void onTriggerStay2D(Collider2D& other) override;

    std::vector<SpriteName> myChangingImages;

    static void describe(TypeBuilder<ForPaperCollision>& type);

  private:
    void showRandomPicture();

    ComponentRef<SpriteRenderer> myRenderer;
};

}  // namespace sprout::game
