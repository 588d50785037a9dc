// A child's road through the shell, scene by scene: the first screen, the menu, Play, the loading
// passes with and without an interstitial, the map with its popups and scrolling, and the places.
#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "game/core/camera_controller.h"
#include "game/core/game_manager.h"
#include "game/core/item_mover.h"
#include "game/shell/main_menu_canvas_controller.h"
#include "game/shell/scene_preparation.h"
#include "game/shell/swip_controller.h"
#include "tests/game/shell/shell_fixture.h"

namespace sprout::test {
namespace {

// Follows a child from the first screen through the menu and the map to the places, checking which
// scene comes next, after how many frames, and with which captions, log lines and holds. LoadLevel
// and the buttons put the target's build list index into the static loadlevelindex, and the
// loading scene carries on to it. Tests that tap in the menu start with openMenu, since the first
// privacy notice must be accepted before. The statics are reset by the fixture around each test
// but live on across scenes opened within one, which the rate popup's count of visits depends on.
class SceneFlowTest : public ShellFixture {
  protected:
    GameObject* shownObject(const std::string& path) { return world().findObject(path); }
    // The menu as a child finds it once a grown-up has accepted the first-run privacy notice.
    void openMenu() {
        settingsOf(world())->setInt("ConsentSet", 0);  // the consent question was answered before
        open("main_menu");
        step();
        // A failed ASSERT in a helper leaves just the helper; the calling test still goes on, so
        // its later failures may stem from here.
        ASSERT_NE(shownObject("Canvas/First Privacy Notice"), nullptr) << "shown on the first run";
        tapButton("Canvas/First Privacy Notice/Panel/Okay");
        ASSERT_EQ(shownObject("Canvas/First Privacy Notice"), nullptr);
    }
};

TEST_F(SceneFlowTest, TheFirstScreenOpensTheMainMenuAfter250FramesWithTheAdsCaption) {
    open("first_screen");
    step();
    EXPECT_NE(shownObject("Canvas/Ads Caption"), nullptr);
    EXPECT_EQ(shownObject("Canvas/Loading Caption"), nullptr);
    // The added 1 is the step taken above to look at the captions. A timeout gives -1 + 1 = 0 and
    // fails the lower bound.
    const int frames = 1 + stepUntilSceneChanges(300);
    EXPECT_EQ(scene(), "main_menu");
    EXPECT_GE(frames, 250);
    EXPECT_LE(frames, 252);
    EXPECT_FALSE(world().time().screenSleepAllowed);
    EXPECT_FALSE(input().multiTouchEnabled());
    EXPECT_FALSE(log::captured("No internet connection"));
}

TEST_F(SceneFlowTest, WithoutANetworkTheFirstScreenShowsThePlainCaptionWarnsAndStillGoesOn) {
    // Must be set before the scene opens. It replaces the fixture's answer of true, and the
    // fixture's destructor removes the override again.
    platform::setNetworkReachableOverride(false);
    open("first_screen");
    step();
    EXPECT_NE(shownObject("Canvas/Loading Caption"), nullptr);
    EXPECT_EQ(shownObject("Canvas/Ads Caption"), nullptr);
    EXPECT_TRUE(log::captured(log::Level::Warning, "No internet connection"));
    EXPECT_GT(stepUntilSceneChanges(300), 0);
    EXPECT_EQ(scene(), "main_menu");
}

TEST_F(SceneFlowTest, PlayGoesToTheMapThroughALoadingPassWithoutAnInterstitial) {
    openMenu();
    tapButton("Canvas/Play");
    // Set by the tap, this static survives the scene change, so the loading pass can see it, skip
    // the interstitial and clear it.
    EXPECT_TRUE(game::loading_controller::stop_ads_at_play);
    EXPECT_FALSE(find("Canvas/Rate")->getComponent<Button>()->interactable)
        << "locked while Play is under way";
    const int wait = stepUntilSceneChanges(90);
    EXPECT_GE(wait, 59);
    EXPECT_LE(wait, 61);
    EXPECT_EQ(scene(), "loading");
    EXPECT_EQ(game::loading_controller::loadlevelindex, 3);
    step();
    EXPECT_NE(shownObject("Canvas/Loading Caption"), nullptr) << "the plain caption on the way to the map";
    EXPECT_EQ(shownObject("Canvas/Ads Caption"), nullptr);
    // The pass is counted whole: one frame stepped above for the captions plus 181 more make the
    // exact 182 expected.
    const int pass = 1 + stepUntilSceneChanges(200);
    EXPECT_EQ(scene(), "town_map");
    EXPECT_EQ(pass, 182);
    EXPECT_FALSE(log::captured("show interstitial ads"));
    EXPECT_FALSE(game::loading_controller::stop_ads_at_play) << "consumed by exactly one pass";
}

TEST_F(SceneFlowTest, ABuildingLeadsToItsPlaceWithOneInterstitialRequestAtFrame91) {
    open("town_map");
    step();
    // Drops what opening the map logged, so the lines found below come from the tap and the
    // loading pass.
    log::clearCapture();
    press(worldXY(*find("Map/Supermarket")));
    step();
    EXPECT_TRUE(log::captured("market"));
    ASSERT_EQ(scene(), "loading");
    // The building answered to the press itself: the scene has already changed while the finger is
    // still down, and it is lifted in the loading scene.
    release();
    int request_frame = -1;
    // Stepped by hand because the log has to be looked at after every frame to learn when the
    // request came. Frame 1 is the first step after the loading scene appeared.
    for (int frame = 1; frame <= 200 && scene() == "loading"; ++frame) {
        step();
        if (frame == 1) {
            EXPECT_NE(shownObject("Canvas/Ads Caption"), nullptr);
        }
        if (request_frame < 0 && log::captured("show interstitial ads")) request_frame = frame;
    }
    EXPECT_EQ(request_frame, 91);
    // Once logged, the line stays captured, so only the count can reveal a second request.
    EXPECT_EQ(log::capturedCount("show interstitial ads"), 1U);
    EXPECT_EQ(sceneIndex(), 4);
}

TEST_F(SceneFlowTest, ALoadingPassEndsInTheStoredSceneWithTimeRunningAndNothingHeld) {
    open("first_screen");
    step();
    // Plants holds such as an interrupted scene could leave behind: stopped time, the mini game
    // flag and held items. The pass has to finish in spite of the stopped time and clear all
    // three.
    world().time().timeScale = 0.0F;
    game::GameManager::Instance().ForMiniGame = true;
    game::ItemMover::stop = true;
    game::loading_controller::LoadLevel(world(), 7);
    step();
    ASSERT_EQ(scene(), "loading");
    // The bar counts frames, not scaled time; the interstitial halfway stands the game still a while.
    EXPECT_GT(stepUntilSceneChanges(400), 0);
    // The expected name is looked up by index, so the test keeps working if another scene takes
    // place 7.
    EXPECT_EQ(scene(), engine_.scenes().buildList()[7]);
    EXPECT_FLOAT_EQ(timeScale(), 1.0F);
    EXPECT_FALSE(game::GameManager::Instance().ForMiniGame);
    EXPECT_FALSE(game::ItemMover::stop);
}

TEST_F(SceneFlowTest, TheLoadingSceneReadiesTheNextScenesSpritesAndSoundsWithinItsPass) {
    Engine& engine = engine_;
    game::ScenePreparation preparation(engine, "town_map");
    EXPECT_GE(preparation.size(), 6U) << "the street, four buildings, the icons and the map tune";
    // Plays the part of the loading bar, handing prepareSome the frames left from 181 down. The
    // count drops once more after the call that finishes, so ending with 100 or more means at most
    // 81 calls, those for 181 to 101.
    int frames_left = 181;
    for (; frames_left >= 0 && !preparation.finished(); --frames_left) preparation.prepareSome(frames_left);
    EXPECT_TRUE(preparation.finished());
    // Asked for early, so that the bar's last hundred frames turn the rasters into textures a few at a
    // time and the scene's first frame finds them made.
    EXPECT_GE(frames_left, 100);
    // An unknown scene name gives an empty preparation instead of a failure.
    game::ScenePreparation missing(engine, "no_such_scene");
    EXPECT_EQ(missing.size(), 0U);
}

TEST_F(SceneFlowTest, EveryThirdVisitToTheMapOpensTheRatePopupWithTheMapHeld) {
    // Each open builds the map afresh, so the count of visits must outlive the scene. The popup is
    // expected to be absent on visits 1 and 2 and present on 3.
    for (int visit = 1; visit <= 3; ++visit) {
        open("town_map");
        step();
        const bool rate = shownObject("Canvas/Rate Popup") != nullptr;
        EXPECT_EQ(rate, visit == 3) << "visit " << visit;
    }
    EXPECT_TRUE(game::level_selection_canvas::pause);
    EXPECT_FLOAT_EQ(timeScale(), 0.0F);
    // Remembered before the drag, so that the comparison does not depend on where the map starts.
    const float x = find("Map")->transform().worldPosition().x;
    press({0, 0});
    step();
    moveTo({-3, 0});
    step();
    release();
    step();
    EXPECT_FLOAT_EQ(find("Map")->transform().worldPosition().x, x) << "no scrolling under the popup";
    EXPECT_NE(scene(), "loading") << "no building answers under the popup";
    tapButton("Canvas/Rate Popup/Later");
    EXPECT_FALSE(game::level_selection_canvas::pause);
    EXPECT_FLOAT_EQ(timeScale(), 1.0F);
    EXPECT_FALSE(game::GameManager::Instance().ForUI);
}

TEST_F(SceneFlowTest, TheMapScrollsByFixedStepsWithinItsBoundsAndBack) {
    open("town_map");
    step();
    // A finger on the sky, clear of the buildings, moving left every frame.
    press({6, 4});
    step();
    // The finger travels just 3 units in 60 moves, yet the map must move at least 12: each frame
    // with movement scrolls by a fixed step, whatever the finger's distance. At 0.3 a step, 40
    // moves cover 12 units and the other 20 press against the bound.
    for (int i = 1; i <= 60; ++i) {
        moveTo({6.0F - 0.05F * static_cast<float>(i), 4});
        step();
    }
    const float left = find("Map")->transform().worldPosition().x;
    EXPECT_LE(left, -12.0F);
    EXPECT_GE(left, -12.31F) << "one step past the bound at most";
    EXPECT_TRUE(log::captured("enable"));
    release();
    step();
    EXPECT_TRUE(log::captured("disable"));
    EXPECT_TRUE(log::captured("disable "));
    press({0, 4});
    step();
    // Ten moves to the right give 10 x 0.3 = 3.0 units, although the finger itself covers only
    // 0.5.
    for (int i = 1; i <= 10; ++i) {
        moveTo({0.05F * static_cast<float>(i), 4});
        step();
    }
    EXPECT_NEAR(find("Map")->transform().worldPosition().x, left + 3.0F, 1e-3F)
        << "dragging right brings it back";
    // Differs from the text checked after the left drag only in its trailing space, so the space
    // must stay.
    EXPECT_TRUE(log::captured("enable "));
}

TEST_F(SceneFlowTest, TheMapsSettingsPopupHoldsTheMapAndItsHomeGoesToTheMenu) {
    open("town_map");
    step();
    tapButton("Canvas/Settings");
    EXPECT_TRUE(game::level_selection_canvas::pause);
    EXPECT_TRUE(game::CameraController::stop);
    EXPECT_FLOAT_EQ(timeScale(), 0.0F);
    tapButton("Canvas/Settings Popup/Home");
    // Home gives the map and the time back before the scene changes, so the hold does not travel
    // into the loading scene.
    EXPECT_FALSE(game::level_selection_canvas::pause);
    EXPECT_FLOAT_EQ(timeScale(), 1.0F);
    EXPECT_GT(stepUntilSceneChanges(20), 0);
    EXPECT_EQ(game::loading_controller::loadlevelindex, 2);
    // The first wait ended in the loading scene; this one covers its pass of about 182 frames.
    EXPECT_GT(stepUntilSceneChanges(200), 0);
    EXPECT_EQ(scene(), "main_menu");
}

TEST_F(SceneFlowTest, TheBackKeyInTheMenuAsksBeforeLeavingUnlessAPopupIsOpen) {
    openMenu();
    tapButton("Canvas/Settings");
    backKey();
    EXPECT_EQ(shownObject("Canvas/Exit Popup"), nullptr) << "ignored with the settings popup open";
    tapButton("Canvas/Settings Popup/Close");
    backKey();
    EXPECT_NE(shownObject("Canvas/Exit Popup"), nullptr);
    EXPECT_EQ(shownObject("Canvas/Play"), nullptr);
    // With the exit popup already open, another press must neither close it nor count as the
    // answer to leave.
    backKey();
    EXPECT_NE(shownObject("Canvas/Exit Popup"), nullptr);
    tapButton("Canvas/Exit Popup/Stay");
    EXPECT_NE(shownObject("Canvas/Play"), nullptr);
    backKey();
    tapButton("Canvas/Exit Popup/Leave");
    // Leaving only raises the engine's quit request, which lets the test go on and read it.
    EXPECT_TRUE(engine_.quitRequested());
}

TEST_F(SceneFlowTest, TheMenuIntroSlidesTheTitleThePumpkinAndTheButtonsIn) {
    open("main_menu");
    // Long enough for the slides to end; the checks look at the resting places, not at the way
    // there.
    stepSeconds(2.5F);
    EXPECT_NEAR(find("Title")->transform().worldPosition().x, -4.21F, 1e-3F);
    expectNear(find("Pumpkin")->transform().worldPosition(), {-4.759612F, -2.35F, 0.0F});
    // The buttons are measured in canvas units by their anchored position, the title and pumpkin
    // in world units, hence the wider tolerance here.
    const Vec2 play = find("Canvas/Play")->getComponent<RectTransform>()->anchoredPosition;
    EXPECT_NEAR(play.x, -11.0F, 1e-2F);
    EXPECT_NEAR(play.y, -119.0F, 1e-2F);
    const Vec2 setting = find("Canvas/Settings")->getComponent<RectTransform>()->anchoredPosition;
    EXPECT_NEAR(setting.x, 563.0F, 1e-2F);
    EXPECT_NEAR(setting.y, 290.4F, 1e-2F);
}

TEST_F(SceneFlowTest, ThePrivacyNoticeStartsTheAdsAndIsRememberedOnlyTheFirstTime) {
    openMenu();
    EXPECT_EQ(settingsOf(world())->getInt("first_term_policy"), 1);
    // Opens a different object from the first-run notice: this one can be called up again at will,
    // and its Okay button sits directly beneath it.
    tapButton("Canvas/Privacy");
    EXPECT_NE(shownObject("Canvas/Privacy Notice"), nullptr);
    tapButton("Canvas/Privacy Notice/Okay");
    EXPECT_EQ(shownObject("Canvas/Privacy Notice"), nullptr);
    EXPECT_NE(shownObject("Canvas/Play"), nullptr);
    // Opening the menu anew rereads the stored acceptance, so the notice must stay away without
    // any help from openMenu.
    open("main_menu");
    step();
    EXPECT_EQ(shownObject("Canvas/First Privacy Notice"), nullptr) << "accepted once, never asked again";
}

TEST_F(SceneFlowTest, TheCurtainOfAnEndedSceneIsNeverReachedAndScenesChangeWithoutOne) {
    open("playground");
    step();
    EXPECT_NE(game::SplashController::instance, nullptr);
    open("town_map");
    step();
    // The map has no curtain of its own, so the static must have been cleared when the playground
    // ended; otherwise it would point at a destroyed object.
    EXPECT_EQ(game::SplashController::instance, nullptr);
    // With no curtain to close first, the change must go through within the next step.
    game::loading_controller::LoadLevel(world(), 4);
    step();
    EXPECT_EQ(scene(), "loading");
}

}  // namespace
}  // namespace sprout::test
