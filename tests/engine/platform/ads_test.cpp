// The simulated ad service and the store-page opener: what a real service would do, and what never
// gets through (a link from data, a request not marked for children, an event for a dropped ad).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/link_opener.h"
#include "engine/platform/simulated_ad_service.h"

namespace sprout::platform {
namespace {

// A name is refused for an empty part, a part that starts with a digit, a character outside the
// package-name set, or too great a length. A single part without dots is accepted.
TEST(LinkOpenerTest, OnlyWellFormedPackageNamesOpenAStorePage) {
    struct Case {
        std::string name;
        bool opens;
    };
    // The refused rows include shell text, a full address and an added query parameter, so that
    // text cannot ride along into the address that is opened.
    const std::vector<Case> cases = {
        {"com.sproutstreet.game", true},
        {"com.kids_app.v2", true},
        {"game", true},
        {"", false},
        {"com..game", false},
        {".com.game", false},
        {"com.game.", false},
        {"1com.game", false},
        {"com.2game", false},
        {"com.game; rm -rf ~", false},
        {"https://example.com/page", false},
        {"com.game&id=other", false},
        {"com.ga me", false},
        {std::string(256, 'a'), false},
    };
    for (const Case& each : cases) {
        // RecordOnly notes the address in opened(). A new opener for each case keeps the count to
        // that case's own call.
        LinkOpener links(LinkOpener::Mode::RecordOnly);
        EXPECT_EQ(links.openStorePage(each.name), each.opens) << each.name;
        // A refused name must leave no record either, so the return value and the list agree.
        EXPECT_EQ(links.opened().size(), each.opens ? 1U : 0U) << each.name;
        if (each.opens) {
            EXPECT_EQ(links.opened().front(), storePageAddress(each.name));
        }
    }
}

// The test sets neither the children's mark nor the rating, so both must come from the builder
// itself.
TEST(AdRequestTest, EveryRequestIsForChildrenAtTheMostRestrictedRating) {
    const AdRequest request = AdRequestBuilder().addKeyword("game").addExtra("npa", "1").build();
    EXPECT_TRUE(request.childDirected);
    EXPECT_EQ(request.maxContentRating, kMostRestrictedContentRating);
    EXPECT_TRUE(request.hasKeyword("game"));
    EXPECT_EQ(request.extra("npa"), "1");
    EXPECT_EQ(request.extra("other"), "");
}

// Steps a service frame by frame at 60 frames a second, as the frame loop does.
void run(SimulatedAdService& service, float seconds) {
    // The last step may run past the asked time by up to a frame, so callers keep a margin around
    // a due moment: 1.1 s for a load that is still pending at 0.9 s.
    for (float elapsed = 0.0F; elapsed < seconds; elapsed += 1.0F / 60.0F) service.update(1.0F / 60.0F);
}

// What one load reported: how often it succeeded, and the error codes in the order they came.
struct LoadOutcome {
    int loaded = 0;
    std::vector<int> failures;
};

// Loads one interstitial and counts its reports. The ad is dropped on return, and a dropped ad
// gets no event, so the handlers' references to the local outcome are not used later.
LoadOutcome loadInterstitial(SimulatedAdService& service, float seconds) {
    LoadOutcome outcome;
    auto ad = service.createInterstitial(kTestInterstitialUnitId);
    // The handlers are added before load so that no report can be missed.
    ad->onAdLoaded.add([&outcome] { ++outcome.loaded; });
    ad->onAdFailedToLoad.add([&outcome](const AdError& error) { outcome.failures.push_back(error.code); });
    ad->load(AdRequestBuilder().build());
    run(service, seconds);
    return outcome;
}

// The behaviour called "slow" has two rows: after 1.1 s it has neither loaded nor failed, and
// after 8.1 s it has loaded. Silence is thus told apart from a failure.
TEST(SimulatedAdServiceTest, EachBehaviourAnswersALoadAsARealServiceWould) {
    struct Case {
        const char* flag;
        float seconds;
        int loaded;
        std::vector<int> failures;
    };
    const std::vector<Case> cases = {
        {"fill", 1.1F, 1, {}},
        {"nofill", 1.1F, 0, {kAdErrorNoFill}},
        {"offline", 1.1F, 0, {kAdErrorNetwork}},
        {"slow", 1.1F, 0, {}},
        {"slow", 8.1F, 1, {}},
    };
    for (const Case& each : cases) {
        SimulatedAdBehaviour behaviour{};
        // Stops the test here on an unknown flag, since the service would otherwise run with a
        // default behaviour and the later checks would mislead.
        ASSERT_TRUE(parseSimulatedAdBehaviour(each.flag, behaviour)) << each.flag;
        SimulatedAdService service(behaviour);
        const LoadOutcome outcome = loadInterstitial(service, each.seconds);
        EXPECT_EQ(outcome.loaded, each.loaded) << each.flag << " after " << each.seconds << " s";
        EXPECT_EQ(outcome.failures, each.failures) << each.flag << " after " << each.seconds << " s";
        ASSERT_EQ(service.requests().size(), 1U);
        EXPECT_TRUE(service.requests().front().request.childDirected);
    }
    // A word that is no known flag is refused with false.
    SimulatedAdBehaviour behaviour{};
    EXPECT_FALSE(parseSimulatedAdBehaviour("always", behaviour));
}

// Three seconds offline complete nothing. Once the network is back, 0.4 s is still too early and
// 0.6 s in total is enough, so the offline time does not count towards the wait.
TEST(SimulatedAdServiceTest, InitialisationCompletesOnlyOnceOnlineAndOnlyFromUpdate) {
    SimulatedAdService service(SimulatedAdBehaviour::Offline);
    int completed = 0;
    service.initialize([&completed] { ++completed; });
    run(service, 3.0F);
    EXPECT_EQ(completed, 0);
    service.setReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    run(service, 0.4F);
    EXPECT_EQ(completed, 0);
    run(service, 0.2F);
    EXPECT_EQ(completed, 1);
    service.initialize([&completed] { ++completed; });
    EXPECT_EQ(completed, 1) << "completion is delivered from update, never inside the call";
    // An update of zero seconds is enough here: the second call has no wait left and needs only a
    // delivery.
    service.update(0.0F);
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(service.initializeCalls(), 2);
}

// The ad is dropped 0.9 s into its load. Other tests here find a load finished by 1.1 s, so the
// further second would have brought the event to a living ad.
TEST(SimulatedAdServiceTest, ADroppedAdGetsNoEventEvenOneAlreadyDue) {
    SimulatedAdService service;
    int events = 0;
    auto ad = service.createRewardedAd(kTestRewardedUnitId);
    ad->onAdLoaded.add([&events] { ++events; });
    ad->load(AdRequestBuilder().build());
    run(service, 0.9F);
    ad.reset();
    run(service, 1.0F);
    EXPECT_EQ(events, 0);
}

TEST(SimulatedAdServiceTest, FullScreenAdsCoverTheAppUntilTheirCloseButtonIsPressed) {
    SimulatedAdService service;
    // Pausing is a setting of the service, and the two isAppPaused checks below rely on it being
    // on.
    service.setAppPausedWhileFullScreen(true);
    std::vector<std::string> events;
    auto ad = service.createInterstitial(kTestInterstitialUnitId);
    ad->onAdOpening.add([&events] { events.emplace_back("opening"); });
    ad->onAdClosed.add([&events] { events.emplace_back("closed"); });
    ad->load(AdRequestBuilder().build());
    run(service, 1.1F);
    ASSERT_TRUE(ad->isLoaded());
    ad->show();
    // Passes no time and only lets the service carry out the show.
    service.update(0.0F);
    EXPECT_EQ(service.fullScreenAd(), FullScreenAd::Interstitial);
    EXPECT_TRUE(service.isAppPaused());
    EXPECT_FALSE(ad->isLoaded()) << "an interstitial is shown once";

    const Vec2 screen{1920, 1080};
    EXPECT_TRUE(service.handlePointer(true, false, {960, 540}, screen)) << "the ad takes every touch";
    // Closing is refused right after opening and allowed after the two seconds run below.
    EXPECT_FALSE(service.close()) << "no close button before its time";
    run(service, 2.0F);
    ASSERT_TRUE(service.canClose());
    render::DrawList drawn;
    service.appendDrawCommands(drawn, screen);
    EXPECT_FALSE(drawn.empty());
    // The close button sits in the top right corner.
    service.handlePointer(true, false, {1920 - 0.8F * 108, 0.8F * 108}, screen);
    // A press and a release on the same spot make the click. On a screen 1080 high the spot is 0.8
    // * 108 = 86.4 pixels in from the top and right edges, at about (1833.6, 86.4).
    service.handlePointer(false, true, {1920 - 0.8F * 108, 0.8F * 108}, screen);
    // No time passes in these updates, so the closing comes from the click and not from a timer.
    service.update(0.0F);
    service.update(0.0F);
    EXPECT_EQ(service.fullScreenAd(), FullScreenAd::None);
    EXPECT_FALSE(service.isAppPaused());
    EXPECT_EQ(events, (std::vector<std::string>{"opening", "closed"}));
}

// Covers two paths in one event list: a show without a load fails, then a loaded video runs to its
// end and reports the reward before the close.
TEST(SimulatedAdServiceTest, ARewardedAdRewardsAWatchedVideoAndFailsToShowWhenNotLoaded) {
    SimulatedAdService service;
    std::vector<std::string> events;
    auto ad = service.createRewardedAd(kTestRewardedUnitId);
    ad->onAdFailedToShow.add([&events](const AdError&) { events.emplace_back("failed to show"); });
    ad->onUserEarnedReward.add([&events](const AdReward&) { events.emplace_back("reward"); });
    ad->onAdClosed.add([&events] { events.emplace_back("closed"); });
    ad->show();
    // Delivers the failed show before the load begins, which keeps the two paths apart.
    service.update(0.0F);
    ad->load(AdRequestBuilder().build());
    run(service, 1.1F);
    // Lets the ad end without a touch, so running past its length is all the test needs.
    service.setClosesByItself(true);
    ad->show();
    run(service, 5.1F);
    EXPECT_EQ(events, (std::vector<std::string>{"failed to show", "reward", "closed"}));
}

// Loading is enough to show the banner, with no call to show. Hiding, showing and dropping it take
// effect at once, without an update in between.
TEST(SimulatedAdServiceTest, ABannerShowsOnceLoadedAndHidesWhenAsked) {
    SimulatedAdService service;
    auto banner = service.createBanner(kTestBannerUnitId, AdSize::SmartBanner, AdPosition::Top);
    banner->load(AdRequestBuilder().build());
    EXPECT_FALSE(service.isBannerVisible());
    run(service, 1.1F);
    EXPECT_TRUE(service.isBannerVisible());
    banner->hide();
    EXPECT_FALSE(service.isBannerVisible());
    banner->show();
    EXPECT_TRUE(service.isBannerVisible());
    banner.reset();
    EXPECT_FALSE(service.isBannerVisible());
}

}  // namespace
}  // namespace sprout::platform
