// Leaving by the back key.
#include "game/shell/back_button_script.h"

#include "engine/app/engine.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "game/shell/scene_flow.h"
#include "game/shell/scene_preparation.h"

namespace sprout::game {

namespace {
// A fifth of a second: the files are read in the first frames, then the pictures are asked for a share
// a frame and the tune renders meanwhile.
constexpr int kPreparingFrames = 12;
}  // namespace

BackButtonScript::BackButtonScript() = default;
BackButtonScript::~BackButtonScript() = default;

void BackButtonScript::update() {
    if (preparation_) {
        ++frames_preparing_;
        preparation_->prepareSome(kPreparingFrames - frames_preparing_);
        if (frames_preparing_ < kPreparingFrames || !preparation_->finished()) return;
        preparation_.reset();
        if (SceneManager* scenes = sceneManagerOf(world())) scenes->loadSceneAsync(goToSceneName);
        return;
    }
    if (!inputOf(world()).backKeyDown() || stop) return;
    stop = true;
    // A paused scene left by the back key must not leave the next one paused or held.
    releaseInputHolds(world());
    SceneManager* scenes = sceneManagerOf(world());
    if (scenes == nullptr) return;
    Engine* engine = world().findService<Engine>();
    if (engine == nullptr || scenes->indexOf(goToSceneName) < 0) {
        scenes->loadSceneAsync(goToSceneName);
        return;
    }
    preparation_ = std::make_unique<ScenePreparation>(*engine, goToSceneName);
    frames_preparing_ = 0;
}

void BackButtonScript::describe(TypeBuilder<BackButtonScript>& type) {
    type.field("goToSceneName", &BackButtonScript::goToSceneName).field("stop", &BackButtonScript::stop);
}

}  // namespace sprout::game
