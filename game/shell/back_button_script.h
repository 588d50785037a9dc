// The back key (Escape on a desktop) leaves the scene for the scene named in the scene data, once.
#pragma once

#include <string>

#include "engine/core/core.h"

namespace sprout::game {

class BackButtonScript : public Component {
  public:
    void update() override;

    std::string goToSceneName;
    // The key has been handled in this scene.
    bool stop = false;

    static void describe(TypeBuilder<BackButtonScript>& type);
};

}  // namespace sprout::game
