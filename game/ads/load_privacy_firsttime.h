// The first-run privacy notice of the main menu: up until it has been accepted; once accepted, every
// start of the menu asks the ad controller to initialise.
#pragma once

#include "engine/core/core.h"

namespace sprout::game {

class load_privacy_firsttime : public Component {
  public:
    void start() override;

    // Designer values.
    ObjectRef loadpolicyfirst;

    static void describe(TypeBuilder<load_privacy_firsttime>& type);
};

}  // namespace sprout::game
