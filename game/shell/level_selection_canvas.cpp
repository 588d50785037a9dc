// The town map's popups: holding and releasing the map, the rate popup every third visit, home.
#include "game/shell/level_selection_canvas.h"

#include "engine/app/engine.h"
#include "game/core/camera_controller.h"
#include "game/core/game_manager.h"
#include "game/core/item_mover.h"
#include "game/shell/advertising.h"
#include "game/shell/loading_controller.h"
#include "game/shell/scene_flow.h"

namespace sprout::game {

// Puts the popups and the time scale in their resting state first and counts the visit last,
// because rateusfun holds the map again and hides the settings button; run earlier, its effects
// would be undone here.
void level_selection_canvas::start() {
    // Whatever the last scene left held, the map starts free.
    releaseInputHolds(world());
    world().time().targetFrameRate = 60;
    pause = false;
    setObjectActive(rateuspopup, false);
    world().time().timeScale = 1.0F;
    setObjectActive(fadeeffct, false);
    setObjectActive(btnsetting, true);
    setObjectActive(settingpopup, false);
    // The count is static, so it outlives this scene: visits give 1, 2, then 3, which opens the
    // popup and returns the count to 0.
    ++show;
    if (show == 3) {
        rateusfun();
        show = 0;
    }
}

// Sets five things that releaseScene puts back one for one; a hold added here needs its release
// there. Several of them are shared with other classes, so they outlast this component.
void level_selection_canvas::holdScene() {
    CameraController::stop = true;
    ItemMover::stop = true;
    GameManager::Instance().ForUI = true;
    pause = true;
    world().time().timeScale = 0.0F;
}

// With true, the rating request goes out after the camera, the movers and the UI flag are freed,
// but while pause is still set and time still stands at 0.
void level_selection_canvas::releaseScene(bool rateInTheMiddle) {
    CameraController::stop = false;
    ItemMover::stop = false;
    GameManager::Instance().ForUI = false;
    if (rateInTheMiddle) rateUs();
    pause = false;
    world().time().timeScale = 1.0F;
}

// Reached both from start and as a scene operation. It leaves the visit count alone, so opening
// the popup by hand does not shift the next automatic one.
void level_selection_canvas::rateusfun() {
    holdScene();
    setObjectActive(rateuspopup, true);
    setObjectActive(btnsetting, false);
    setObjectActive(settingpopup, false);
}

void level_selection_canvas::clicksetting() {
    holdScene();
    setObjectActive(fadeeffct, true);
    setObjectActive(settingpopup, true);
    setObjectActive(btnsetting, false);
}

void level_selection_canvas::clickexit() {
    releaseScene(false);
    setObjectActive(fadeeffct, false);
    setObjectActive(settingpopup, false);
    setObjectActive(btnsetting, true);
}

void level_selection_canvas::quit() {
    setObjectActive(fadeeffct, false);
    setObjectActive(settingpopup, false);
    setObjectActive(btnsetting, true);
    if (Engine* engine = world().findService<Engine>()) engine->requestQuit();
}

// Frees the map before leaving, then waits 0.1 s. The method is named by a string that the
// compiler does not check, so a rename of playdely must also change this text and the one in
// describe.
void level_selection_canvas::Homego() {
    releaseScene(false);
    invoke("playdely", 0.1F);
}

void level_selection_canvas::playdely() {
    // Scene 2 is not opened directly: LoadLevel stores the 2 and opens the loading scene, which
    // goes on to scene 2 when its bar is full.
    loading_controller::LoadLevel(world(), 2);
}

// Differs from onclickexitrate only in passing true, which sends the rating request; both close
// the popups and bring the settings button back.
void level_selection_canvas::showrate() {
    releaseScene(true);
    setObjectActive(rateuspopup, false);
    setObjectActive(settingpopup, false);
    setObjectActive(btnsetting, true);
}

void level_selection_canvas::onclickexitrate() {
    releaseScene(false);
    setObjectActive(rateuspopup, false);
    setObjectActive(settingpopup, false);
    setObjectActive(btnsetting, true);
}

void level_selection_canvas::describe(TypeBuilder<level_selection_canvas>& type) {
    type.field("settingpopup", &level_selection_canvas::settingpopup)
        .field("btnsetting", &level_selection_canvas::btnsetting)
        .field("fadeeffct", &level_selection_canvas::fadeeffct)
        .field("rateuspopup", &level_selection_canvas::rateuspopup)
        .operation("clicksetting", &level_selection_canvas::clicksetting)
        .operation("clickexit", &level_selection_canvas::clickexit)
        .operation("quit", &level_selection_canvas::quit)
        .operation("Homego", &level_selection_canvas::Homego)
        .operation("showrate", &level_selection_canvas::showrate)
        .operation("rateusfun", &level_selection_canvas::rateusfun)
        .operation("onclickexitrate", &level_selection_canvas::onclickexitrate)
        .operation("playdely", &level_selection_canvas::playdely);
}

}  // namespace sprout::game
