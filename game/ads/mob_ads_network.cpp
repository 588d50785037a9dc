// The ad controller: start-up, the offline retry, the banner, interstitials in turn, the rewarded ad
// and the store page. Every handler here runs on the main thread (the ad service delivers its events
// from the frame loop).
#include "game/ads/mob_ads_network.h"

#include "engine/app/engine.h"
#include "engine/log/log.h"
#include "engine/platform/link_opener.h"
#include "engine/platform/simulated_ad_service.h"
#include "game/ads/ad_unit_settings.h"
#include "game/ads/parental_gate.h"

namespace sprout::game {

// Keeps one persistent controller that starts the ad service, loads the ads and reacts to their
// events. start() or another caller enters through InitializeAds, which tries again while the
// service is missing or offline; completion arrives in HandleInitializationComplete, which settles
// the unit identifiers and loads the first ads. Each ad gets its handlers before load() and its
// request from CreateAdRequest. The ads are static but their handlers hold this component, so
// onDestroy releases them with it. Callbacks given to the service or the gate hold a weak copy of
// self_ instead.
std::unique_ptr<platform::BannerAd> MobAdsNetwork::bannerView;
std::unique_ptr<platform::InterstitialAd> MobAdsNetwork::interstitial;
std::unique_ptr<platform::RewardedAd> MobAdsNetwork::rewardedAd;
MobAdsNetwork* MobAdsNetwork::instance = nullptr;
bool MobAdsNetwork::isBannerCreated = false;

MobAdsNetwork::MobAdsNetwork()
    : BannerID(platform::kTestBannerUnitId),
      RewardedVideoId(platform::kTestRewardedUnitId),
      InterstitialIds{platform::kTestInterstitialUnitId} {}

void MobAdsNetwork::describe(TypeBuilder<MobAdsNetwork>& type) {
    type.field("BannerID", &MobAdsNetwork::BannerID);
    type.field("RewardedVideoId", &MobAdsNetwork::RewardedVideoId);
    type.field("PackageName", &MobAdsNetwork::PackageName);
    type.field("InterstitialIds", &MobAdsNetwork::InterstitialIds);
    type.field("bannerUsed", &MobAdsNetwork::bannerUsed);
    type.field("intersitialUsed", &MobAdsNetwork::intersitialUsed);
    type.field("rewardedAdUsed", &MobAdsNetwork::rewardedAdUsed);
    type.field("useParentalGate", &MobAdsNetwork::useParentalGate);
    type.operation("InitializeAds", &MobAdsNetwork::InitializeAds);
    type.operation("ShowBanner", &MobAdsNetwork::ShowBanner);
    type.operation("HideBanner", &MobAdsNetwork::HideBanner);
    type.operation("ShowInterstitial", &MobAdsNetwork::ShowInterstitial);
    // ShowRewardedAd is overloaded, so the cast picks the version without arguments; a bare member
    // pointer would be ambiguous here.
    type.operation("ShowRewardedAd", static_cast<void (MobAdsNetwork::*)()>(&MobAdsNetwork::ShowRewardedAd));
    type.operation("RateUs", &MobAdsNetwork::RateUs);
}

void MobAdsNetwork::awake() {
    if (instance != nullptr && instance != this) {
        // A later scene's copy: it goes before it can start, initialise or receive anything.
        world().destroy(gameObject());
        return;
    }
    instance = this;
    // The address sits in a shared pointer so that callbacks can hold it weakly: once onDestroy
    // resets it, lock() fails and a late callback does nothing.
    self_ = std::make_shared<MobAdsNetwork*>(this);
    world().markPersistent(gameObject());
}

void MobAdsNetwork::start() {
    if (instance != this) return;
    if (!initialized) {
        if (PackageName.empty()) {
            log::error("Enter a valid package name in inspector view!");
        } else {
            log::info("Package Name IS :" + PackageName);
        }
    }
    InitializeAds();
}

void MobAdsNetwork::onDestroy() {
    // A duplicate removed in awake() also ends here, and must not release the static ads that
    // belong to the surviving controller.
    if (instance != this) return;
    // The ads and their handlers go with the controller: nothing calls into it afterwards.
    bannerView.reset();
    interstitial.reset();
    rewardedAd.reset();
    isBannerCreated = false;
    self_.reset();
    instance = nullptr;
}

platform::AdService* MobAdsNetwork::service() const {
    return world().findService<platform::AdService>();
}

bool MobAdsNetwork::isNetworkReachable() const {
    const platform::AdService* ads = service();
    return ads != nullptr && platform::isReachable(ads->reachability());
}

platform::AdRequest MobAdsNetwork::CreateAdRequest() const {
    platform::AdRequestBuilder builder;
    builder.addKeyword("game");
    const SettingsStore* settings = settingsOf(world());
    // Only a stored 1 permits personalised ads: no settings, no answer or a stored 0 adds npa, the
    // request flag for non-personalised ads. The value is read for each request, so a changed
    // answer counts from the next load.
    if (settings == nullptr || settings->getInt("ConsentSet") != 1) builder.addExtra("npa", "1");
    return builder.build();
}

// ---- Start-up

void MobAdsNetwork::InitializeAds() {
    if (initialized) return;
    platform::AdService* ads = service();
    if (ads != nullptr && platform::isReachable(ads->reachability())) {
        // Without a stored answer the mediation flag is left untouched, which is not the same as
        // declined. It is set before initialize() so that the answer is in place when start-up
        // begins.
        if (const SettingsStore* settings = settingsOf(world());
            settings != nullptr && settings->hasKey("ConsentSet")) {
            ads->setMediationConsent(settings->getInt("ConsentSet") == 1);
        }
        std::weak_ptr<MobAdsNetwork*> weak = self_;
        ads->initialize([weak] {
            if (const auto self = weak.lock()) (*self)->HandleInitializationComplete();
        });
        ads->setAppPausedWhileFullScreen(true);
        return;
    }
    // Reached when there is no ad service or no network: the routine comes back to InitializeAds
    // after its wait.
    startRoutine(InitializeWithTimeDelay());
}

Routine MobAdsNetwork::InitializeWithTimeDelay() {
    // initializedCalled marks a retry already waiting, so repeated InitializeAds calls while
    // offline do not pile up timers. A second routine falls through to the zero wait and ends.
    if (!initializedCalled) {
        initializedCalled = true;
        co_await waitRealSeconds(5.0F);
        // Cleared before the new attempt: if still offline, InitializeAds starts another routine,
        // which would see the flag set and end the retries.
        initializedCalled = false;
        InitializeAds();
        co_return;
    }
    co_await waitRealSeconds(0.0F);
}

void MobAdsNetwork::HandleInitializationComplete() {
    // Every InitializeAds made before completion asks again, so completion may arrive more than once;
    // the ads are set up only the first time.
    if (initialized) return;
    initialized = true;
    // Stored identifiers stand in for the scene's from here on.
    BannerID = storedAdUnitId(world(), kBannerUnitIdKey, BannerID);
    RewardedVideoId = storedAdUnitId(world(), kRewardedUnitIdKey, RewardedVideoId);
    InterstitialIds = storedInterstitialUnitIds(world(), InterstitialIds);
    if (intersitialUsed) LoadInterstitial(0);
    if (bannerUsed) RequestBanner();
    if (rewardedAdUsed) CreateAndLoadRewardedAd();
    // Index 0 was loaded directly, so the counter moves from -1 to 0 and the next turn takes index
    // 1.
    interstitialCounter = 0;
}

// ---- Banner

void MobAdsNetwork::RequestBanner() {
    platform::AdService* ads = service();
    if (ads == nullptr) return;
    bannerView.reset();
    bannerView = ads->createBanner(BannerID, platform::AdSize::SmartBanner, platform::AdPosition::Top);
    bannerView->onAdLoaded.add([this] { HandleOnAdLoaded(); });
    bannerView->onAdFailedToLoad.add(
        [this](const platform::AdError& error) { HandleOnAdFailedToLoad(error); });
    bannerView->onAdOpening.add([this] { HandleOnAdOpened(); });
    bannerView->onAdClosed.add([this] { HandleOnAdClosed(); });
    bannerView->load(CreateAdRequest());
    // Set while the banner is still loading, because the service puts it up by itself; ShowBanner
    // then has nothing to do.
    isBannerCreated = true;
}

void MobAdsNetwork::ShowBanner() {
    // The wish is recorded even before initialisation, and HandleOnAdLoaded applies it once a
    // banner has loaded.
    statusOfBanner = BannerStatus::Show;
    if (!initialized) return;
    if (bannerView == nullptr) {
        RequestBanner();
        return;
    }
    // Despite its name, isBannerCreated tells whether the banner counts as on screen: HideBanner
    // clears it but keeps bannerView, so show() is enough here and no new load is needed.
    if (!isBannerCreated) {
        isBannerCreated = true;
        bannerView->show();
    }
}

void MobAdsNetwork::HideBanner() {
    statusOfBanner = BannerStatus::Hide;
    if (!initialized) return;
    if (isBannerCreated) {
        isBannerCreated = false;
        if (bannerView != nullptr) bannerView->hide();
    }
}

void MobAdsNetwork::HandleOnAdLoaded() {
    log::info("HandleAdLoaded event received");
    if (statusOfBanner == BannerStatus::Hide) {
        // The service shows a banner by itself once it has loaded, so it is on screen now and must be
        // hidden for real.
        isBannerCreated = true;
        HideBanner();
    } else {
        isBannerCreated = true;
        ShowBanner();
    }
}

void MobAdsNetwork::HandleOnAdFailedToLoad(const platform::AdError& error) {
    log::info("HandleFailedToReceiveAd event received with message: " + error.message);
}

void MobAdsNetwork::HandleOnAdOpened() {
    log::info("HandleAdOpened event received");
}

void MobAdsNetwork::HandleOnAdClosed() {
    log::info("HandleAdClosed event received");
}

// ---- Interstitials

void MobAdsNetwork::LoadInterstitial(int id) {
    // Without identifiers there is nothing to load (and the cycle below would never end).
    if (InterstitialIds.empty()) return;
    // An index past the end goes to the other overload, which ignores it and takes the next turn
    // from the counter. That one passes back only indexes in range, so the exchange ends there.
    if (id >= static_cast<int>(InterstitialIds.size())) {
        LoadInterstitial();
        return;
    }
    platform::AdService* ads = service();
    if (ads == nullptr) return;
    interstitial.reset();
    interstitial = ads->createInterstitial(InterstitialIds[static_cast<size_t>(id)]);
    interstitial->onAdLoaded.add([this] { HandleInterstitialLoaded(); });
    interstitial->onAdFailedToLoad.add(
        [this](const platform::AdError& error) { HandleInterstitialFailedToLoad(error); });
    interstitial->onAdOpening.add([this] { HandleInterstitialOpened(); });
    interstitial->onAdClosed.add([this] { HandleInterstitialClosed(); });
    interstitial->load(CreateAdRequest());
}

void MobAdsNetwork::LoadInterstitial() {
    if (InterstitialIds.empty()) return;
    // With three identifiers the counter goes 0, 1, 2 and then 3, which is not below 3, so it
    // returns to 0; with one identifier, index 0 is loaded every time.
    ++interstitialCounter;
    if (interstitialCounter < static_cast<int>(InterstitialIds.size())) {
        LoadInterstitial(interstitialCounter);
    } else {
        interstitialCounter = 0;
        LoadInterstitial(0);
    }
}

void MobAdsNetwork::ShowInterstitial() {
    if (interstitial != nullptr && interstitial->isLoaded()) {
        interstitial->show();
        return;
    }
    // No ad is shown on this call; the next identifier is loaded so that a later call can find one
    // ready.
    if (isNetworkReachable() && initialized) LoadInterstitial();
}

void MobAdsNetwork::RemoveInterstitialEvents() {
    if (interstitial == nullptr) return;
    interstitial->onAdLoaded.clear();
    interstitial->onAdFailedToLoad.clear();
    interstitial->onAdOpening.clear();
    interstitial->onAdClosed.clear();
}

void MobAdsNetwork::HandleInterstitialLoaded() {
    log::info("HandleInterstitialLoaded event received");
}

void MobAdsNetwork::HandleInterstitialOpened() {
    log::info("HandleInterstitialOpened event received");
}

void MobAdsNetwork::HandleInterstitialFailedToLoad(const platform::AdError& error) {
    log::info("HandleInterstitialFailedToLoad event received with message: " + error.message);
    // No retry happens here, so a failing unit is not asked for in a loop; the next
    // ShowInterstitial without a loaded ad moves on to the next identifier.
    RemoveInterstitialEvents();
}

void MobAdsNetwork::HandleInterstitialClosed() {
    log::info("HandleInterstitialClosed event received");
    RemoveInterstitialEvents();
    LoadInterstitial();
}

// ---- Rewarded ad

void MobAdsNetwork::CreateAndLoadRewardedAd() {
    platform::AdService* ads = service();
    if (ads == nullptr) return;
    rewardedAd = ads->createRewardedAd(RewardedVideoId);
    rewardedAd->onAdLoaded.add([this] { HandleRewardedAdLoaded(); });
    rewardedAd->onAdFailedToLoad.add(
        [this](const platform::AdError& error) { HandleRewardedAdFailedToLoad(error); });
    rewardedAd->onAdOpening.add([this] { HandleRewardedAdOpening(); });
    rewardedAd->onAdFailedToShow.add(
        [this](const platform::AdError& error) { HandleRewardedAdFailedToShow(error); });
    rewardedAd->onUserEarnedReward.add([this](const platform::AdReward&) { OnSuccess(); });
    rewardedAd->onAdClosed.add([this] { HandleRewardedAdClosed(); });
    rewardedAd->load(CreateAdRequest());
}

void MobAdsNetwork::ShowRewardedAd() {
    if (rewardedAd != nullptr && rewardedAd->isLoaded()) {
        rewardedAd->show();
    } else {
        log::info("Rewarded ad is not ready yet");
    }
}

void MobAdsNetwork::ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail) {
    // Stored before show(), because the outcome arrives through events: OnSuccess runs the first
    // action and HandleRewardedAdFailedToShow the second.
    successAction = std::move(Success);
    failAction = std::move(Fail);
    if (rewardedAd != nullptr && rewardedAd->isLoaded()) {
        rewardedAd->show();
        return;
    }
    // Noted before a new ad may be created, which would make this true even when there was none.
    const bool hadAd = rewardedAd != nullptr;
    if (isNetworkReachable() && initialized && rewardedAdUsed) CreateAndLoadRewardedAd();
    // Not being ready counts as failure at once: the caller is told now, and an ad requested just
    // above can only serve a later call.
    if (failAction) failAction();
    if (hadAd) log::info("Rewarded ad is not ready yet");
}

void MobAdsNetwork::RemoveRewardedEvents() {
    if (rewardedAd == nullptr) return;
    rewardedAd->onAdLoaded.clear();
    rewardedAd->onAdFailedToLoad.clear();
    rewardedAd->onAdOpening.clear();
    rewardedAd->onAdFailedToShow.clear();
    rewardedAd->onUserEarnedReward.clear();
    rewardedAd->onAdClosed.clear();
}

void MobAdsNetwork::HandleRewardedAdLoaded() {
    log::info("RewardedAdLoaded event received");
}

void MobAdsNetwork::HandleRewardedAdOpening() {
    log::info("RewardedAdOpening event received");
}

// Nothing is reloaded here; the ShowRewardedAd that takes actions asks for a new ad when it finds
// none loaded.
void MobAdsNetwork::HandleRewardedAdFailedToLoad(const platform::AdError& error) {
    RemoveRewardedEvents();
    log::info("RewardedAdFailedToLoad event received with message: " + error.message);
}

void MobAdsNetwork::HandleRewardedAdFailedToShow(const platform::AdError& error) {
    RemoveRewardedEvents();
    if (failAction) failAction();
    CreateAndLoadRewardedAd();
    log::info("RewardedAdFailedToShow event received with message: " + error.message);
}

// Runs from the earned-reward event only, so closing the ad does not by itself grant anything.
void MobAdsNetwork::OnSuccess() {
    if (successAction) successAction();
}

void MobAdsNetwork::HandleRewardedAdClosed() {
    RemoveRewardedEvents();
    CreateAndLoadRewardedAd();
    log::info("RewardedAdClosed event received");
}

// ---- Store page

void MobAdsNetwork::RateUs() {
    // One gate at a time: another tap while one is up (or its page is on the way) does nothing.
    if (rate_pending_ || ParentalGate::current() != nullptr) return;
    if (!useParentalGate) {
        OpenStorePage();
        return;
    }
    // The gate may outlive this controller, so its callbacks check the weak pointer and do nothing
    // once the controller is gone.
    std::weak_ptr<MobAdsNetwork*> weak = self_;
    const auto done = [weak](bool passed) {
        const auto self = weak.lock();
        if (!self) return;
        (*self)->rate_pending_ = false;
        if (passed) (*self)->OpenStorePage();
    };
    if (ParentalGate::open(
            world(), [done] { done(true); }, [done] { done(false); }) != nullptr) {
        // open() returns before either callback runs, as those wait for a tap or the gate's
        // removal, so this cannot overwrite the reset in done.
        rate_pending_ = true;
    }
}

void MobAdsNetwork::OpenStorePage() {
    auto* links = world().findService<platform::LinkOpener>();
    if (links == nullptr) {
        log::warning("No link opener in this run: the store page is not opened");
        return;
    }
    links->openStorePage(PackageName);
}

}  // namespace sprout::game
