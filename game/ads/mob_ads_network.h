// The one advertising controller of the process: initialises the ad service (retrying every 5 s of
// real time while offline), passes the stored consent on, builds every request and owns the banner,
// the interstitials used in turn, the rewarded ad, and the store page behind the parental gate.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/platform/ad_service.h"

namespace sprout::game {

enum class BannerStatus { Show = 0, Hide = 1 };

class MobAdsNetwork : public Component {
  public:
    MobAdsNetwork();
    void awake() override;
    void start() override;
    void onDestroy() override;

    // Designer values. The unit identifiers default to the simulated service's test identifiers; when
    // the ad service's initialisation completes, a well-formed identifier stored in the settings (keys
    // in ad_unit_settings.h) replaces the scene's, so these then hold the identifiers in use.
    BannerStatus statusOfBanner = BannerStatus::Show;
    std::string BannerID;
    std::string RewardedVideoId;
    std::string PackageName;
    std::vector<std::string> InterstitialIds;
    int interstitialCounter = -1;
    bool bannerUsed = true;
    bool intersitialUsed = true;
    bool rewardedAdUsed = true;
    // A grown-up's task stands before the store page; the game's own builds keep it on.
    bool useParentalGate = true;

    // The current ads, or none.
    static std::unique_ptr<platform::BannerAd> bannerView;
    static std::unique_ptr<platform::InterstitialAd> interstitial;
    static std::unique_ptr<platform::RewardedAd> rewardedAd;
    static MobAdsNetwork* instance;
    static bool isBannerCreated;

    bool initialized = false;
    bool initializedCalled = false;
    std::function<void()> successAction;
    std::function<void()> failAction;

    // Operations of the other parts.
    void InitializeAds();
    void ShowBanner();
    void HideBanner();
    void ShowInterstitial();
    void ShowRewardedAd();
    void ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail);
    void RateUs();
    platform::AdRequest CreateAdRequest() const;

    // True from a rate request until its gate is done and the page is asked for.
    bool isRatePending() const { return rate_pending_; }

    static void describe(TypeBuilder<MobAdsNetwork>& type);

  private:
    Routine InitializeWithTimeDelay();
    void HandleInitializationComplete();

    // Banner.
    void RequestBanner();
    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const platform::AdError& error);
    void HandleOnAdOpened();
    void HandleOnAdClosed();

    // Interstitials.
    void LoadInterstitial(int id);
    void LoadInterstitial();
    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const platform::AdError& error);
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void RemoveInterstitialEvents();

    // Rewarded ad.
    void CreateAndLoadRewardedAd();
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const platform::AdError& error);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const platform::AdError& error);
    void OnSuccess();
    void HandleRewardedAdClosed();
    void RemoveRewardedEvents();

    void OpenStorePage();
    platform::AdService* service() const;
    bool isNetworkReachable() const;

    // Handed to the service's completion callbacks, which may outlive this component.
    std::shared_ptr<MobAdsNetwork*> self_;
    bool rate_pending_ = false;
};

}  // namespace sprout::game
