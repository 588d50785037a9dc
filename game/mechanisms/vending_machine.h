// A vending machine: a tap on one of the goods behind the glass arms the flashing button, and a tap on
// the button drops a new copy of that good from the flap.
#pragma once

#include <vector>

#include "engine/core/core.h"
#include "game/mechanisms/object_template.h"

namespace sprout {
class Collider2D;
}

namespace sprout::game {

class VendingMachine : public Component {
  public:
    void start() override;
    void update() override;

    // ---- Designer values.
    std::vector<ComponentRef<Collider2D>> ItemsInMachine;
    std::vector<ObjectTemplate> ObjectsToGenerate;
    ObjectRef ButtonToGenerate;
    ObjectRef instantiationPosition;
    ObjectRef Close;
    ObjectRef Open;

    int chosenItem() const { return selectedItem; }
    bool isButtonArmed() const;

    static void describe(TypeBuilder<VendingMachine>& type);

  private:
    // Handles a press at `point`; false when the scene holds taps and the frame stops here.
    bool pointerWentDown(Vec2 point);
    void chooseGood(int index);
    void pressButton();
    Routine GenerateMe();

    int selectedItem = 0;
};

}  // namespace sprout::game
