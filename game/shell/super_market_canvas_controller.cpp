// The play scene's pause: holding and releasing the scene, home to the main menu, the rate prompt.
#include "game/shell/super_market_canvas_controller.h"

#include "engine/app/engine.h"
#include "game/core/camera_controller.h"
#include "game/core/game_manager.h"
#include "game/core/item_mover.h"
#include "game/shell/level_selection_canvas.h"
#include "game/shell/loading_controller.h"
#include "game/shell/scene_flow.h"

namespace sprout::game {

// Pauses and resumes a play scene by switching static flags, the time scale and three scene
// objects together. Opening the settings holds the camera and the item mover, raises ForUI and
// stops time; the exit operation puts all of that back. The flags are static or belong to the
// shared GameManager, so they outlive a scene, which is why start resets them and the way home
// clears them before loading. The rate prompt's operations change the same time scale and settings
// button.
void super_market_canvas_controller::start() {
    // Every play scene carries this canvas: it also rests what a door, the lift or the back key left.
    releaseInputHolds(world());
    releaseScene();
    world().time().targetFrameRate = 60;
    check_pause_is_true = false;
    world().time().timeScale = 1.0F;
    setObjectActive(appendbtn, true);
    setObjectActive(fadeeffct, false);
    setObjectActive(btnsetting, true);
}

// Raises the three flags together; check_pause_is_true is not among them, so callers set it
// themselves.
void super_market_canvas_controller::holdScene() {
    CameraController::stop = true;
    ItemMover::stop = true;
    GameManager::Instance().ForUI = true;
}

// Holds are not counted: one release ends however many came before it, and calling it with nothing
// held changes nothing.
void super_market_canvas_controller::releaseScene() {
    CameraController::stop = false;
    ItemMover::stop = false;
    GameManager::Instance().ForUI = false;
}

void super_market_canvas_controller::clicksetting() {
    // The other panel of the scene is open (it set ForUI): opening this one over it would let either
    // close restart time under the other.
    if (GameManager::Instance().ForUI) return;
    // From here on each step has its reverse in clickexit; a step added to one needs its
    // counterpart in the other, or the scene stays partly paused.
    check_pause_is_true = true;
    holdScene();
    setObjectActive(appendbtn, false);
    world().time().timeScale = 0.0F;
    setObjectActive(fadeeffct, true);
    setObjectActive(btnsetting, false);
}

void super_market_canvas_controller::clickexit() {
    check_pause_is_true = false;
    releaseScene();
    setObjectActive(appendbtn, true);
    setObjectActive(fadeeffct, false);
    setObjectActive(btnsetting, true);
    world().time().timeScale = 1.0F;
}

void super_market_canvas_controller::quit() {
    setObjectActive(fadeeffct, false);
    setObjectActive(btnsetting, true);
    // Without an Engine service in the world no quit is requested.
    if (Engine* engine = world().findService<Engine>()) engine->requestQuit();
}

void super_market_canvas_controller::Homego() {
    releaseScene();
    // This flag stops the map's scrolling in swip_controller::update, so it is cleared before the
    // player leaves the scene.
    level_selection_canvas::pause = false;
    check_pause_is_true = false;
    world().time().timeScale = 1.0F;
    // The name matches the operation registered in describe; playdely then loads level 2 through
    // the loading controller.
    invoke("playdely", 0.2F);
}

void super_market_canvas_controller::playdely() {
    loading_controller::LoadLevel(world(), 2);
}

void super_market_canvas_controller::showrate() {
    world().time().timeScale = 1.0F;
    setObjectActive(btnsetting, true);
}

void super_market_canvas_controller::rateusfun() {
    releaseScene();
    check_pause_is_true = false;
    world().time().timeScale = 0.0F;
    setObjectActive(btnsetting, false);
}

// Resumes as clickexit does, but leaves appendbtn and fadeeffct as they are.
void super_market_canvas_controller::onclickexitrate() {
    releaseScene();
    check_pause_is_true = false;
    world().time().timeScale = 1.0F;
    setObjectActive(btnsetting, true);
}

void super_market_canvas_controller::describe(TypeBuilder<super_market_canvas_controller>& type) {
    type.field("btnsetting", &super_market_canvas_controller::btnsetting)
        .field("fadeeffct", &super_market_canvas_controller::fadeeffct)
        .field("appendbtn", &super_market_canvas_controller::appendbtn)
        .operation("clicksetting", &super_market_canvas_controller::clicksetting)
        .operation("clickexit", &super_market_canvas_controller::clickexit)
        .operation("quit", &super_market_canvas_controller::quit)
        .operation("Homego", &super_market_canvas_controller::Homego)
        .operation("showrate", &super_market_canvas_controller::showrate)
        .operation("rateusfun", &super_market_canvas_controller::rateusfun)
        .operation("onclickexitrate", &super_market_canvas_controller::onclickexitrate)
        .operation("playdely", &super_market_canvas_controller::playdely);
}

}  // namespace sprout::game
