// The simulated advertising service: timers for initialisation and loads, the ad on screen, and events
// delivered on the main thread from update().
#include "engine/platform/simulated_ad_service.h"

#include <algorithm>
#include <cmath>

namespace sprout::platform {

// Plays the part of an ad network on timers, with no traffic. Each ad object shares an AdState
// with the service, whose ads_ list holds it only weakly, so an ad dies with its object unless it
// is on screen and held by showing_. load() starts a countdown in the state, update() advances it,
// and the outcome is posted to events_, which update() drains last. Posted work finds its object
// through the state's back pointers and is dropped when the object is gone. Drawing and pointer
// handling read showing_ and its timer, so update() has to run each frame for anything to
// progress.
struct SimulatedAdService::AdState {
    // Loading ends in Loaded or Failed, and showing a full-screen ad turns Loaded into Used, so it
    // needs another load() before it can show again. Banners do not reach Used.
    enum class Phase { Idle, Loading, Loaded, Failed, Used };
    AdKind kind = AdKind::Banner;
    std::string unitId;
    Phase phase = Phase::Idle;
    // Seconds left of the load; it has a meaning only while the phase is Loading.
    float remaining = 0.0F;
    bool wantShown = true;  // banners show themselves once loaded
    // The object the events go to; cleared when it is destroyed.
    BannerAd* banner = nullptr;
    InterstitialAd* interstitial = nullptr;
    RewardedAd* rewarded = nullptr;
};

using AdState = SimulatedAdService::AdState;

// The match is exact and case-sensitive. On false `behaviour` is left untouched, so a default the
// caller put there survives.
bool parseSimulatedAdBehaviour(std::string_view text, SimulatedAdBehaviour& behaviour) {
    if (text == "fill")
        behaviour = SimulatedAdBehaviour::Fill;
    else if (text == "nofill")
        behaviour = SimulatedAdBehaviour::NoFill;
    else if (text == "offline")
        behaviour = SimulatedAdBehaviour::Offline;
    else if (text == "slow")
        behaviour = SimulatedAdBehaviour::Slow;
    else
        return false;
    return true;
}

// `work` must not be empty: drain() calls it unchecked, and calling an empty std::function throws.
void MainThreadQueue::post(std::function<void()> work) {
    const std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
}

void MainThreadQueue::drain() {
    std::vector<std::function<void()>> due;
    {
        const std::lock_guard lock(mutex_);
        // Swapping the list out lets the work run without the lock. Work that posts more would
        // otherwise lock the same mutex twice and change the vector under the loop.
        due.swap(pending_);
    }
    // Work posted while draining waits for the next frame.
    for (const auto& work : due) work();
}

// A thin handle: the load state lives in the shared AdState, and the service does the work. load()
// goes through the service reference, so the service must still exist then; the destructor touches
// only the state.
class SimulatedBanner : public BannerAd {
  public:
    SimulatedBanner(SimulatedAdService& service, std::shared_ptr<AdState> state)
        : service_(service), state_(std::move(state)) {
        state_->banner = this;
    }
    // Work already posted may still reach the state, so the pointer is cleared to keep it from
    // calling a destroyed object.
    ~SimulatedBanner() override { state_->banner = nullptr; }
    // The state remembers one object's address. A copy would share that state, and destroying
    // either would cut off the other's events.
    SimulatedBanner(const SimulatedBanner&) = delete;
    SimulatedBanner& operator=(const SimulatedBanner&) = delete;

    void load(const AdRequest& request) override { service_.startLoad(state_, request); }
    // Only records the wish, so it may come before the load finishes; isBannerVisible() combines
    // it with the phase.
    void show() override { state_->wantShown = true; }
    void hide() override { state_->wantShown = false; }

  private:
    SimulatedAdService& service_;
    std::shared_ptr<AdState> state_;
};

class SimulatedInterstitial : public InterstitialAd {
  public:
    SimulatedInterstitial(SimulatedAdService& service, std::shared_ptr<AdState> state)
        : service_(service), state_(std::move(state)) {
        state_->interstitial = this;
    }
    // Matters most while the ad is on screen: showing_ then keeps the state alive after this
    // object is gone, and later events must find null here.
    ~SimulatedInterstitial() override { state_->interstitial = nullptr; }
    SimulatedInterstitial(const SimulatedInterstitial&) = delete;
    SimulatedInterstitial& operator=(const SimulatedInterstitial&) = delete;

    void load(const AdRequest& request) override { service_.startLoad(state_, request); }
    bool isLoaded() const override { return state_->phase == AdState::Phase::Loaded; }
    // Without a loaded ad this does nothing and raises no event, unlike the rewarded ad's show().
    void show() override {
        if (isLoaded()) service_.showFullScreen(state_);
    }

  private:
    SimulatedAdService& service_;
    std::shared_ptr<AdState> state_;
};

class SimulatedRewarded : public RewardedAd {
  public:
    SimulatedRewarded(SimulatedAdService& service, std::shared_ptr<AdState> state)
        : service_(service), state_(std::move(state)) {
        state_->rewarded = this;
    }
    ~SimulatedRewarded() override { state_->rewarded = nullptr; }
    SimulatedRewarded(const SimulatedRewarded&) = delete;
    SimulatedRewarded& operator=(const SimulatedRewarded&) = delete;

    void load(const AdRequest& request) override { service_.startLoad(state_, request); }
    bool isLoaded() const override { return state_->phase == AdState::Phase::Loaded; }
    void show() override {
        if (isLoaded()) {
            service_.showFullScreen(state_);
            return;
        }
        // The failure is posted rather than raised here, so the handler runs from update() and not
        // inside the caller's show(). The weak pointer lets the ad be destroyed before then.
        std::weak_ptr<AdState> weak = state_;
        service_.events_.post([weak] {
            if (const auto state = weak.lock(); state && state->rewarded != nullptr) {
                state->rewarded->onAdFailedToShow.raise(AdError{kAdErrorNotReady, "The ad is not ready."});
            }
        });
    }

  private:
    SimulatedAdService& service_;
    std::shared_ptr<AdState> state_;
};

SimulatedAdService::SimulatedAdService(SimulatedAdBehaviour behaviour) : behaviour_(behaviour) {
    // Goes through the setter so that the reachability matches the behaviour from the start.
    setBehaviour(behaviour);
}

SimulatedAdService::~SimulatedAdService() = default;

// Also replaces whatever setReachability() set before. A load under way keeps its remaining time,
// but finishLoad() judges it by the behaviour in force when it ends.
void SimulatedAdService::setBehaviour(SimulatedAdBehaviour behaviour) {
    behaviour_ = behaviour;
    reachability_ = behaviour == SimulatedAdBehaviour::Offline
                        ? NetworkReachability::NotReachable
                        : NetworkReachability::ReachableViaLocalAreaNetwork;
}

float SimulatedAdService::delayOf(float seconds) const {
    // With the default timings Slow turns a load of 1 second into 8 and the initialisation of 0.5
    // into 4. The factor is applied when a countdown starts, so a later change of behaviour does
    // not stretch it.
    return behaviour_ == SimulatedAdBehaviour::Slow ? seconds * timings_.slowFactor : seconds;
}

void SimulatedAdService::initialize(std::function<void()> onComplete) {
    ++initialize_calls_;
    // Only the first waiting call starts the countdown. A second call 0.2 seconds into it joins
    // the queue, and both callbacks come when the first delay ends.
    if (initialize_waiting_.empty() && !initialized_)
        initialize_remaining_ = delayOf(timings_.initializeSeconds);
    if (initialized_) {
        // Already done: a real service answers at once, still on the main thread.
        if (onComplete) events_.post(std::move(onComplete));
        return;
    }
    if (onComplete) initialize_waiting_.push_back(std::move(onComplete));
}

std::shared_ptr<AdState> SimulatedAdService::track(AdKind kind, const std::string& unitId) {
    auto state = std::make_shared<AdState>();
    state->kind = kind;
    state->unitId = unitId;
    // Drops the entries of destroyed ads before adding one, so the list does not grow with each ad
    // ever created.
    std::erase_if(ads_, [](const std::weak_ptr<AdState>& ad) { return ad.expired(); });
    // Stored as a weak pointer; the ad object that receives the returned pointer is the owner.
    ads_.push_back(state);
    return state;
}

// Size and position are ignored: the banner is drawn as a full-width strip at the top of the
// screen.
std::unique_ptr<BannerAd> SimulatedAdService::createBanner(const std::string& unitId, AdSize /*size*/,
                                                           AdPosition /*position*/) {
    return std::make_unique<SimulatedBanner>(*this, track(AdKind::Banner, unitId));
}

std::unique_ptr<InterstitialAd> SimulatedAdService::createInterstitial(const std::string& unitId) {
    return std::make_unique<SimulatedInterstitial>(*this, track(AdKind::Interstitial, unitId));
}

std::unique_ptr<RewardedAd> SimulatedAdService::createRewardedAd(const std::string& unitId) {
    return std::make_unique<SimulatedRewarded>(*this, track(AdKind::Rewarded, unitId));
}

// The request is recorded before its outcome is known, so requests() also lists loads that fail.
// Loading again while a load is running restarts the countdown.
void SimulatedAdService::startLoad(const std::shared_ptr<AdState>& state, const AdRequest& request) {
    requests_.push_back({state->kind, state->unitId, request});
    state->phase = AdState::Phase::Loading;
    state->remaining = delayOf(timings_.loadSeconds);
}

// The outcome is decided at the end of the delay, not at the request. Reachability is tested
// first, so being offline gives the network error even when the behaviour is NoFill.
void SimulatedAdService::finishLoad(const std::shared_ptr<AdState>& state) {
    std::optional<AdError> error;
    if (!isReachable(reachability_))
        error = AdError{kAdErrorNetwork, "Network error."};
    else if (behaviour_ == SimulatedAdBehaviour::NoFill)
        error = AdError{kAdErrorNoFill, "No fill."};
    // The phase changes before the event is raised, so a handler of onAdLoaded already sees
    // isLoaded() as true and may call show().
    state->phase = error ? AdState::Phase::Failed : AdState::Phase::Loaded;
    std::weak_ptr<AdState> weak = state;
    events_.post([weak, error] {
        const auto live = weak.lock();
        if (!live) return;
        // A state is handed to a single ad object, so at most one of these pointers is set; with
        // none set the event is dropped.
        if (live->banner != nullptr) {
            error ? live->banner->onAdFailedToLoad.raise(*error) : live->banner->onAdLoaded.raise();
        } else if (live->interstitial != nullptr) {
            error ? live->interstitial->onAdFailedToLoad.raise(*error)
                  : live->interstitial->onAdLoaded.raise();
        } else if (live->rewarded != nullptr) {
            error ? live->rewarded->onAdFailedToLoad.raise(*error) : live->rewarded->onAdLoaded.raise();
        }
    });
}

void SimulatedAdService::showFullScreen(const std::shared_ptr<AdState>& state) {
    // The refused ad stays Loaded and can be shown later.
    if (showing_ != nullptr) return;  // one full-screen ad at a time
    state->phase = AdState::Phase::Used;
    // An owning pointer: the ad stays on screen until it is closed, even if the game destroys its
    // object meanwhile.
    showing_ = state;
    // These belong to the ad on screen. A close press left from the previous ad would close this
    // one as soon as canClose() allows.
    shown_seconds_ = 0.0F;
    reward_given_ = false;
    close_pressed_ = false;
    std::weak_ptr<AdState> weak = state;
    events_.post([weak] {
        const auto live = weak.lock();
        if (!live) return;
        if (live->interstitial != nullptr) live->interstitial->onAdOpening.raise();
        if (live->rewarded != nullptr) live->rewarded->onAdOpening.raise();
    });
}

void SimulatedAdService::update(float realSeconds) {
    // While offline the countdown stands still, and it goes on from the same point once the
    // network is back.
    if (!initialize_waiting_.empty() && isReachable(reachability_)) {
        initialize_remaining_ -= realSeconds;
        if (initialize_remaining_ <= 0.0F) {
            initialized_ = true;
            for (auto& complete : initialize_waiting_) events_.post(std::move(complete));
            initialize_waiting_.clear();
        }
    }
    for (const auto& weak : std::vector<std::weak_ptr<AdState>>(ads_)) {
        const auto state = weak.lock();
        // Unlike initialisation, a load keeps counting while offline, and finishLoad() then
        // reports the network error.
        if (!state || state->phase != AdState::Phase::Loading) continue;
        state->remaining -= realSeconds;
        if (state->remaining <= 0.0F) finishLoad(state);
    }
    if (showing_ != nullptr) {
        shown_seconds_ += realSeconds;
        // Has to come before the close below: a rewarded ad may close at the very second it earns
        // the reward, and the reward event must be posted ahead of onAdClosed.
        if (showing_->kind == AdKind::Rewarded && !reward_given_ &&
            shown_seconds_ >= timings_.rewardedVideoSeconds) {
            reward_given_ = true;
            std::weak_ptr<AdState> weak = showing_;
            events_.post([weak] {
                if (const auto live = weak.lock(); live && live->rewarded != nullptr) {
                    live->rewarded->onUserEarnedReward.raise(AdReward{"reward", 1.0});
                }
            });
        }
        // A tap is only noted by handlePointer(); the ad closes here.
        if (canClose() && (closes_by_itself_ || close_pressed_)) close();
    }
    // Last, so that what happened above is delivered in the same frame. Handlers may load or show
    // ads; events from that wait for the next update().
    events_.drain();
}

// Loading a visible banner again hides it until the new load succeeds, because its phase leaves
// Loaded.
bool SimulatedAdService::isBannerVisible() const {
    return std::any_of(ads_.begin(), ads_.end(), [](const std::weak_ptr<AdState>& weak) {
        const auto state = weak.lock();
        return state && state->kind == AdKind::Banner && state->banner != nullptr &&
               state->phase == AdState::Phase::Loaded && state->wantShown;
    });
}

FullScreenAd SimulatedAdService::fullScreenAd() const {
    if (showing_ == nullptr) return FullScreenAd::None;
    return showing_->kind == AdKind::Rewarded ? FullScreenAd::Rewarded : FullScreenAd::Interstitial;
}

// With the default timings an interstitial may close after 2 seconds and a rewarded ad after 5, so
// there is no skipping the video.
bool SimulatedAdService::canClose() const {
    if (showing_ == nullptr) return false;
    const float after = showing_->kind == AdKind::Rewarded ? timings_.rewardedVideoSeconds
                                                           : timings_.interstitialCloseAfterSeconds;
    return shown_seconds_ >= after;
}

bool SimulatedAdService::close() {
    if (!canClose()) return false;
    // Taken before the reset, which may release the last owner of the state; in that case the
    // closing event finds nothing and is dropped.
    std::weak_ptr<AdState> weak = showing_;
    showing_.reset();
    events_.post([weak] {
        const auto live = weak.lock();
        if (!live) return;
        if (live->interstitial != nullptr) live->interstitial->onAdClosed.raise();
        if (live->rewarded != nullptr) live->rewarded->onAdClosed.raise();
    });
    return true;
}

// A tenth of the shorter side, at least 48 pixels, set in from the top and right by 0.3 of itself.
// On 1280x720 the side is 72 and the corner lies at (1186.4, 21.6). Drawing and hit testing both
// use it, so they agree.
Rect SimulatedAdService::closeButtonRect(Vec2 screenSize) {
    const float side = std::max(48.0F, std::min(screenSize.x, screenSize.y) * 0.1F);
    return {{screenSize.x - side * 1.3F, side * 0.3F}, {side, side}};
}

// Returns true even when the button is missed, so the game beneath a full-screen ad gets no
// touches. Only a release on the button counts as a tap on it.
bool SimulatedAdService::handlePointer(bool pressed, bool released, Vec2 position, Vec2 screenSize) {
    if (showing_ == nullptr) return false;
    if ((pressed || released) && canClose() && closeButtonRect(screenSize).contains(position)) {
        if (released) close_pressed_ = true;
    }
    return true;
}

namespace {

// Soft colours of the ads' pictures; nothing in them says or sells anything.
const Color kAdBannerGround{0.96F, 0.93F, 0.84F, 1.0F};
const Color kAdBannerEdge{0.80F, 0.74F, 0.62F, 1.0F};
const Color kAdShade{0.10F, 0.14F, 0.22F, 0.92F};
const Color kAdCard{0.98F, 0.96F, 0.90F, 1.0F};
const Color kAdSky{0.62F, 0.82F, 0.94F, 1.0F};
const Color kAdSun{1.00F, 0.82F, 0.30F, 1.0F};
const Color kAdHill{0.48F, 0.76F, 0.42F, 1.0F};
const Color kAdTrack{0.82F, 0.80F, 0.74F, 1.0F};
const Color kAdFill{0.98F, 0.62F, 0.30F, 1.0F};
const Color kAdButton{1.0F, 1.0F, 1.0F, 1.0F};
const Color kAdCross{0.25F, 0.25F, 0.30F, 1.0F};
const Color kAdDots[] = {{0.95F, 0.55F, 0.55F, 1.0F},
                         {0.55F, 0.75F, 0.95F, 1.0F},
                         {0.60F, 0.85F, 0.55F, 1.0F},
                         {0.98F, 0.80F, 0.40F, 1.0F}};

// A smart banner's strip: 8% of the screen's height, never below 50 pixels.
float bannerStripHeight(Vec2 screen) {
    // A height of 720 gives 57.6, rounded to 58; a height of 600 gives 48, raised to 50.
    return std::max(50.0F, std::round(screen.y * 0.08F));
}

void appendBanner(render::DrawList& list, Vec2 screen) {
    const float height = bannerStripHeight(screen);
    list.emplace_back(render::FilledRect{{{0, 0}, {screen.x, height}}, kAdBannerGround});
    list.emplace_back(render::FilledRect{{{0, height - 3.0F}, {screen.x, 3.0F}}, kAdBannerEdge});
    const float radius = height * 0.28F;
    // One dot for each 1.6 strip heights: 1280 pixels at a height of 58 give 13.8, cut to 13. The
    // half step below centres each dot in its equal share of the width.
    const int count = std::max(3, static_cast<int>(screen.x / (height * 1.6F)));
    for (int i = 0; i < count; ++i) {
        const float x = (static_cast<float>(i) + 0.5F) * screen.x / static_cast<float>(count);
        // The 4 must match the number of colours in kAdDots.
        list.emplace_back(render::FilledCircle{{x, height * 0.48F}, radius, kAdDots[i % 4]});
    }
}

void appendCloseButton(render::DrawList& list, const Rect& button) {
    const Vec2 centre = button.center();
    const float half = button.size.x * 0.5F;
    list.emplace_back(render::FilledCircle{centre, half, kAdButton});
    // The cross stays inside the disc: a button of 72 pixels has a radius of 36 and arms reaching
    // 16.2 along each axis.
    const float arm = half * 0.45F;
    const float width = std::max(3.0F, half * 0.18F);
    list.emplace_back(render::LineStrip{
        {centre + Vec2{-arm, -arm}, centre + Vec2{arm, arm}}, width, width, kAdCross, kAdCross});
    list.emplace_back(render::LineStrip{
        {centre + Vec2{arm, -arm}, centre + Vec2{-arm, arm}}, width, width, kAdCross, kAdCross});
}

}  // namespace

// The same height the strip is drawn with, so a layout that leaves this much room matches the
// picture.
float SimulatedAdService::bannerHeight(AdSize /*size*/, Vec2 screenSize) const {
    return bannerStripHeight(screenSize);
}

// Commands are appended from back to front. A full-screen ad replaces the banner instead of
// covering it.
void SimulatedAdService::appendDrawCommands(render::DrawList& list, Vec2 screenSize) const {
    if (showing_ == nullptr) {
        if (isBannerVisible()) appendBanner(list, screenSize);
        return;
    }
    list.emplace_back(render::FilledRect{{{0, 0}, screenSize}, kAdShade});
    const Vec2 cardSize{screenSize.x * 0.7F, screenSize.y * 0.7F};
    const Vec2 cardMin = (screenSize - cardSize) * 0.5F;
    list.emplace_back(render::FilledRect{{cardMin, cardSize}, kAdCard});
    const float margin = cardSize.y * 0.06F;
    // The picture gives up 3.5 margins of height: one above and 2.5 below. The bar starts 0.8
    // below the picture and is 0.7 tall, which leaves one margin under it.
    const Rect picture{cardMin + Vec2{margin, margin}, cardSize - Vec2{margin * 2, margin * 3.5F}};
    list.emplace_back(render::FilledRect{picture, kAdSky});
    list.emplace_back(render::FilledCircle{picture.min + Vec2{picture.size.x * 0.75F, picture.size.y * 0.3F},
                                           picture.size.y * 0.16F, kAdSun});
    // Two hills rising from the ground, whose lower halves the ground covers.
    const float groundTop = picture.size.y * 0.75F;
    const float hill = picture.size.y * 0.2F;
    list.emplace_back(
        render::FilledCircle{picture.min + Vec2{picture.size.x * 0.28F, groundTop}, hill, kAdHill});
    list.emplace_back(
        render::FilledCircle{picture.min + Vec2{picture.size.x * 0.5F, groundTop}, hill * 0.7F, kAdHill});
    list.emplace_back(render::FilledRect{
        {picture.min + Vec2{0, groundTop}, {picture.size.x, picture.size.y - groundTop}}, kAdHill});
    // How long until it may be closed (or the reward is earned), as a bar that fills.
    const float length = showing_->kind == AdKind::Rewarded ? timings_.rewardedVideoSeconds
                                                            : timings_.interstitialCloseAfterSeconds;
    // A length of zero counts as full, which avoids dividing by it. The clamp is needed because
    // the ad may stay up past its length, waiting for a tap.
    const float progress = length <= 0.0F ? 1.0F : std::clamp(shown_seconds_ / length, 0.0F, 1.0F);
    const Rect track{{picture.min.x, picture.max().y + margin * 0.8F}, {picture.size.x, margin * 0.7F}};
    list.emplace_back(render::FilledRect{track, kAdTrack});
    list.emplace_back(render::FilledRect{{track.min, {track.size.x * progress, track.size.y}}, kAdFill});
    if (canClose()) appendCloseButton(list, closeButtonRect(screenSize));
}

}  // namespace sprout::platform
