// An advertising service that behaves like a real one without a network: it initialises and loads
// after a delay, fills or fails with an error code, can go offline and come back, records every
// request, and shows its ads inside the game (a banner strip at the top, full-screen ads with a close
// button) drawn with plain shapes that promote nothing and need no reading.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"
#include "engine/platform/ad_service.h"
#include "engine/render/render.h"

namespace sprout::platform {

// What the service does with requests: fill them, answer "no fill", stay offline, or answer slowly.
enum class SimulatedAdBehaviour { Fill, NoFill, Offline, Slow };

// "fill", "nofill", "offline" or "slow"; false for anything else.
bool parseSimulatedAdBehaviour(std::string_view text, SimulatedAdBehaviour& behaviour);

// The service's own test unit identifiers, the defaults of the game's unit settings.
inline constexpr const char* kTestBannerUnitId = "sim-test-banner";
inline constexpr const char* kTestInterstitialUnitId = "sim-test-interstitial";
inline constexpr const char* kTestRewardedUnitId = "sim-test-rewarded";

// Error codes of failed loads, as a real service reports them.
inline constexpr int kAdErrorNetwork = 2;
inline constexpr int kAdErrorNoFill = 3;
inline constexpr int kAdErrorNotReady = 4;

struct SimulatedAdTimings {
    float initializeSeconds = 0.5F;
    float loadSeconds = 1.0F;
    float slowFactor = 8.0F;                     // Slow multiplies the two delays above
    float interstitialCloseAfterSeconds = 2.0F;  // the close button appears after this
    float rewardedVideoSeconds = 5.0F;           // watched to the end earns the reward
};

enum class AdKind { Banner, Interstitial, Rewarded };
enum class FullScreenAd { None, Interstitial, Rewarded };

struct RecordedAdRequest {
    AdKind kind = AdKind::Banner;
    std::string unitId;
    AdRequest request;
};

// Runs posted work on the thread that drains it; posting is safe from any thread.
class MainThreadQueue {
  public:
    void post(std::function<void()> work);
    void drain();

  private:
    std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

class SimulatedAdService : public AdService {
  public:
    explicit SimulatedAdService(SimulatedAdBehaviour behaviour = SimulatedAdBehaviour::Fill);
    ~SimulatedAdService() override;
    SimulatedAdService(const SimulatedAdService&) = delete;
    SimulatedAdService& operator=(const SimulatedAdService&) = delete;

    // The service.
    void initialize(std::function<void()> onComplete) override;
    void setAppPausedWhileFullScreen(bool paused) override { pause_app_ = paused; }
    void setMediationConsent(bool consent) override { mediation_consent_ = consent; }
    NetworkReachability reachability() const override { return reachability_; }
    std::unique_ptr<BannerAd> createBanner(const std::string& unitId, AdSize size,
                                           AdPosition position) override;
    float bannerHeight(AdSize size, Vec2 screenSize) const override;
    std::unique_ptr<InterstitialAd> createInterstitial(const std::string& unitId) override;
    std::unique_ptr<RewardedAd> createRewardedAd(const std::string& unitId) override;
    void update(float realSeconds) override;
    bool isAppPaused() const override { return pause_app_ && showing_ != nullptr; }

    // Behaviour, for tests and QA.
    void setBehaviour(SimulatedAdBehaviour behaviour);
    SimulatedAdBehaviour behaviour() const { return behaviour_; }
    void setReachability(NetworkReachability reachability) { reachability_ = reachability; }
    SimulatedAdTimings& timings() { return timings_; }
    // Full-screen ads close themselves as soon as they may (unattended runs have nobody to tap).
    void setClosesByItself(bool closes) { closes_by_itself_ = closes; }

    // What it was asked.
    int initializeCalls() const { return initialize_calls_; }
    bool isInitialized() const { return initialized_; }
    std::optional<bool> mediationConsent() const { return mediation_consent_; }
    bool appPausedWhileFullScreen() const { return pause_app_; }
    const std::vector<RecordedAdRequest>& requests() const { return requests_; }

    // What is on screen.
    bool isBannerVisible() const;
    FullScreenAd fullScreenAd() const;
    bool canClose() const;
    // Presses the close button of the full-screen ad; false when there is none to press.
    bool close();

    // Drawing over the game, in the renderer's pixels (origin top-left).
    void appendDrawCommands(render::DrawList& list, Vec2 screenSize) const;
    // The primary pointer in the renderer's pixels; true when the ad takes it (a full-screen ad
    // takes every touch; its close button closes it on release).
    bool handlePointer(bool pressed, bool released, Vec2 position, Vec2 screenSize);

    struct AdState;

  private:
    friend class SimulatedBanner;
    friend class SimulatedInterstitial;
    friend class SimulatedRewarded;

    std::shared_ptr<AdState> track(AdKind kind, const std::string& unitId);
    void startLoad(const std::shared_ptr<AdState>& state, const AdRequest& request);
    void showFullScreen(const std::shared_ptr<AdState>& state);
    void finishLoad(const std::shared_ptr<AdState>& state);
    float delayOf(float seconds) const;
    static Rect closeButtonRect(Vec2 screenSize);

    SimulatedAdBehaviour behaviour_;
    NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
    SimulatedAdTimings timings_;
    bool closes_by_itself_ = false;
    bool pause_app_ = false;
    std::optional<bool> mediation_consent_;

    int initialize_calls_ = 0;
    bool initialized_ = false;
    float initialize_remaining_ = 0.0F;
    std::vector<std::function<void()>> initialize_waiting_;

    std::vector<std::weak_ptr<AdState>> ads_;
    std::vector<RecordedAdRequest> requests_;
    std::shared_ptr<AdState> showing_;  // the full-screen ad on screen
    float shown_seconds_ = 0.0F;
    bool reward_given_ = false;
    bool close_pressed_ = false;
    MainThreadQueue events_;
};

}  // namespace sprout::platform
