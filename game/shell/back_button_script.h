// The back key (Escape on a desktop) leaves the scene for the scene named in the scene data, once. The
// load is asynchronous: the next scene's pictures and sounds are readied over a few frames while this
// one goes on, so that the scene it opens draws its first frame without a stall.
#pragma once

#include <memory>
#include <string>

#include "engine/core/core.h"

namespace sprout::game {

class ScenePreparation;

class BackButtonScript : public Component {
  public:
    BackButtonScript();
    ~BackButtonScript() override;

    void update() override;

    std::string goToSceneName;
    // The key has been handled in this scene.
    bool stop = false;

    static void describe(TypeBuilder<BackButtonScript>& type);

  private:
    std::unique_ptr<ScenePreparation> preparation_;
    int frames_preparing_ = 0;
};

}  // namespace sprout::game
