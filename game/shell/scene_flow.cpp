// Resting the input flags between scenes, and the network check of the loading screens.
#include "game/shell/scene_flow.h"

#include "engine/core/core.h"
#include "engine/platform/network.h"
#include "game/core/camera_controller.h"
#include "game/core/game_manager.h"
#include "game/core/item_mover.h"
#include "game/shell/level_selection_canvas.h"
#include "game/shell/super_market_canvas_controller.h"

namespace sprout::game {

// Small helpers shared by the shell's scenes: one resets the static input flags and the time
// scale, one switches optional objects, and one asks the platform about the network.
void releaseInputHolds(World& world) {
    GameManager& flags = GameManager::Instance();
    flags.ForUI = false;
    flags.ForMiniGame = false;
    ItemMover::stop = false;
    CameraController::stop = false;
    super_market_canvas_controller::check_pause_is_true = false;
    level_selection_canvas::pause = false;
    world.time().timeScale = 1.0F;
}

void setObjectActive(const ObjectRef& object, bool active) {
    // An empty reference is skipped silently, so callers need no check of their own.
    if (GameObject* found = object.get()) found->setActive(active);
}

bool isNetworkReachable() {
    return platform::isNetworkReachable();
}

}  // namespace sprout::game
