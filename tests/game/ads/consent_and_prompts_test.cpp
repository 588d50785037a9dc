// The consent question and its later changes, the first-run privacy notice, the rate prompt of the
// play scenes and the run's rewarded video.
#include <string>

#include "engine/ui/ui.h"
#include "game/ads/concent_and_policy.h"
#include "game/ads/consent_settings.h"
#include "game/ads/load_privacy_firsttime.h"
#include "game/core/camera_controller.h"
#include "game/core/game_manager.h"
#include "game/core/item_mover.h"
#include "game/shell/super_market_canvas_controller.h"
#include "tests/game/ads/ads_fixture.h"

namespace sprout::test {
namespace {

using platform::AdKind;

// The helpers look the scene's object up by name, so they work only after loadQuestion has run.
// Stored settings belong to the fixture and not to the scene, which lets a test destroy the object
// and load it again with the earlier answer still in place.
class ConsentTest : public AdsFixture {
  protected:
    // The data leaves Question active and Privacy inactive, so a question that is down after the
    // step was taken down by the component because of a stored answer, not by the scene.
    void loadQuestion() {
        loadScene(R"({"objects": [
            {"name": "Consent", "components": [{"type": "ConcentAndPolicy", "consentPanel": "Consent/Question",
                                                "privacyPanel": "Consent/Privacy"}],
             "children": [{"name": "Question"}, {"name": "Privacy", "active": false}]}]})");
        step();
    }
    // Looked up anew on each call and dereferenced without a check: call it only while a loaded
    // "Consent" object is alive.
    game::ConcentAndPolicy& question() { return *find("Consent")->getComponent<game::ConcentAndPolicy>(); }
    bool questionShown() { return isShown("Consent", "Question"); }
};

TEST_F(ConsentTest, AFreshInstallAsksAndAnAcceptPassesThroughTheGate) {
    loadQuestion();
    EXPECT_TRUE(questionShown());
    question().Accept();
    // The accept is only a request at this point. The step gives the gate its frame, and the two
    // checks after it show that nothing is stored and the question stays up while the gate waits.
    step();
    EXPECT_FALSE(settings().hasKey("ConsentSet")) << "one tap never consents";
    EXPECT_TRUE(questionShown());
    answerGate(true);
    // The fallback -1 is neither answer, so a missing key cannot pass for a stored 0 (declined) or
    // 1 (accepted).
    EXPECT_EQ(settings().getInt("ConsentSet", -1), 1);
    EXPECT_FALSE(questionShown());
}

TEST_F(ConsentTest, AFailedGateLeavesTheQuestionUnanswered) {
    loadQuestion();
    question().Accept();
    step();
    answerGate(false);
    // The key must be absent, not 0: a stored 0 is a real decline and would keep the question from
    // being asked at the next start.
    EXPECT_FALSE(settings().hasKey("ConsentSet"));
    EXPECT_TRUE(questionShown());
    EXPECT_EQ(game::storedConsent(world()), game::ConsentAnswer::NotAsked);
}

TEST_F(ConsentTest, DeclineNeedsNoGateAndTheQuestionNeverComesBack) {
    loadQuestion();
    question().Decline();
    // No step lies between the decline and these checks, so the answer is stored and the panel
    // closed within the call itself.
    EXPECT_EQ(game::ParentalGate::current(), nullptr);
    EXPECT_EQ(settings().getInt("ConsentSet", -1), 0);
    EXPECT_FALSE(questionShown());
    // The step after the destroy clears the old object away before the second load, so the later
    // lookups by name reach the new one. The stored 0 outlives it and keeps the new question down.
    world().destroy(*find("Consent"));
    step();
    loadQuestion();
    EXPECT_FALSE(questionShown());
}

TEST_F(ConsentTest, ThePrivacyTextOpensAndCloses) {
    loadQuestion();
    question().ShowPrivacy();
    EXPECT_TRUE(isShown("Consent", "Privacy"));
    question().PrivacyOkay();
    EXPECT_FALSE(isShown("Consent", "Privacy"));
}

TEST_F(ConsentTest, AnAcceptReachesTheNextRequestAndAWithdrawalTheOneAfter) {
    startOnline();
    loadQuestion();
    question().Accept();
    step();
    answerGate(true);
    // The interstitial shown here was requested at start-up, before the accept. Closing it loads
    // the next one, and that newest request is the one read below, the first interstitial built
    // after the answer was stored.
    controller().ShowInterstitial();
    closeFullScreenAd();
    EXPECT_EQ(requestsOf(AdKind::Interstitial).back().request.extra("npa"), "");
    // The service was initialised while no answer was stored, so it was given no flag at all,
    // which differs from a flag of false.
    EXPECT_EQ(ads().mediationConsent(), std::nullopt) << "the flag waits for the next initialisation";

    bool stored = false;
    // The return value says whether a gate could be opened; the outcome comes later through the
    // callback. The second call finds the first gate still pending and is refused, and it also
    // shows that the callback may be left out.
    ASSERT_TRUE(game::withdrawConsent(world(), [&stored](bool done) { stored = done; }));
    EXPECT_FALSE(game::withdrawConsent(world())) << "one gate at a time";
    step();
    answerGate(true);
    EXPECT_TRUE(stored);
    EXPECT_EQ(game::storedConsent(world()), game::ConsentAnswer::Declined);
    // Leaves time for the interstitial requested at the last close to load. Without a loaded one,
    // the next show would start a load and there would be no ad to close.
    stepSeconds(1.5F);
    controller().ShowInterstitial();
    closeFullScreenAd();
    EXPECT_EQ(requestsOf(AdKind::Interstitial).back().request.extra("npa"), "1");
}

// Rows with the gate cover both answers and a wrong count, which stores nothing. Rows without it
// store the answer directly, so answerRightly has no effect there.
TEST_F(ConsentTest, ChangesFromTheSettingsPanelStandBehindTheGateUnlessItIsOff) {
    struct Case {
        bool personalised;
        bool gate;
        bool answerRightly;
        game::ConsentAnswer expected;
    };
    const Case cases[] = {
        {true, true, true, game::ConsentAnswer::Accepted},
        {true, true, false, game::ConsentAnswer::NotAsked},
        {false, true, true, game::ConsentAnswer::Declined},
        {true, false, false, game::ConsentAnswer::Accepted},
        {false, false, false, game::ConsentAnswer::Declined},
    };
    for (const Case& each : cases) {
        // Each row starts as not asked. Otherwise the second row, which expects NotAsked after a
        // failed gate, would read the 1 stored by the first.
        settings().deleteKey("ConsentSet");
        int calls = 0;
        ASSERT_TRUE(game::changeConsent(
            world(), each.personalised, [&calls](bool) { ++calls; }, each.gate));
        step();
        if (each.gate) answerGate(each.answerRightly);
        EXPECT_EQ(game::storedConsent(world()), each.expected)
            << each.personalised << " gate " << each.gate << " rightly " << each.answerRightly;
        // The callback runs once whether the gate was passed, failed or left out, so a caller can
        // rely on it to end its wait.
        EXPECT_EQ(calls, 1);
    }
}

// Here the panels and button bindings come from the template's own data, where the privacy panel
// is called "Privacy Text" and not "Privacy" as in the hand-written scene.
TEST_F(ConsentTest, TheQuestionTemplatesButtonsReachTheirOperations) {
    loadScene(R"({"objects": [{"name": "Consent", "template": "ads/consent_question"}]})");
    step();
    ASSERT_TRUE(isShown("Consent", "Question"));
    // A failed ASSERT inside the lambda ends only the lambda, not the test, so the later clicks
    // still run.
    const auto click = [this](const std::string& path) {
        GameObject* button = find(path);
        ASSERT_NE(button, nullptr);
        button->getComponent<Button>()->click();
        step();
    };
    click("Consent/Question/Card/Privacy");
    EXPECT_TRUE(isShown("Consent", "Privacy Text"));
    click("Consent/Privacy Text/Card/Okay");
    EXPECT_FALSE(isShown("Consent", "Privacy Text"));
    click("Consent/Question/Card/Accept");
    EXPECT_NE(game::ParentalGate::current(), nullptr);
    // The accept has left a gate waiting. Cancelling it stores nothing and keeps the question up,
    // so its Decline button can still be used.
    game::ParentalGate::current()->cancel();
    step();
    click("Consent/Question/Card/Decline");
    EXPECT_EQ(game::storedConsent(world()), game::ConsentAnswer::Declined);
    EXPECT_FALSE(isShown("Consent", "Question"));
}

class PrivacyNoticeTest : public AdsFixture {
  protected:
    // The notice is inactive in the data, so seeing it after the step means that the component
    // opened it.
    void loadNotice() {
        loadScene(R"({"objects": [
            {"name": "Privacy", "components": [{"type": "load_privacy_firsttime", "loadpolicyfirst": "Privacy/Notice"}],
             "children": [{"name": "Notice", "active": false}]}]})");
        step();
    }
};

TEST_F(PrivacyNoticeTest, ShowsUntilAcceptedAndThenAsksForInitialisationAtEveryStart) {
    // Slow answers leave room for the notice's initialise call to join the controller's own; the 5
    // s further down let the completions arrive.
    ads().setBehaviour(platform::SimulatedAdBehaviour::Slow);
    loadController();
    step();
    EXPECT_EQ(ads().initializeCalls(), 1);
    loadNotice();
    EXPECT_TRUE(isShown("Privacy", "Notice"));
    EXPECT_EQ(ads().initializeCalls(), 1) << "not accepted: only the controller's own start";
    world().destroy(*find("Privacy"));
    step();
    // Stands for an accepted notice. The key is written between two loads because the component is
    // tested on what it finds at its start.
    settings().setInt("first_term_policy", 1);
    loadNotice();
    EXPECT_FALSE(isShown("Privacy", "Notice"));
    EXPECT_EQ(ads().initializeCalls(), 2);
    stepSeconds(5.0F);
    EXPECT_TRUE(controller().initialized);
    EXPECT_EQ(requestsOf(AdKind::Banner).size(), 1U) << "a second completion sets nothing up twice";
}

class RatePromptTest : public AdsFixture {
  protected:
    // The game manager and the pause flag are static and outlive the world, so they are put back
    // before each test and again after it. Otherwise a test that ends with the prompt up would
    // hand a paused state to the next.
    RatePromptTest() {
        game::GameManager::Instance().resetForTests();
        game::super_market_canvas_controller::check_pause_is_true = false;
    }
    ~RatePromptTest() override {
        game::super_market_canvas_controller::check_pause_is_true = false;
        game::GameManager::Instance().resetForTests();
    }

    // One start of a play scene holding the prompt.
    void startPlayScene() {
        // Only the prompt object is replaced; the count of starts must live outside it, or the
        // third start would never be recognised.
        if (GameObject* previous = world().findObject("Prompt")) world().destroy(*previous);
        step();
        loadScene(R"({"objects": [
            {"name": "Prompt", "components": [{"type": "show_privacy_popup", "btnsetting": "Prompt/Settings",
              "fadeeffct": "Prompt/Fade", "charaterbtn": "Prompt/Characters", "rateuspopup": "Prompt/Popup"}],
             "children": [{"name": "Settings"}, {"name": "Fade", "active": false}, {"name": "Characters"},
                          {"name": "Popup", "active": false}]}]})");
        step();
    }
    game::show_privacy_popup& prompt() { return *find("Prompt")->getComponent<game::show_privacy_popup>(); }
    bool shown(const std::string& part) { return isShown("Prompt", part); }
    // True only when all five signs of a pause are set together. A false answer says just that at
    // least one is clear, so the tests of a full release name the flags one by one.
    bool held() {
        return game::CameraController::stop && game::ItemMover::stop && game::GameManager::Instance().ForUI &&
               game::super_market_canvas_controller::check_pause_is_true && world().time().timeScale == 0.0F;
    }
};

TEST_F(RatePromptTest, EveryThirdStartPausesTheScene2sLaterAndClosingResumesIt) {
    for (int start = 1; start <= 6; ++start) {
        startPlayScene();
        // The waits straddle the 2 s delay: nothing at 1.9 s, and at 2.1 s the popup on starts 3
        // and 6 only.
        stepSeconds(1.9F);
        EXPECT_FALSE(shown("Popup")) << "start " << start;
        stepSeconds(0.2F);
        const bool third = start % 3 == 0;
        EXPECT_EQ(shown("Popup"), third) << "start " << start;
        EXPECT_EQ(held(), third) << "start " << start;
        if (!third) continue;
        EXPECT_TRUE(shown("Fade"));
        EXPECT_FALSE(shown("Settings"));
        EXPECT_FALSE(shown("Characters"));
        prompt().onclickexitrate();
        EXPECT_FALSE(shown("Popup"));
        EXPECT_FALSE(shown("Fade"));
        EXPECT_TRUE(shown("Settings"));
        EXPECT_TRUE(shown("Characters"));
        // The flags are joined with "or", so the check passes only if every one of them is clear.
        EXPECT_FALSE(game::CameraController::stop || game::ItemMover::stop ||
                     game::GameManager::Instance().ForUI ||
                     game::super_market_canvas_controller::check_pause_is_true);
        EXPECT_EQ(world().time().timeScale, 1.0F);
    }
    EXPECT_TRUE(links().opened().empty());
}

TEST_F(RatePromptTest, RatingResumesTheSceneAndOpensTheStorePageBehindTheGate) {
    startOnline();
    // These starts follow each other without the 2 s wait, so the first two prompts are gone
    // before their delay ends. Starts are counted, not delays that ran out.
    for (int start = 0; start < 3; ++start) startPlayScene();
    stepSeconds(2.1F);
    ASSERT_TRUE(held());
    prompt().showrate();
    // The scene resumes as soon as the button is used, before the gate is answered; only the store
    // page waits for the grown-up.
    EXPECT_FALSE(held());
    EXPECT_FALSE(shown("Popup"));
    step();
    answerGate(true);
    ASSERT_EQ(links().opened().size(), 1U);
    EXPECT_EQ(links().opened().front(), platform::storePageAddress("com.sproutstreet.game"));
}

TEST_F(RatePromptTest, LeavingTheSceneWithThePromptUpGivesTheFlagsBack) {
    for (int start = 0; start < 3; ++start) startPlayScene();
    stepSeconds(2.1F);
    ASSERT_TRUE(held());
    // The flags are static and would stay set after the object is gone, so the prompt has to
    // release them as it is destroyed, without its exit button being used.
    world().destroy(*find("Prompt"));
    step();
    EXPECT_FALSE(game::CameraController::stop || game::ItemMover::stop ||
                 game::GameManager::Instance().ForUI ||
                 game::super_market_canvas_controller::check_pause_is_true);
    EXPECT_EQ(world().time().timeScale, 1.0F);
}

class RewardedVideoTest : public AdsFixture {
  protected:
    // The name is a parameter because two videos can be alive at once and are looked up by name.
    // The scene text goes into activeScene, which selects the kind logged with the reward.
    void loadVideo(const std::string& name, const std::string& scene = "MainMenu") {
        loadScene(R"({"objects": [{"name": ")" + name + R"(", "components": [
            {"type": "RewardedVideo", "activeScene": ")" +
                  scene + R"("}]}]})");
    }
};

TEST_F(RewardedVideoTest, OnlyTheFirstStartOfTheRunRequestsItsAdOneSecondLater) {
    loadVideo("First");
    step();
    stepSeconds(0.9F);
    EXPECT_TRUE(requestsOf(AdKind::Rewarded).empty());
    // Second starts at 0.9 s, so the request seen at 1.2 s can only be First's. Second's own
    // second would be over at about 1.9 s, well inside the final 3 s wait, and the count still
    // stays at one.
    loadVideo("Second");
    stepSeconds(0.3F);
    ASSERT_EQ(requestsOf(AdKind::Rewarded).size(), 1U);
    EXPECT_EQ(requestsOf(AdKind::Rewarded).front().unitId, platform::kTestRewardedUnitId);
    EXPECT_EQ(requestsOf(AdKind::Rewarded).front().request.extra("npa"), "1")
        << "no stored yes: not personalised here either";
    EXPECT_TRUE(requestsOf(AdKind::Rewarded).front().request.childDirected);
    stepSeconds(3.0F);
    EXPECT_EQ(requestsOf(AdKind::Rewarded).size(), 1U);
}

TEST_F(RewardedVideoTest, ARequestLostWithItsSceneIsMadeByTheNextStart) {
    loadVideo("First");
    stepSeconds(0.5F);
    // First dies at 0.5 s, halfway through its delay. The run's single request is therefore used
    // up when it is made and not when a video starts, or Next would stay silent.
    world().destroy(*find("First"));
    stepSeconds(1.0F);
    EXPECT_TRUE(requestsOf(AdKind::Rewarded).empty());
    loadVideo("Next");
    stepSeconds(1.2F);
    EXPECT_EQ(requestsOf(AdKind::Rewarded).size(), 1U);
}

TEST_F(RewardedVideoTest, TheRewardIsLoggedForTheSceneKindAndTheAdIsWatchedOnce) {
    loadVideo("Video", "Gameplay");
    // Covers the 1 s delay before the request and the time the simulated ad takes to load.
    stepSeconds(2.5F);
    auto& video = *find("Video")->getComponent<game::RewardedVideo>();
    video.ShowRewardedAd();
    step();
    closeFullScreenAd();
    EXPECT_TRUE(log::captured("RewardedAdOpening event received"));
    EXPECT_TRUE(log::captured("onSuccess: GP"));
    EXPECT_TRUE(log::captured("RewardedAdClosed event received"));
    // Emptied so that the "not ready" line must come from the second show. The request count of
    // one shows that closing the ad loads no successor here, unlike the controller's rewarded ad.
    log::clearCapture();
    video.ShowRewardedAd();
    EXPECT_TRUE(log::captured("Rewarded ad is not ready yet"));
    EXPECT_EQ(requestsOf(AdKind::Rewarded).size(), 1U);
}

TEST_F(RewardedVideoTest, AFailedLoadIsOnlyLogged) {
    // Set before the video is loaded, so that its only request already meets the missing fill.
    ads().setBehaviour(platform::SimulatedAdBehaviour::NoFill);
    loadVideo("Video");
    stepSeconds(2.5F);
    EXPECT_TRUE(log::captured("RewardedAdFailedToLoad event received with message: No fill."));
    find("Video")->getComponent<game::RewardedVideo>()->ShowRewardedAd();
    EXPECT_TRUE(log::captured("Rewarded ad is not ready yet"));
}

}  // namespace
}  // namespace sprout::test
