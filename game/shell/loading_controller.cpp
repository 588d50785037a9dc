// The loading pass: banner, caption by network, the bar by frames, one interstitial request halfway,
// the next scene's sprites and sounds readied meanwhile, then the stored scene.
#include "game/shell/loading_controller.h"

#include "engine/app/engine.h"
#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"
#include "game/shell/advertising.h"
#include "game/shell/scene_flow.h"
#include "game/shell/scene_preparation.h"

namespace sprout::game {

namespace {
// 1 / 0.0055 is about 181.8, so the bar fills on the 182nd update, roughly three seconds at 60
// frames per second, and passes one half on the 91st.
constexpr float kLoadingStep = 0.0055F;
constexpr int kLoadingSceneIndex = 1;
}  // namespace

loading_controller::loading_controller() = default;
loading_controller::~loading_controller() = default;

void loading_controller::start() {
    showBanner();
    check_which_is_loading = isNetworkReachable();
    if (!check_which_is_loading) log::warning("No internet connection");
    AdShown = false;
    world().time().targetFrameRate = 60;
    setBarValue(0.0F);
    // The ads caption needs both a network and a pass that is not ad-free; in the other cases the
    // plain caption shows.
    const bool ads_caption = !stop_ads_at_play && check_which_is_loading;
    if (GameObject* plain = loadingtext.get()) plain->setActive(!ads_caption);
    if (GameObject* ads = adsloadingtext.get()) ads->setActive(ads_caption);

    Engine* engine = world().findService<Engine>();
    SceneManager* scenes = sceneManagerOf(world());
    // The stored index is checked against both ends of the build list before it is used as a
    // subscript; out of range, the pass runs without preparation.
    if (engine != nullptr && scenes != nullptr && loadlevelindex >= 0 &&
        loadlevelindex < static_cast<int>(scenes->buildList().size())) {
        const std::string& next = scenes->buildList()[static_cast<size_t>(loadlevelindex)];
        preparation_ = std::make_unique<ScenePreparation>(*engine, next);
    }
}

void loading_controller::update() {
    if (barValue() < 1.0F) setBarValue(barValue() + kLoadingStep);
    if (preparation_) {
        // Counts down the frames left as the bar fills, about 90 at one half and 0 at the end, so
        // the preparation knows how long it still has.
        const int frames_left = static_cast<int>((1.0F - barValue()) / kLoadingStep);
        preparation_->prepareSome(frames_left);
    }
    // AdShown is set on the first frame at or past one half, so the interstitial is requested once
    // in a pass although the condition stays true until the end.
    if (barValue() >= 0.5F && !AdShown && !stop_ads_at_play) {
        AdShown = true;
        showInterstitial();
        showBanner();
        log::info("show interstitial ads");
    }
    if (barValue() == 1.0F) {
        // The ad-free mark covers one pass. It is cleared only here because start and the halfway
        // check both read it; cleared sooner, the interstitial would be requested after all.
        stop_ads_at_play = false;
        // The pass clears every hold a pause panel or a ride may have left, not only the time scale.
        releaseInputHolds(world());
        if (SceneManager* scenes = sceneManagerOf(world())) scenes->loadScene(loadlevelindex);
    }
}

// Static, because callers are in other scenes where no loading_controller need exist. The index is
// stored before the loading scene is asked for, since start and update there read it.
void loading_controller::LoadLevel(World& world, int buildIndex) {
    loadlevelindex = buildIndex;
    if (SceneManager* scenes = sceneManagerOf(world)) scenes->loadScene(kLoadingSceneIndex);
}

float loading_controller::barValue() const {
    if (const Slider* slider = bar.get()) return slider->value();
    return bar_value_;
}

void loading_controller::setBarValue(float value) {
    if (Slider* slider = bar.get()) {
        slider->setValue(value);
    } else {
        // Clamping makes the last step end at exactly 1.0, the value update compares with: 182
        // steps of 0.0055 would otherwise come to about 1.001.
        bar_value_ = value < 0.0F ? 0.0F : (value > 1.0F ? 1.0F : value);
    }
}

void loading_controller::describe(TypeBuilder<loading_controller>& type) {
    type.field("bar", &loading_controller::bar)
        .field("loadingtext", &loading_controller::loadingtext)
        .field("adsloadingtext", &loading_controller::adsloadingtext)
        .field("AdShown", &loading_controller::AdShown);
}

}  // namespace sprout::game
