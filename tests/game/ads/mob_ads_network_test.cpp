// The ad controller on the simulated service: start-up online and offline, the consent in every
// request, the banner across scenes, interstitials in turn, failed loads and the rewarded ad.
#include <optional>
#include <string>
#include <vector>

#include "tests/game/ads/ads_fixture.h"

namespace sprout::test {
namespace {

using platform::AdKind;
using platform::FullScreenAd;
using platform::NetworkReachability;

// Adds no set-up of its own. Each test chooses the reachability, the ad behaviour and the stored
// answer before it starts the controller, because the start-up requests run under whatever is set
// at that time.
class MobAdsNetworkTest : public AdsFixture {};

TEST_F(MobAdsNetworkTest, OnlineStartUpRequestsTheThreeAdsOnceAndShowsTheBanner) {
    startOnline();
    EXPECT_TRUE(log::captured("Package Name IS :com.sproutstreet.game"));
    EXPECT_EQ(ads().initializeCalls(), 1);
    EXPECT_TRUE(ads().appPausedWhileFullScreen());
    EXPECT_TRUE(controller().initialized);
    // Still 0 after the first load: the counter points at the identifier in use and moves on only
    // when the next interstitial is wanted.
    EXPECT_EQ(controller().interstitialCounter, 0);
    EXPECT_EQ(requestsOf(AdKind::Interstitial).size(), 1U);
    EXPECT_EQ(requestsOf(AdKind::Banner).size(), 1U);
    EXPECT_EQ(requestsOf(AdKind::Rewarded).size(), 1U);
    EXPECT_TRUE(ads().isBannerVisible());
    EXPECT_TRUE(log::captured("HandleAdLoaded event received"));
    EXPECT_TRUE(log::captured("HandleInterstitialLoaded event received"));
    EXPECT_TRUE(log::captured("RewardedAdLoaded event received"));
}

TEST_F(MobAdsNetworkTest, AnEmptyPackageNameIsReportedAtStart) {
    // The component is loaded without a package name, so the field is empty. The error is logged
    // at start, before any ad is asked for.
    loadScene(R"({"objects": [{"name": "Ads", "components": [{"type": "MobAdsNetwork"}]}]})");
    step();
    EXPECT_TRUE(log::captured(log::Level::Error, "Enter a valid package name in inspector view!"));
}

TEST_F(MobAdsNetworkTest, OfflineStartUpRetriesEveryFiveRealSecondsWithOneRetryWaiting) {
    ads().setReachability(NetworkReachability::NotReachable);
    loadController();
    step();
    // More asks while offline, and a paused game: neither adds a retry nor holds the one waiting.
    controller().InitializeAds();
    controller().InitializeAds();
    // With game time stopped, a retry that waited on scaled time would never come due.
    world().time().timeScale = 0.0F;
    controller().ShowBanner();
    controller().ShowInterstitial();
    // This flag marks a waiting retry. It is what makes further asks add nothing, and it is clear
    // again once initialisation is done.
    EXPECT_TRUE(controller().initializedCalled);
    stepSeconds(1.0F);
    ads().setReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    // The service is back online at 1 s, yet at 1 + 3.8 = 4.8 s nothing has been called. The next
    // 0.4 s pass the 5 s mark and bring the single call.
    stepSeconds(3.8F);
    EXPECT_EQ(ads().initializeCalls(), 0) << "the retry waits its 5 s even once online";
    stepSeconds(0.4F);
    EXPECT_EQ(ads().initializeCalls(), 1) << "one retry, not one per ask";
    // Two more retry periods go by, so a second retry left over from the earlier asks would show
    // up in the count.
    stepSeconds(10.0F);
    EXPECT_EQ(ads().initializeCalls(), 1);
    EXPECT_TRUE(controller().initialized);
    EXPECT_FALSE(controller().initializedCalled);
    EXPECT_TRUE(ads().isBannerVisible()) << "the banner comes with initialisation";
    EXPECT_EQ(requestsOf(AdKind::Interstitial).size(), 1U);
}

TEST_F(MobAdsNetworkTest, StaysOfflineCheckingAgainEveryFiveSeconds) {
    ads().setReachability(NetworkReachability::NotReachable);
    loadController();
    // The checks at 5 s and 10 s both find no network, and each must arrange the next one. The
    // second wait ends at 15.1 s, just after the third.
    stepSeconds(12.0F);
    EXPECT_EQ(ads().initializeCalls(), 0);
    ads().setReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    stepSeconds(3.1F);  // the third check falls at 15 s
    EXPECT_EQ(ads().initializeCalls(), 1);
}

// In both optionals, empty means absent: no stored answer, and no flag ever passed to the
// mediation network.
struct ConsentCase {
    std::optional<int> stored;
    bool nonPersonalised;
    std::optional<bool> mediationFlag;
};

class StoredConsentTest : public AdsFixture, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(StoredConsentTest, DecidesEveryRequestAndTheMediationFlag) {
    const ConsentCase& each = GetParam();
    // Has to come before the start, as initialisation reads the answer for the mediation flag.
    if (each.stored) settings().setInt("ConsentSet", *each.stored);
    startOnline();
    controller().ShowRewardedAd();
    closeFullScreenAd();  // and a new rewarded request follows
    controller().ShowInterstitial();
    closeFullScreenAd();  // and the next interstitial
    EXPECT_EQ(ads().mediationConsent(), each.mediationFlag);
    // Three requests at start-up, one more rewarded ad after the first is closed and one more
    // interstitial after that: 3 + 1 + 1 = 5. The loop then holds both the early and the later
    // requests to the same rules.
    ASSERT_EQ(ads().requests().size(), 5U);
    for (const platform::RecordedAdRequest& recorded : ads().requests()) {
        const platform::AdRequest& request = recorded.request;
        EXPECT_TRUE(request.hasKeyword("game"));
        EXPECT_EQ(request.extra("npa"), each.nonPersonalised ? "1" : "");
        EXPECT_TRUE(request.childDirected);
        EXPECT_EQ(request.maxContentRating, platform::kMostRestrictedContentRating);
    }
}

// Not asked and declined give the same requests but differ in the flag: without an answer it stays
// unset, while a decline sends false.
INSTANTIATE_TEST_SUITE_P(NotAskedDeclinedAccepted, StoredConsentTest,
                         ::testing::Values(ConsentCase{std::nullopt, true, std::nullopt},
                                           ConsentCase{0, true, false}, ConsentCase{1, false, true}));

TEST_F(MobAdsNetworkTest, TheBannerStaysAcrossScenesAndALaterControllerNeverStarts) {
    ASSERT_TRUE(engine_.scenes().loadNow("ads_test"));
    stepSeconds(2.0F);
    game::MobAdsNetwork* first = game::MobAdsNetwork::instance;
    ASSERT_NE(first, nullptr);
    // The first controller has logged its package name by now. With the log emptied, the line can
    // return only if a later controller starts.
    log::clearCapture();
    engine_.scenes().loadScene("ads_test");
    stepSeconds(2.0F);
    engine_.scenes().loadScene("playground");
    stepSeconds(1.0F);
    EXPECT_EQ(game::MobAdsNetwork::instance, first);
    // The scene loaded again brings its own controller object, which must remove itself and leave
    // the first one in charge.
    EXPECT_EQ(world().findObjectsOfType<game::MobAdsNetwork>().size(), 1U);
    EXPECT_EQ(ads().initializeCalls(), 1);
    EXPECT_FALSE(log::captured("Package Name IS :com.sproutstreet.game"));
    EXPECT_EQ(requestsOf(AdKind::Banner).size(), 1U);
    EXPECT_TRUE(ads().isBannerVisible());
    first->ShowBanner();
    step(2);
    EXPECT_EQ(requestsOf(AdKind::Banner).size(), 1U) << "showing a banner on screen requests nothing";
}

TEST_F(MobAdsNetworkTest, ABannerWantedHiddenBeforeItLoadsStaysHidden) {
    loadController();
    step();
    // The hide comes while the banner is still loading, so it has to be remembered and applied
    // when the load completes.
    controller().HideBanner();
    stepSeconds(2.0F);
    EXPECT_FALSE(ads().isBannerVisible());
    EXPECT_FALSE(game::MobAdsNetwork::isBannerCreated);
    // Visible at once with no step in between, so the hidden banner had been loaded and kept
    // ready, not thrown away.
    controller().ShowBanner();
    EXPECT_TRUE(ads().isBannerVisible());
}

TEST_F(MobAdsNetworkTest, InterstitialsAreShownInTurnWithTheNextOneLoadedAhead) {
    startOnline(R"(, "InterstitialIds": ["first", "second", "third"])");
    std::vector<std::string> shown;
    for (int pass = 0; pass < 4; ++pass) {
        // Includes the interstitial already loaded for this pass. Showing it must leave the count
        // as it is, and closing it must add exactly one.
        const size_t loadsBefore = requestsOf(AdKind::Interstitial).size();
        controller().ShowInterstitial();
        step();
        ASSERT_EQ(ads().fullScreenAd(), FullScreenAd::Interstitial) << "pass " << pass;
        EXPECT_EQ(requestsOf(AdKind::Interstitial).size(), loadsBefore)
            << "a loaded one is shown, not reloaded";
        // Read before the ad is closed: while it is on screen, the newest request is its own.
        // After closing, the newest would be the next in turn.
        shown.push_back(requestsOf(AdKind::Interstitial).back().unitId);
        closeFullScreenAd();
        EXPECT_TRUE(log::captured("HandleInterstitialClosed event received"));
        EXPECT_EQ(requestsOf(AdKind::Interstitial).size(), loadsBefore + 1) << "the next one loads at once";
        // Time for the next one to load, or the following pass would skip an identifier and not
        // show it.
        stepSeconds(1.5F);
    }
    // With three identifiers the fourth pass wraps round to the first.
    EXPECT_EQ(shown, (std::vector<std::string>{"first", "second", "third", "first"}));
    EXPECT_TRUE(log::captured("HandleInterstitialOpened event received"));
}

TEST_F(MobAdsNetworkTest, AFailedOrUnfinishedInterstitialMakesTheNextShowLoadTheNextOne) {
    ads().setBehaviour(platform::SimulatedAdBehaviour::NoFill);
    startOnline(R"(, "InterstitialIds": ["first", "second"])");
    EXPECT_TRUE(log::captured("HandleInterstitialFailedToLoad event received with message: No fill."));
    EXPECT_TRUE(log::captured("HandleFailedToReceiveAd event received with message: No fill."));
    // The start-up load of "first" has failed, so there is nothing to show. The call moves on to
    // the next identifier and loads that one instead of trying "first" again.
    controller().ShowInterstitial();
    step();
    EXPECT_EQ(ads().fullScreenAd(), FullScreenAd::None);
    ASSERT_EQ(requestsOf(AdKind::Interstitial).size(), 2U);
    EXPECT_EQ(requestsOf(AdKind::Interstitial).back().unitId, "second");
    // Asked again while that one still loads: it is dropped and the next identifier loads.
    ads().setBehaviour(platform::SimulatedAdBehaviour::Fill);
    controller().ShowInterstitial();
    // The load of "second" was dropped, so with two identifiers the turn wraps to "first". This
    // one is filled, and the show after the wait finds it ready.
    stepSeconds(2.0F);
    ASSERT_EQ(requestsOf(AdKind::Interstitial).size(), 3U);
    EXPECT_EQ(requestsOf(AdKind::Interstitial).back().unitId, "first");
    controller().ShowInterstitial();
    step();
    EXPECT_EQ(ads().fullScreenAd(), FullScreenAd::Interstitial);
}

TEST_F(MobAdsNetworkTest, WithoutInterstitialIdsNothingIsLoadedOrShown) {
    // With an empty list there is no identifier to take a turn, so both the load at start-up and
    // the show must stop before indexing it. The banner does not depend on the list.
    startOnline(R"(, "InterstitialIds": [])");
    controller().ShowInterstitial();
    step(2);
    EXPECT_TRUE(requestsOf(AdKind::Interstitial).empty());
    EXPECT_EQ(requestsOf(AdKind::Banner).size(), 1U);
}

TEST_F(MobAdsNetworkTest, ShowingWhileOfflineShowsOnlyWhatHadLoaded) {
    startOnline();
    // Cut off only after the start-up ads have loaded, so one interstitial is in hand and can
    // still be shown.
    ads().setReachability(NetworkReachability::NotReachable);
    controller().ShowInterstitial();
    step();
    EXPECT_EQ(ads().fullScreenAd(), FullScreenAd::Interstitial);
    closeFullScreenAd();
    stepSeconds(2.0F);
    // Counted after the close and a pause, so the comparison below concerns only what the second
    // show does.
    const size_t loads = requestsOf(AdKind::Interstitial).size();
    controller().ShowInterstitial();
    step();
    EXPECT_EQ(ads().fullScreenAd(), FullScreenAd::None);
    EXPECT_EQ(requestsOf(AdKind::Interstitial).size(), loads) << "nothing is loaded offline";
}

TEST_F(MobAdsNetworkTest, AWatchedRewardedAdRunsSuccessAndANewOneLoadsWhenItCloses) {
    startOnline();
    int success = 0;
    int failure = 0;
    controller().ShowRewardedAd([&success] { ++success; }, [&failure] { ++failure; });
    step();
    EXPECT_EQ(ads().fullScreenAd(), FullScreenAd::Rewarded);
    EXPECT_TRUE(log::captured("RewardedAdOpening event received"));
    // Closing the ad counts as having watched it: success runs once and failure not at all. The
    // second rewarded request is the replacement for the one just used.
    closeFullScreenAd();
    EXPECT_EQ(success, 1);
    EXPECT_EQ(failure, 0);
    EXPECT_TRUE(log::captured("RewardedAdClosed event received"));
    EXPECT_EQ(requestsOf(AdKind::Rewarded).size(), 2U);
}

TEST_F(MobAdsNetworkTest, ARewardedAdThatIsNotReadyRunsFailAtOnceAndLoadsAnew) {
    ads().setBehaviour(platform::SimulatedAdBehaviour::NoFill);
    startOnline();
    EXPECT_TRUE(log::captured("RewardedAdFailedToLoad event received with message: No fill."));
    int success = 0;
    int failure = 0;
    controller().ShowRewardedAd([&success] { ++success; }, [&failure] { ++failure; });
    // Checked without a step, so the failure callback runs inside the call. The same call also
    // starts a new load, which makes two requests with the one from start-up.
    EXPECT_EQ(failure, 1);
    EXPECT_EQ(success, 0);
    EXPECT_TRUE(log::captured("Rewarded ad is not ready yet"));
    EXPECT_EQ(requestsOf(AdKind::Rewarded).size(), 2U);
    // Missing callbacks are skipped.
    controller().ShowRewardedAd(nullptr, nullptr);
    // Nothing is loaded here either, so the call takes the failure path and meets the null
    // callback there.
    step();
    EXPECT_EQ(ads().fullScreenAd(), FullScreenAd::None);
}

TEST_F(MobAdsNetworkTest, ShowingTheRewardedAdWithoutCallbacksNeedsItLoaded) {
    // Slow loading leaves the rewarded ad unfinished after start-up, so the first show has nothing
    // to display. After 11 s more the load is done and the same call succeeds.
    ads().setBehaviour(platform::SimulatedAdBehaviour::Slow);
    startOnline();
    controller().ShowRewardedAd();
    EXPECT_TRUE(log::captured("Rewarded ad is not ready yet"));
    stepSeconds(11.0F);
    controller().ShowRewardedAd();
    step();
    EXPECT_EQ(ads().fullScreenAd(), FullScreenAd::Rewarded);
}

TEST_F(MobAdsNetworkTest, AFullScreenAdHoldsTheGameUntilItIsClosed) {
    startOnline();
    const double before = world().time().time;
    controller().ShowInterstitial();
    step();
    stepSeconds(1.0F);
    // Exact equality is right for this double: while the ad is up, no time at all is added.
    EXPECT_EQ(world().time().time, before) << "the game stands still under the ad";
    closeFullScreenAd();
    // Sixty frames make about one second of game time; 0.9 leaves a margin for the frames around
    // the close.
    step(60);
    EXPECT_GT(world().time().time, before + 0.9);
}

}  // namespace
}  // namespace sprout::test
