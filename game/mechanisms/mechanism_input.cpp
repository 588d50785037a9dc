// The shared tap gate of the room mechanisms.
#include "game/mechanisms/mechanism_input.h"

#include "engine/graphics/camera.h"
#include "game/audio/sound_manager.h"
#include "game/core/game_manager.h"
#include "game/shell/super_market_canvas_controller.h"

namespace sprout::game {

// Answers what mechanisms ask around a tap, reading global flags, the time scale, the main camera
// and the sound manager, and keeps no state of its own.
bool isSceneInputHeld(World& world) {
    const GameManager& flags = GameManager::Instance();
    return flags.ForUI || flags.ForMiniGame || super_market_canvas_controller::check_pause_is_true ||
           world.time().timeScale == 0.0F;
}

bool worldPointOf(World& world, Vec3 screenPosition, Vec2& point) {
    const Camera* camera = Camera::main(world);
    // `point` is left unwritten here, so callers must test the result before using it, as
    // `LockerObject::OnTouchBegin` does.
    if (camera == nullptr) return false;
    const Vec3 at = camera->screenToWorldPoint(screenPosition);
    point = {at.x, at.y};
    return true;
}

bool boxContains(const Rect& box, Vec2 point) {
    return box.contains(point);
}

void playMechanismSound(const AudioClipName& clip) {
    if (SoundManager::instance != nullptr) SoundManager::instance->PlayEffect(clip);
}

}  // namespace sprout::game
