// The advertising service as the game sees it: initialisation, banner, interstitial and rewarded-ad
// objects with their events, the request builder, the mediation consent flag and network reachability.
//
// Threads: whatever thread a service's own work runs on, it delivers every completion and ad event from
// `update`, which the frame loop calls on the main thread once per frame. Handlers may therefore touch
// the game freely. An ad object that is destroyed gets no more events, even ones already on their way.
//
// Children: every request built here is marked as directed at children and asks for the most
// restricted content rating, whatever the caller adds.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/math/math.h"

namespace sprout::platform {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

inline bool isReachable(NetworkReachability reachability) {
    return reachability != NetworkReachability::NotReachable;
}

// The most restricted rating of ad content: suitable for everyone.
inline constexpr const char* kMostRestrictedContentRating = "G";

struct AdRequest {
    std::vector<std::string> keywords;
    std::map<std::string, std::string> extras;
    bool childDirected = true;
    std::string maxContentRating = kMostRestrictedContentRating;

    bool hasKeyword(std::string_view keyword) const;
    // The value of an extra, or empty when it is not there.
    std::string extra(const std::string& key) const;
};

class AdRequestBuilder {
  public:
    AdRequestBuilder& addKeyword(std::string keyword);
    AdRequestBuilder& addExtra(std::string key, std::string value);
    // Always child-directed and at the most restricted rating.
    AdRequest build() const;

  private:
    AdRequest request_;
};

struct AdError {
    int code = 0;
    std::string message;
};

struct AdReward {
    std::string type;
    double amount = 0.0;
};

enum class AdSize { SmartBanner };
enum class AdPosition { Top, Bottom };

class BannerAd {
  public:
    virtual ~BannerAd() = default;
    virtual void load(const AdRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;

    Event<> onAdLoaded;
    Event<const AdError&> onAdFailedToLoad;
    Event<> onAdOpening;
    Event<> onAdClosed;
};

class InterstitialAd {
  public:
    virtual ~InterstitialAd() = default;
    virtual void load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;

    Event<> onAdLoaded;
    Event<const AdError&> onAdFailedToLoad;
    Event<> onAdOpening;
    Event<> onAdClosed;
};

class RewardedAd {
  public:
    virtual ~RewardedAd() = default;
    virtual void load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;

    Event<> onAdLoaded;
    Event<const AdError&> onAdFailedToLoad;
    Event<> onAdOpening;
    Event<const AdError&> onAdFailedToShow;
    Event<const AdReward&> onUserEarnedReward;
    Event<> onAdClosed;
};

class AdService {
  public:
    virtual ~AdService() = default;

    // Completion arrives through update(); each call asks again, as a real service allows.
    virtual void initialize(std::function<void()> onComplete) = 0;
    // Pause the app while a full-screen ad covers it.
    virtual void setAppPausedWhileFullScreen(bool paused) = 0;
    // The consent flag of the second network in the mediation chain.
    virtual void setMediationConsent(bool consent) = 0;
    virtual NetworkReachability reachability() const = 0;

    // Destroying an ad is dropping the object.
    virtual std::unique_ptr<BannerAd> createBanner(const std::string& unitId, AdSize size,
                                                   AdPosition position) = 0;
    // The height in pixels a banner of this size takes on a screen of this many pixels, shown or not,
    // so a screen can keep what matters out of its strip.
    virtual float bannerHeight(AdSize size, Vec2 screenSize) const = 0;
    virtual std::unique_ptr<InterstitialAd> createInterstitial(const std::string& unitId) = 0;
    virtual std::unique_ptr<RewardedAd> createRewardedAd(const std::string& unitId) = 0;

    // Main thread, once per frame: advances the service by `realSeconds` and delivers its events.
    virtual void update(float realSeconds) = 0;
    // True while a full-screen ad covers the app and the app is to stand still under it.
    virtual bool isAppPaused() const = 0;
};

}  // namespace sprout::platform
