// The run's one rewarded video.
#include "game/ads/rewarded_video.h"

#include "engine/app/engine.h"
#include "engine/log/log.h"
#include "engine/platform/simulated_ad_service.h"
#include "game/ads/ad_unit_settings.h"

namespace sprout::game {

// Requests a single rewarded ad and keeps it in static members, so it outlives the component that
// asked for it. The first start of a run fixes the unit identifier and schedules
// CreateAndLoadRewardedAd; later starts find FirstTimeFlag set and only make themselves current.
// ShowRewardedAd plays the ad if it has loaded, and the ad's events come back through static
// handlers, of which OnSuccess reads the current component's activeScene.
std::string RewardedVideo::RewardedUnitID = platform::kTestRewardedUnitId;
std::string RewardedVideo::RewardedInterstitialFinal;
std::string RewardedVideo::adUnitId;
std::unique_ptr<platform::RewardedAd> RewardedVideo::rewardedAd;
bool RewardedVideo::FirstTimeFlag = false;
RewardedVideo* RewardedVideo::current = nullptr;
const platform::AdService* RewardedVideo::service_of_run = nullptr;

void RewardedVideo::describe(TypeBuilder<RewardedVideo>& type) {
    type.field("activeScene", &RewardedVideo::activeScene);
    type.operation("CreateAndLoadRewardedAd", &RewardedVideo::CreateAndLoadRewardedAd);
    type.operation("ShowRewardedAd", &RewardedVideo::ShowRewardedAd);
}

// Puts the statics back to their initial values, including the unit identifier a caller may have
// replaced, so nothing carries over from one test to the next.
void RewardedVideo::resetForTests() {
    rewardedAd.reset();
    FirstTimeFlag = false;
    RewardedUnitID = platform::kTestRewardedUnitId;
    RewardedInterstitialFinal.clear();
    adUnitId.clear();
    current = nullptr;
    service_of_run = nullptr;
}

void RewardedVideo::start() {
    current = this;
    const auto* service = world().findService<platform::AdService>();
    // The service pointer stands for the run: a different address means the held ad and the flag
    // belong to an earlier engine.
    if (service != service_of_run) {
        // Another engine, so another run: the ad of the last one went with its service.
        rewardedAd.reset();
        FirstTimeFlag = false;
        service_of_run = service;
    }
    if (FirstTimeFlag) return;
    FirstTimeFlag = true;
    RewardedInterstitialFinal = storedAdUnitId(world(), kRewardedUnitIdKey, RewardedUnitID);
    // The name must stay equal to the operation registered in describe; onDestroy asks about the
    // same pending call.
    invoke("CreateAndLoadRewardedAd", 1.0F);
}

void RewardedVideo::onDestroy() {
    // The next scene's component may already have made itself current, so only the component still
    // named there clears the pointer.
    if (current == this) current = nullptr;
    // The request had not been made yet: the next component's start makes it.
    if (isInvoking("CreateAndLoadRewardedAd")) FirstTimeFlag = false;
}

platform::AdRequest RewardedVideo::CreateAdRequest() const {
    platform::AdRequestBuilder builder;
    builder.addKeyword("game");
    // Without a stored yes, no personalised ads here either.
    const SettingsStore* settings = settingsOf(world());
    // Missing settings count as no consent, and so does any stored value other than 1.
    if (settings == nullptr || settings->getInt("ConsentSet") != 1) builder.addExtra("npa", "1");
    return builder.build();
}

void RewardedVideo::CreateAndLoadRewardedAd() {
    adUnitId = RewardedInterstitialFinal;
    auto* service = world().findService<platform::AdService>();
    if (service == nullptr) return;
    rewardedAd = service->createRewardedAd(adUnitId);
    // The handlers are attached before load, so an event raised during that call is not missed.
    // They capture nothing, because this component may be gone when the ad reports.
    rewardedAd->onAdLoaded.add([] { HandleRewardedAdLoaded(); });
    rewardedAd->onAdFailedToLoad.add(
        [](const platform::AdError& error) { HandleRewardedAdFailedToLoad(error); });
    rewardedAd->onAdOpening.add([] { HandleRewardedAdOpening(); });
    rewardedAd->onAdFailedToShow.add(
        [](const platform::AdError& error) { HandleRewardedAdFailedToShow(error); });
    rewardedAd->onUserEarnedReward.add([](const platform::AdReward&) { OnSuccess(); });
    rewardedAd->onAdClosed.add([] { HandleRewardedAdClosed(); });
    rewardedAd->load(CreateAdRequest());
}

void RewardedVideo::ShowRewardedAd() {
    // The component that shows the ad becomes current, so the reward is logged for its scene
    // rather than for whichever component started last.
    current = this;
    if (rewardedAd != nullptr && rewardedAd->isLoaded()) {
        rewardedAd->show();
    } else {
        log::info("Rewarded ad is not ready yet");
    }
}

void RewardedVideo::HandleRewardedAdLoaded() {
    log::info("RewardedAdLoaded event received");
}

void RewardedVideo::HandleRewardedAdFailedToLoad(const platform::AdError& error) {
    log::info("RewardedAdFailedToLoad event received with message: " + error.message);
}

void RewardedVideo::HandleRewardedAdOpening() {
    log::info("RewardedAdOpening event received");
}

void RewardedVideo::HandleRewardedAdFailedToShow(const platform::AdError& error) {
    log::info("RewardedAdFailedToShow event received with message: " + error.message);
}

void RewardedVideo::HandleRewardedAdClosed() {
    log::info("RewardedAdClosed event received");
}

void RewardedVideo::OnSuccess() {
    // The reward can arrive after the component was destroyed; then there is no scene to report.
    if (current == nullptr) return;
    switch (current->activeScene) {
        case ActiveScene::MainMenu:
            log::info("onSuccess: MM");
            break;
        case ActiveScene::Selection:
            log::info("onSuccess: SS");
            break;
        case ActiveScene::Level:
            log::info("onSuccess: LS");
            break;
        case ActiveScene::Gameplay:
            log::info("onSuccess: GP");
            break;
    }
}

}  // namespace sprout::game
