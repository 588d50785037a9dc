// Leaving by the back key.
#include "game/shell/back_button_script.h"

#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "game/shell/scene_flow.h"

namespace sprout::game {

void BackButtonScript::update() {
    if (!inputOf(world()).backKeyDown() || stop) return;
    stop = true;
    // A paused scene left by the back key must not leave the next one paused or held.
    releaseInputHolds(world());
    if (SceneManager* scenes = sceneManagerOf(world())) scenes->loadSceneAsync(goToSceneName);
}

void BackButtonScript::describe(TypeBuilder<BackButtonScript>& type) {
    type.field("goToSceneName", &BackButtonScript::goToSceneName).field("stop", &BackButtonScript::stop);
}

}  // namespace sprout::game
