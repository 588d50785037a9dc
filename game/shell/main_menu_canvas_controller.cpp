// The main menu's buttons and popups.
#include "game/shell/main_menu_canvas_controller.h"

#include "engine/app/engine.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/ui/ui.h"
#include "game/audio/sound_manager.h"
#include "game/shell/advertising.h"
#include "game/shell/loading_controller.h"
#include "game/shell/scene_flow.h"

namespace sprout::game {

namespace {
// Runs the main menu by switching its popups, `blackfade` and the four buttons on and off, through
// setObjectActive, which skips references the scene leaves empty. start puts the menu at rest, and
// the button handlers open and close things from there. Two flags, checksettingopenornot and
// checkrateusopenornot, tell update when the back key must not open the exit popup. Playfun and
// rateconfirm finish one second later in playdely and delay, which invoke runs by their registered
// names.
void playEffect(const AudioClipName& clip) {
    if (SoundManager::instance != nullptr) SoundManager::instance->PlayEffect(clip);
}
// The same build index that click_back, goto_level and click_outside lead to, so a change in the
// scene order must reach all of them.
constexpr int kTownMapIndex = 3;
}  // namespace

void main_menu_canvas_controller::start() {
    // These flags are process-wide and outlive the scene that set them. The time scale returns to
    // 1 as well, which the one-second delays below count on because they run in scaled time.
    releaseInputHolds(world());
    setButtonsInteractable(true);
    if (SoundManager::instance != nullptr) SoundManager::instance->PlayLoop(ghots);
    inputOf(world()).setMultiTouchEnabled(false);
    checksettingopenornot = false;
    log::info("show banner ads");
    world().time().targetFrameRate = 60;
    setObjectActive(exitpopup, false);
    showButtons(true);
    setObjectActive(blackfade, false);
    setObjectActive(prviacycanvas, false);
}

void main_menu_canvas_controller::update() {
    // While either flag is set the key is ignored, so the exit popup cannot open over the settings
    // or rate popup. Pressing it again with the exit popup already shown only repeats the same
    // states.
    if (inputOf(world()).backKeyDown() && !checksettingopenornot && !checkrateusopenornot) {
        setObjectActive(exitpopup, true);
        setObjectActive(blackfade, true);
        showButtons(false);
    }
}

void main_menu_canvas_controller::showButtons(bool shown) {
    setObjectActive(btnsetting, shown);
    setObjectActive(btnprivacy, shown);
    setObjectActive(btnrateus, shown);
    setObjectActive(playbtn, shown);
}

// Changes only whether the three buttons answer; unlike showButtons it leaves them visible. The
// loop holds pointers to the fields, so no reference is copied, and a reference without a button
// is skipped.
void main_menu_canvas_controller::setButtonsInteractable(bool interactable) {
    for (const ComponentRef<Button>* button : {&privacy, &rate, &setting}) {
        if (Button* found = button->get()) found->interactable = interactable;
    }
}

// Clears the screen for the settings popup but does not show it; that is left to the button's
// binding to a PopupPanel. The flag stays set until Exitfun clears it.
void main_menu_canvas_controller::settingfun() {
    checksettingopenornot = true;
    setObjectActive(blackfade, true);
    setObjectActive(exitpopup, false);
    showButtons(false);
}

void main_menu_canvas_controller::exitfun() {
    setObjectActive(exitpopup, true);
    setObjectActive(blackfade, true);
    showButtons(false);
}

void main_menu_canvas_controller::privacyfun() {
    playEffect(clickbtn);
    setObjectActive(prviacycanvas, true);
    setObjectActive(blackfade, true);
}

void main_menu_canvas_controller::rateusfun() {
    checkrateusopenornot = true;
    setObjectActive(blackfade, true);
    setObjectActive(exitpopup, false);
    showButtons(false);
}

// Closes what exitfun, settingfun or rateusfun opened. The two names differ only in the case of
// the first letter and do opposite things, so bindings must spell them exactly.
void main_menu_canvas_controller::Exitfun() {
    setObjectActive(blackfade, false);
    setObjectActive(exitpopup, false);
    checksettingopenornot = false;
    checkrateusopenornot = false;
    showButtons(true);
}

void main_menu_canvas_controller::rateconfirm() {
    playEffect(clickbtn);
    // checkrateusopenornot stays set during this second, so the back key is still ignored until
    // delay clears it.
    invoke("delay", 1.0F);
}

void main_menu_canvas_controller::delay() {
    rateUs();
    setObjectActive(blackfade, false);
    checkrateusopenornot = false;
    setObjectActive(exitpopup, false);
    showButtons(true);
}

void main_menu_canvas_controller::quit() {
    setObjectActive(blackfade, false);
    setObjectActive(exitpopup, false);
    showButtons(true);
    // The menu is already back at rest here, so without an Engine service the press simply closes
    // the popup.
    if (Engine* engine = world().findService<Engine>()) engine->requestQuit();
}

void main_menu_canvas_controller::Playfun() {
    // Must be set before LoadLevel opens the loading scene, because the loading pass reads it and
    // then clears it.
    loading_controller::stop_ads_at_play = true;
    playEffect(playsbtn);
    setButtonsInteractable(false);
    invoke("playdely", 1.0F);
}

void main_menu_canvas_controller::playdely() {
    setButtonsInteractable(true);
    loading_controller::LoadLevel(world(), kTownMapIndex);
}

void main_menu_canvas_controller::okayprivacyclick() {
    playEffect(clickbtn);
    setObjectActive(prviacycanvas, false);
    setObjectActive(blackfade, false);
    setObjectActive(exitpopup, false);
    setObjectActive(firsttimeprivacy, false);
    showButtons(true);
    SettingsStore* store = settingsOf(world());
    // A stored 0 means the notice has not been accepted yet. The first press reads 0, starts the
    // ads and stores 1; a later press reads 1 and only closes the notices. Without a store neither
    // step runs.
    if (store != nullptr && store->getInt("first_term_policy") == 0) {
        initializeAds();
        store->setInt("first_term_policy", 1);
    }
}

// `delay` and `playdely` are registered although no button needs them: invoke finds them by these
// strings, so a rename must change both places.
void main_menu_canvas_controller::describe(TypeBuilder<main_menu_canvas_controller>& type) {
    type.field("exitpopup", &main_menu_canvas_controller::exitpopup)
        .field("prviacycanvas", &main_menu_canvas_controller::prviacycanvas)
        .field("firsttimeprivacy", &main_menu_canvas_controller::firsttimeprivacy)
        .field("blackfade", &main_menu_canvas_controller::blackfade)
        .field("btnsetting", &main_menu_canvas_controller::btnsetting)
        .field("btnprivacy", &main_menu_canvas_controller::btnprivacy)
        .field("btnrateus", &main_menu_canvas_controller::btnrateus)
        .field("playbtn", &main_menu_canvas_controller::playbtn)
        .field("checksettingopenornot", &main_menu_canvas_controller::checksettingopenornot)
        .field("checkrateusopenornot", &main_menu_canvas_controller::checkrateusopenornot)
        .field("privacy", &main_menu_canvas_controller::privacy)
        .field("rate", &main_menu_canvas_controller::rate)
        .field("setting", &main_menu_canvas_controller::setting)
        .field("playsbtn", &main_menu_canvas_controller::playsbtn)
        .field("clickbtn", &main_menu_canvas_controller::clickbtn)
        .field("ghots", &main_menu_canvas_controller::ghots)
        .operation("settingfun", &main_menu_canvas_controller::settingfun)
        .operation("exitfun", &main_menu_canvas_controller::exitfun)
        .operation("privacyfun", &main_menu_canvas_controller::privacyfun)
        .operation("rateusfun", &main_menu_canvas_controller::rateusfun)
        .operation("Exitfun", &main_menu_canvas_controller::Exitfun)
        .operation("rateconfirm", &main_menu_canvas_controller::rateconfirm)
        .operation("quit", &main_menu_canvas_controller::quit)
        .operation("Playfun", &main_menu_canvas_controller::Playfun)
        .operation("okayprivacyclick", &main_menu_canvas_controller::okayprivacyclick)
        .operation("playdely", &main_menu_canvas_controller::playdely)
        .operation("delay", &main_menu_canvas_controller::delay);
}

}  // namespace sprout::game
