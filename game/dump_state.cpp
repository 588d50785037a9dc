// What a dump of a run shows beyond the scene tree: the held object, every hold flag, the game manager's
// flags, the pause flag and each animator's state, so that a scripted run can be checked from outside.
#include "game/dump_state.h"

#include "engine/animation/animation.h"
#include "engine/core/world.h"
#include "engine/scene/scene_dump.h"
#include "game/core/camera_controller.h"
#include "game/core/game_manager.h"
#include "game/core/item_mover.h"
#include "game/core/touch_controller.h"
#include "game/props/prop_actions.h"

namespace sprout::game {

void addGameDumpSections() {
    addDumpSection("game", [](const World&) {
        const GameObject* held = ItemMover::selectedItem.get();
        const GameManager& manager = GameManager::Instance();
        const Vec3 previous = ItemMover::previousPosition;
        return nlohmann::json{
            {"heldObject", held != nullptr ? nlohmann::json(held->transform().path()) : nlohmann::json()},
            {"heldFrom", {previous.x, previous.y, previous.z}},
            {"holdFlags",
             {{"ItemMover.stop", ItemMover::stop},
              {"CameraController.stop", CameraController::stop},
              {"TouchController.IsStop", TouchController::IsStop}}},
            {"GameManager",
             {{"ForUI", manager.ForUI},
              {"ForMiniGame", manager.ForMiniGame},
              {"ForLift", manager.ForLift},
              {"SelectedLevel", manager.SelectedLevel}}},
            {"playPaused", props::isPlayPaused()}};
    });
    addDumpSection("animators", [](const World& world) {
        nlohmann::json states = nlohmann::json::object();
        for (const Animator* animator : world.findObjectsOfType<Animator>(true)) {
            states[animator->transform().path()] = animator->currentStateName();
        }
        return states;
    });
}

}  // namespace sprout::game
