// A bed's companion: switches the bed's own touch area off while something lies on it, so a touch on
// the lying character reaches the character and not the bed.
#pragma once

#include "engine/core/core.h"

namespace sprout::game {

class HandlingBedIssue : public Component {
  public:
    void update() override;

    // Designer value: the point or holder whose children are watched.
    ObjectRef myChild;

    static void describe(TypeBuilder<HandlingBedIssue>& type);

  private:
    bool hasChild = false;
};

}  // namespace sprout::game
