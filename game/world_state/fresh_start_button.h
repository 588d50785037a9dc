// A button of the settings panel for the parent: behind the grown-up gate, it starts the place on screen,
// or the whole town, fresh as the scene files make them.
#pragma once

#include "engine/core/core.h"

namespace sprout::game {

class FreshStartButton : public Component {
  public:
    void onEnable() override;
    void onDisable() override;

    bool wholeTown = false;  // false: only the place on screen

    // Opens the grown-up gate; passed, it forgets the place (or the town) and opens it again fresh.
    void AskParent();

    static void describe(TypeBuilder<FreshStartButton>& type);

  private:
    EventHandlerId click_ = 0;
};

}  // namespace sprout::game
