// Start-up: screen awake, one finger, 60 frames per second, the caption by network, the bar by frames.
#include "game/shell/first_screen_controller.h"

#include "engine/app/engine.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"
#include "game/shell/scene_flow.h"
#include "game/shell/scene_preparation.h"

namespace sprout::game {

namespace {
// 1 / 0.004 gives 250 updates for a full bar, a little over four seconds at the 60 frames per
// second set in start.
constexpr float kFirstScreenStep = 0.004F;
constexpr int kMainMenuIndex = 2;
}  // namespace

first_screen_controller::first_screen_controller() = default;
first_screen_controller::~first_screen_controller() = default;

void first_screen_controller::start() {
    // The home button of a pause panel comes straight here: nothing it held may stay held.
    releaseInputHolds(world());
    world().time().screenSleepAllowed = false;
    inputOf(world()).setMultiTouchEnabled(false);
    // The flag is also a described field, so it is cleared here; left true, it would keep update
    // from ever opening the menu.
    check_load_is_done = false;
    check_which_is_loading = isNetworkReachable();
    if (!check_which_is_loading) log::warning("No internet connection");
    world().time().targetFrameRate = 60;
    setBarValue(0.0F);
    // The two captions take opposite values of the same network flag, so one shows at a time.
    // Either object may be absent.
    if (GameObject* plain = loadingtext.get()) plain->setActive(!check_which_is_loading);
    if (GameObject* ads = adsloadingtext.get()) ads->setActive(check_which_is_loading);
    // The main menu follows without a loading scene: its tune and pictures are readied here.
    Engine* engine = world().findService<Engine>();
    // Preparation is optional: without an engine, a scene manager or at least three scenes in the
    // build list, preparation_ stays null and the bar fills just the same.
    SceneManager* scenes = sceneManagerOf(world());
    if (engine != nullptr && scenes != nullptr &&
        static_cast<int>(scenes->buildList().size()) > kMainMenuIndex)
        preparation_ = std::make_unique<ScenePreparation>(*engine, scenes->buildList()[kMainMenuIndex]);
}

void first_screen_controller::update() {
    if (barValue() < 1.0F) setBarValue(barValue() + kFirstScreenStep);
    // Passes the number of frames left before the bar is full, so the work can be spread over
    // them: at 0.5 that is about 125, at 1.0 it is 0.
    if (preparation_) preparation_->prepareSome(static_cast<int>((1.0F - barValue()) / kFirstScreenStep));
    // The exact comparison relies on the value being clamped to 1, since summed float steps need
    // not land on it. The flag keeps later frames from asking for the menu again.
    if (barValue() == 1.0F && !check_load_is_done) {
        if (SceneManager* scenes = sceneManagerOf(world())) scenes->loadScene(kMainMenuIndex);
        check_load_is_done = true;
    }
}

// The slider is the only store when there is one; bar_value_ is read and written only without it,
// so the bar's timing works in a scene that has no slider.
float first_screen_controller::barValue() const {
    if (const Slider* slider = bar.get()) return slider->value();
    return bar_value_;
}

void first_screen_controller::setBarValue(float value) {
    if (Slider* slider = bar.get()) {
        slider->setValue(value);
    } else {
        bar_value_ = value < 0.0F ? 0.0F : (value > 1.0F ? 1.0F : value);
    }
}

void first_screen_controller::describe(TypeBuilder<first_screen_controller>& type) {
    type.field("bar", &first_screen_controller::bar)
        .field("loadingtext", &first_screen_controller::loadingtext)
        .field("adsloadingtext", &first_screen_controller::adsloadingtext)
        .field("check_load_is_done", &first_screen_controller::check_load_is_done);
}

}  // namespace sprout::game
