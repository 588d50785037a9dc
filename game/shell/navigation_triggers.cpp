// One press handler for every navigation trigger: guards, the map's release, the sound, the change.
#include "game/shell/navigation_triggers.h"

#include "engine/input/input.h"
#include "engine/log/log.h"
#include "game/audio/sound_manager.h"
#include "game/core/camera_controller.h"
#include "game/core/game_manager.h"
#include "game/core/item_mover.h"
#include "game/core/ui_pointer.h"
#include "game/shell/level_selection_canvas.h"
#include "game/shell/loading_controller.h"
#include "game/shell/super_market_canvas_controller.h"

namespace sprout::game {

// Turns a press on a trigger into a scene change, steered by the trigger's NavigationRule.
// onPointerDown tests the guards, runs onTapped for sound and visuals, then calls changeScene at
// once or through invoke after the delay.
bool NavigationTrigger::IsPointerOverUIObject() {
    return isAnyUiUnderPointer(world());
}

void NavigationTrigger::onPointerDown() {
    if (rule_.mapGuard && (level_selection_canvas::pause || !inputOf(world()).mouseButtonDown(0))) return;
    if (rule_.uiGuard && IsPointerOverUIObject()) return;
    if (rule_.pauseGuard && super_market_canvas_controller::check_pause_is_true) return;
    // Runs only after the guards have passed, so a refused press leaves the holds untouched.
    if (rule_.mapGuard) {
        level_selection_canvas::pause = false;
        CameraController::stop = false;
        ItemMover::stop = false;
        GameManager::Instance().ForUI = false;
        if (rule_.logWord != nullptr) log::info(rule_.logWord);
    }
    onTapped();
    // click_home has delay 0 and changes scene within the press; click_kitchen waits 0.6 s so its
    // sound can be heard.
    if (rule_.delay <= 0.0F) {
        changeScene();
    } else {
        // The rule's name must be an operation the type registers: `delay` for most delayed kinds,
        // `playdely` for click_back.
        invoke(rule_.delayedOperation, rule_.delay);
    }
}

void NavigationTrigger::changeScene() {
    loading_controller::LoadLevel(world(), rule_.targetIndex);
}

void NavigationTriggerWithSound::onTapped() {
    if (SoundManager::instance != nullptr) SoundManager::instance->PlayEffect(playtap);
}

void click_back::describe(TypeBuilder<click_back>& type) {
    type.operation("playdely", &click_back::playdely);
}

void click_lounage_outside::start() {
    // Hidden until a tap; onTapped shows it, and delay hides it again one second later, just
    // before the scene change.
    if (GameObject* shown = anim.get()) shown->setActive(false);
}

void click_lounage_outside::onTapped() {
    if (SoundManager::instance != nullptr) SoundManager::instance->PlayEffect(levelenter);
    if (GameObject* shown = anim.get()) shown->setActive(true);
}

void click_lounage_outside::delay() {
    if (GameObject* shown = anim.get()) shown->setActive(false);
    changeScene();
}

void click_lounage_outside::describe(TypeBuilder<click_lounage_outside>& type) {
    type.field("levelenter", &click_lounage_outside::levelenter)
        .field("anim", &click_lounage_outside::anim)
        .operation("delay", &click_lounage_outside::delay);
}

}  // namespace sprout::game
