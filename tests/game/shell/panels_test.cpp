// The pause and settings panels of a play scene, as the playground carries them: time, held taps,
// volumes, the two ways home, the back key and the rule that one panel never opens over the other.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/log/log.h"
#include "engine/ui/ui.h"
#include "game/audio/sound_manager.h"
#include "game/core/camera_controller.h"
#include "game/core/game_manager.h"
#include "game/core/interactable.h"
#include "game/core/item_mover.h"
#include "game/shell/setting_popup.h"
#include "tests/game/shell/shell_fixture.h"

namespace sprout::test {
namespace {

// Drives the playground's pause and settings panels as a player would and checks what each one
// holds and gives back. A test normally opens the scene through openPlayground, taps buttons by
// their object path, then reads the time scale, the audio sources' volumes and the static flags of
// the canvas, item mover, camera and game manager. Settings have to be written before the scene
// opens, because the volumes are taken from them while it starts. The last test needs no scene and
// checks the number text on its own.
constexpr const char* kPause = "Pause Panel/Pause";
constexpr const char* kSettings = "Pause Panel/Others/Settings";
constexpr const char* kPausePanel = "Pause Panel/Pause Panel";
constexpr const char* kSettingsPanel = "Pause Panel/Settings Panel";

class PanelTest : public ShellFixture {
  protected:
    // With firstRun false the key is written before the scene opens, so the scene counts as a
    // later one and keeps the stored volumes. The log is cleared after the first second, so a test
    // that wants the opening messages must open the scene itself.
    void openPlayground(bool firstRun) {
        if (!firstRun) settingsOf(world())->setInt("IsFirstTime", 1);
        open("playground");
        stepSeconds(1.0F);
        log::clearCapture();
    }
    // Goes through the static SoundManager instance, so call this and effects() only once a scene
    // with a sound manager is open.
    AudioSource& loop() { return *game::SoundManager::instance->loopSource; }
    AudioSource& effects() { return *game::SoundManager::instance->effectSource; }
    AudioSource& music() { return *find("BgSound")->getComponent<AudioSource>(); }
    // Relies on findObject giving null for a hidden object too, not just for one that does not
    // exist.
    bool shown(const char* path) { return world().findObject(path) != nullptr; }
};

TEST_F(PanelTest, TheFirstPlaySceneOfAnInstallationPlaysAtFullVolumeAndRemembersIt) {
    // Quiet values are planted first so that full volume afterwards proves they were overridden;
    // with nothing stored, 1.0 would also be the plain default.
    settingsOf(world())->setFloat("sound_volume", 0.2F);
    settingsOf(world())->setFloat("music_volume", 0.1F);
    openPlayground(true);
    // This is the key openPlayground writes for later runs, so the next play scene no longer
    // counts as the first.
    EXPECT_EQ(settingsOf(world())->getInt("IsFirstTime"), 1);
    EXPECT_EQ(settingsOf(world())->getInt("Vibration"), 1);
    EXPECT_FLOAT_EQ(effects().volume, 1.0F);
    EXPECT_FLOAT_EQ(loop().volume, 1.0F);
    EXPECT_FLOAT_EQ(music().volume, 1.0F);
}

TEST_F(PanelTest, LaterPlayScenesTakeTheStoredVolumesAndLogTheSoundVolumeInShortestForm) {
    // Sound and music get different values, so a source that read the other one's setting would
    // show up.
    settingsOf(world())->setFloat("sound_volume", 0.3F);
    settingsOf(world())->setFloat("music_volume", 0.45F);
    settingsOf(world())->setInt("IsFirstTime", 1);
    log::clearCapture();
    // Opened by hand because openPlayground clears the log after opening and would drop the line
    // checked below.
    open("playground");
    step();
    EXPECT_TRUE(log::captured("Sound 0.3")) << loggedProblems();
    EXPECT_FLOAT_EQ(effects().volume, 0.3F);
    EXPECT_FLOAT_EQ(loop().volume, 0.3F);
    EXPECT_FLOAT_EQ(music().volume, 0.45F);
}

TEST_F(PanelTest, MissingStoredVolumesReadAsFullVolumeNotSilence) {
    openPlayground(false);
    EXPECT_FLOAT_EQ(effects().volume, 1.0F);
    EXPECT_FLOAT_EQ(music().volume, 1.0F);
    // Opening and closing the panel makes the loop take its volume from the settings again, and
    // that second reading must also fall back to 1.0 when nothing is stored.
    tapButton(kSettings);
    tapButton(std::string(kSettingsPanel) + "/Panel/Close");
    EXPECT_FLOAT_EQ(loop().volume, 1.0F);
}

TEST_F(PanelTest, PauseStopsTimeHoldsTapsAndResumeGivesThemBack) {
    openPlayground(false);
    tapButton(kPause);
    EXPECT_TRUE(shown(kPausePanel));
    EXPECT_FALSE(shown(kPause)) << "the pause button hides while its panel is open";
    EXPECT_FLOAT_EQ(timeScale(), 0.0F);
    // The hold is spread over several statics besides the time scale, so each is checked by
    // itself; one missed by the panel would not show in the others.
    EXPECT_TRUE(game::super_market_canvas_controller::check_pause_is_true);
    EXPECT_TRUE(game::ItemMover::stop);
    EXPECT_TRUE(game::CameraController::stop);
    EXPECT_TRUE(game::GameManager::Instance().ForUI);
    tapButton(std::string(kPausePanel) + "/Panel/Resume");
    EXPECT_FALSE(shown(kPausePanel));
    EXPECT_FLOAT_EQ(timeScale(), 1.0F);
    EXPECT_FALSE(game::super_market_canvas_controller::check_pause_is_true);
    EXPECT_FALSE(game::ItemMover::stop);
    EXPECT_FALSE(game::GameManager::Instance().ForUI);
}

TEST_F(PanelTest, TheSettingsPanelSilencesTheLoopWhileOpenAndRestoresTheStoredSoundVolume) {
    // 0.6 lies between the panel's silence and the default of 1.0, so the check after closing can
    // tell a restored volume from either.
    settingsOf(world())->setFloat("sound_volume", 0.6F);
    openPlayground(false);
    tapButton(kSettings);
    EXPECT_TRUE(shown(kSettingsPanel));
    EXPECT_FLOAT_EQ(loop().volume, 0.0F);
    EXPECT_FLOAT_EQ(timeScale(), 0.0F);
    EXPECT_TRUE(game::GameManager::Instance().ForUI);
    tapButton(std::string(kSettingsPanel) + "/Panel/Close");
    EXPECT_FALSE(shown(kSettingsPanel));
    EXPECT_FLOAT_EQ(loop().volume, 0.6F);
    EXPECT_FLOAT_EQ(timeScale(), 1.0F);
    EXPECT_FALSE(game::GameManager::Instance().ForUI);
}

TEST_F(PanelTest, OnePanelNeverOpensOverTheOtherSoClosingOneNeverRestartsTimeUnderTheOther) {
    openPlayground(false);
    auto* canvas = find("Pause Panel")->getComponent<game::super_market_canvas_controller>();
    auto* popup = find("Pause Panel")->getComponent<game::SettingPopup>();
    tapButton(kSettings);
    // Calls the handler directly instead of tapping, so the refusal has to come from the handler
    // itself and not from a covered or hidden button. In spite of its name it belongs to the pause
    // side, hence the pause flag must stay false.
    canvas->clicksetting();
    EXPECT_FALSE(game::super_market_canvas_controller::check_pause_is_true);
    tapButton(std::string(kSettingsPanel) + "/Panel/Close");
    // The same rule the other way round: the pause panel is open and the settings panel is
    // refused.
    tapButton(kPause);
    popup->settingPanelOpen();
    EXPECT_FALSE(shown(kSettingsPanel));
    // Closing the settings panel normally sets the time scale back to 1. Here it never opened, so
    // the call must change nothing, or the game would run beneath the pause panel.
    popup->settingPanelClose();
    EXPECT_FLOAT_EQ(timeScale(), 0.0F) << "the pause panel still holds the scene";
    EXPECT_TRUE(game::GameManager::Instance().ForUI);
}

TEST_F(PanelTest, TheVolumeSlidersStoreAndApplyWhatTheChildSets) {
    openPlayground(false);
    tapButton(kSettings);
    auto* sound = find(std::string(kSettingsPanel) + "/Panel/Sound/Slider")->getComponent<Slider>();
    auto* tune = find(std::string(kSettingsPanel) + "/Panel/Music/Slider")->getComponent<Slider>();
    // No frame is stepped between setting the sliders and the checks, so storing and applying must
    // both happen inside setValue. The two values differ to catch crossed sliders.
    sound->setValue(0.25F);
    tune->setValue(0.5F);
    EXPECT_FLOAT_EQ(settingsOf(world())->getFloat("sound_volume"), 0.25F);
    EXPECT_FLOAT_EQ(settingsOf(world())->getFloat("music_volume"), 0.5F);
    EXPECT_FLOAT_EQ(effects().volume, 0.25F);
    EXPECT_FLOAT_EQ(music().volume, 0.5F);
}

TEST_F(PanelTest, HomeFromThePausePanelReachesTheMainMenuThroughTheLoadingScene) {
    openPlayground(false);
    tapButton(kPause);
    tapButton(std::string(kPausePanel) + "/Panel/Home");
    // The hold is already lifted here, before the loading scene appears.
    EXPECT_FLOAT_EQ(timeScale(), 1.0F);
    EXPECT_FALSE(game::super_market_canvas_controller::check_pause_is_true);
    // stepUntilSceneChanges gives -1 when the limit runs out, so a positive result means the scene
    // did change in time.
    EXPECT_GT(stepUntilSceneChanges(30), 0);
    EXPECT_EQ(scene(), "loading");
    // Index 2 is main_menu in the build list.
    EXPECT_EQ(game::loading_controller::loadlevelindex, 2);
    EXPECT_GT(stepUntilSceneChanges(200), 0);
    EXPECT_EQ(scene(), "main_menu");
    EXPECT_FALSE(game::GameManager::Instance().ForUI);
    EXPECT_FALSE(game::ItemMover::stop);
}

TEST_F(PanelTest, HomeFromTheSettingsPanelReachesTheFirstScreenAQuarterSecondLater) {
    openPlayground(false);
    tapButton(kSettings);
    tapButton(std::string(kSettingsPanel) + "/Panel/Home");
    // Returns at the first scene change, so this also proves that no loading scene comes between.
    // A quarter second is 15 frames at sixty a second, with one frame of slack either way below.
    const int frames = stepUntilSceneChanges(60);
    EXPECT_EQ(scene(), "first_screen");
    EXPECT_GE(frames, 14);
    EXPECT_LE(frames, 16);
    EXPECT_FLOAT_EQ(timeScale(), 1.0F);
    EXPECT_FALSE(game::GameManager::Instance().ForUI);
}

TEST_F(PanelTest, TheBackKeyLeavesOnceForItsSceneAndLeavesNothingHeldEvenFromAPausedScene) {
    openPlayground(false);
    tapButton(kPause);
    backKey();
    // The second press arrives while the first departure is still under way and must not start
    // another or undo it.
    backKey();
    EXPECT_EQ(scene(), "playground") << "the map's pictures and tune are readied first, as the place goes on";
    EXPECT_FLOAT_EQ(timeScale(), 1.0F);
    const int frames = stepUntilSceneChanges(60);
    EXPECT_GT(frames, 0);
    EXPECT_LE(frames, 20);
    EXPECT_EQ(scene(), "town_map");
    EXPECT_FLOAT_EQ(timeScale(), 1.0F);
    // These flags are static and outlive the scene, so any left set would hold the map from its
    // first frame.
    EXPECT_FALSE(game::super_market_canvas_controller::check_pause_is_true);
    EXPECT_FALSE(game::GameManager::Instance().ForUI);
    EXPECT_FALSE(game::ItemMover::stop);
    EXPECT_FALSE(game::CameraController::stop);
}

TEST_F(PanelTest, AwayFromTheForegroundSoundHoldsNothingMovesAndTheGameCarriesOnWhereItWas) {
    openPlayground(false);
    const uint64_t frames = world().time().frameCount;
    const double time = world().time().time;
    engine_.setForeground(false);
    EXPECT_TRUE(audioOf(world())->mixer().isPaused());
    step(3);
    EXPECT_EQ(world().time().frameCount, frames) << "no frame runs while away";
    // Compared exactly, since not even a rounding error may be added while no frame runs.
    EXPECT_EQ(world().time().time, time);
    engine_.setForeground(true);
    EXPECT_FALSE(audioOf(world())->mixer().isPaused());
    step();
    EXPECT_EQ(scene(), "playground");
    // The first frame back advances the clock by a single fixed step, however long the absence
    // was.
    EXPECT_NEAR(world().time().time - time, world().time().fixedStep, 1e-6)
        << "the time away is no frame time";
    EXPECT_FLOAT_EQ(timeScale(), 1.0F);
}

TEST_F(PanelTest, ADragCutShortByLeavingTheForegroundEndsAsARelease) {
    openPlayground(false);
    game::Interactable* thing = nullptr;
    // Found by type and name rather than by path; should several match, the last one is used.
    for (game::Interactable* found : world().findObjectsOfType<game::Interactable>()) {
        if (found->gameObject().name() == "Cup") thing = found;
    }
    ASSERT_NE(thing, nullptr);
    const Vec2 from = worldXY(thing->gameObject());
    press(from);
    // Input is queued, so a frame must run after the press and another after the move before the
    // drag can be seen.
    step();
    moveTo(from + Vec2{1.0F, 0.5F});
    step();
    // Without a drag really under way, the check for an empty selection at the end would pass for
    // nothing.
    ASSERT_EQ(game::ItemMover::selectedItem.get(), &thing->gameObject());
    // The window's source cancels the finger on the way out, in the last frame before it goes.
    input().queueEvent(InputEvent::pointerCancel(0));
    // This frame must run before the engine leaves the foreground, because steps taken while away
    // handle no input.
    step();
    engine_.setForeground(false);
    step(5);
    engine_.setForeground(true);
    stepSeconds(1.0F);
    EXPECT_EQ(game::ItemMover::selectedItem.get(), nullptr);
    EXPECT_FALSE(game::ItemMover::stop);
    EXPECT_FALSE(game::CameraController::stop);
}

TEST(ShortestVolumeText, ReadsBackAsTheSameFloat) {
    // The last value is the float next to 0.7F: the text "0.7" would read back as its neighbour,
    // so all eight digits are needed. Whole values carry no decimal point.
    for (const auto& [value, text] :
         std::vector<std::pair<float, std::string>>{{0.3F, "0.3"},
                                                    {1.0F, "1"},
                                                    {0.0F, "0"},
                                                    {0.25F, "0.25"},
                                                    {0.1F, "0.1"},
                                                    {0.70000005F, "0.70000005"}}) {
        EXPECT_EQ(game::shortestText(value), text);
        EXPECT_EQ(std::stof(game::shortestText(value)), value);
    }
}

}  // namespace
}  // namespace sprout::test
