// The navigation triggers, every kind once: what a tap does with each guard open or shut, its sound,
// how long it waits and which place it leads to through the loading scene.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "game/core/camera_controller.h"
#include "game/core/game_manager.h"
#include "game/core/item_mover.h"
#include "game/shell/navigation_triggers.h"
#include "tests/game/shell/shell_fixture.h"

namespace sprout::test {
namespace {

struct TriggerCase {
    const char* type;
    bool map;                // guard M
    bool pause;              // guard P
    bool ui;                 // guard U
    const char* soundField;  // the field naming its tap sound, or none
    const char* logWord;
    float delay;
    int target;
};

const std::vector<TriggerCase> kTriggers = {
    {"click_home", true, false, false, nullptr, "home", 0.0F, 5},
    {"click_market", true, false, false, nullptr, "market", 0.0F, 4},
    {"click_resturent", true, false, false, nullptr, "resturent", 0.0F, 6},
    {"click_school", true, false, false, nullptr, "school", 0.0F, 9},
    {"click_back", false, false, false, nullptr, nullptr, 0.1F, 3},
    {"click_badroom", false, true, false, nullptr, nullptr, 0.0F, 7},
    {"click_bithday", false, true, false, nullptr, nullptr, 0.0F, 8},
    {"click_bedrrooms", false, true, true, "playtap", nullptr, 0.6F, 6},
    {"click_kitchen", false, true, true, "playtap", nullptr, 0.6F, 8},
    {"click_lounage", false, true, false, "playtap", nullptr, 0.6F, 4},
    {"click_lounage_outside", false, true, true, "levelenter", nullptr, 1.0F, 4},
    {"click_outside", false, true, true, "playtap", nullptr, 0.6F, 3},
    {"click_studyroomn", false, true, true, "playtap", nullptr, 0.6F, 7},
    {"click_washroom", false, true, true, "playtap", nullptr, 0.6F, 5},
    {"goto_home", false, false, false, nullptr, nullptr, 0.0F, 5},
    {"goto_level", false, true, false, nullptr, nullptr, 0.0F, 3},
    {"goto_livingroom", false, true, false, nullptr, nullptr, 0.0F, 5},
    {"goto_lounge", false, true, false, "playtap", nullptr, 0.6F, 4},
};

class NavigationTriggerTest : public ShellFixture, public ::testing::WithParamInterface<TriggerCase> {
  protected:
    void SetUp() override {
        const TriggerCase& kind = GetParam();
        std::string component = std::string(R"({"type": ")") + kind.type + "\"";
        if (kind.soundField != nullptr) component += std::string(", \"") + kind.soundField + "\": \"ui_pop\"";
        if (std::string(kind.type) == "click_lounage_outside") component += R"(, "anim": "Door Sparkle")";
        component += "}";
        loadScene(R"({"objects": [
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
            {"name": "Sounds", "components": [{"type": "SoundManager", "effectSource": "Sounds/Effects",
                "loopSource": "Sounds/Loop", "buttonClick": "ui_click"}],
             "children": [{"name": "Effects", "components": [{"type": "AudioSource", "playOnAwake": false}]},
                          {"name": "Loop", "components": [{"type": "AudioSource", "playOnAwake": false, "loop": true}]}]},
            {"name": "Door Sparkle", "position": [3, 3]},
            {"name": "Door", "components": [{"type": "BoxCollider2D", "size": [2, 2]}, )" +
                  component + R"(]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
              {"name": "Corner Button", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
                "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [100, 100]}, {"type": "Image"}]}]}]})");
        step();
        log::clearCapture();
    }
    const TriggerCase& kind() const { return GetParam(); }
    // A tap on the door; the frames from its landing to the change of scene, or -1 when none came
    // within two seconds. `firstFrame` runs after the frame the finger lands in.
    int tapDoor(const std::function<void()>& firstFrame = {}) {
        press({0, 0});
        release();
        const std::string before = scene();
        for (int frame = 1; frame <= 120; ++frame) {
            step();
            if (frame == 1 && firstFrame) firstFrame();
            if (scene() != before) return frame;
        }
        return -1;
    }
};

TEST_P(NavigationTriggerTest, ATapLeadsThroughTheLoadingSceneToItsPlaceAfterItsDelay) {
    game::loading_controller::loadlevelindex = -1;
    game::ItemMover::stop = true;
    game::CameraController::stop = true;
    const int voices = voicesPlaying();
    const int frames = tapDoor([&] {
        if (kind().soundField != nullptr) {
            EXPECT_GT(voicesPlaying(), voices) << "its tap sound plays at once";
        }
        if (std::string(kind().type) == "click_lounage_outside" && kind().delay > 0.0F) {
            EXPECT_TRUE(world().findObject("Door Sparkle") != nullptr) << "its animation shows at once";
        }
    });
    EXPECT_EQ(scene(), "loading");
    EXPECT_EQ(game::loading_controller::loadlevelindex, kind().target);
    // The press lands one frame after it is queued; the change applies at the end of the due frame.
    const int due = static_cast<int>(std::ceil(kind().delay * 60.0F - 1e-3F));
    EXPECT_GE(frames, due + 1);
    EXPECT_LE(frames, due + 2);
    if (kind().map) {
        EXPECT_TRUE(log::captured(kind().logWord));
        EXPECT_FALSE(game::ItemMover::stop) << "a building releases the holds";
        EXPECT_FALSE(game::CameraController::stop);
    }
}

TEST_P(NavigationTriggerTest, APausedPlaySceneIgnoresTheTapOnlyForGuardedKinds) {
    game::super_market_canvas_controller::check_pause_is_true = true;
    game::loading_controller::loadlevelindex = -1;
    const bool left = tapDoor() > 0;
    EXPECT_EQ(left, !kind().pause);
    EXPECT_EQ(game::loading_controller::loadlevelindex, kind().pause ? -1 : kind().target);
}

TEST_P(NavigationTriggerTest, AHeldMapIgnoresTheTapOnlyForBuildings) {
    game::level_selection_canvas::pause = true;
    const bool left = tapDoor() > 0;
    EXPECT_EQ(left, !kind().map);
    if (kind().map) {
        EXPECT_FALSE(log::captured(kind().logWord));
    }
}

TEST_P(NavigationTriggerTest, AUiElementUnderThePointerTakesTheTapOnlyFromUiGuardedKinds) {
    // The press reaches the scene's collider only away from UI, so the guard is asked directly, with
    // the pointer resting over the corner button as it would be after a tap that went through it.
    input().queueEvent(InputEvent::pointerHover({50, 50}));
    step();
    auto* trigger = find("Door")->getComponent<game::NavigationTrigger>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->IsPointerOverUIObject());
    game::loading_controller::loadlevelindex = -1;
    trigger->onPointerDown();
    const bool left = stepUntilSceneChanges(120) > 0;
    EXPECT_EQ(left, !kind().ui && !kind().map) << "buildings also need the pointer to go down in that frame";
}

INSTANTIATE_TEST_SUITE_P(EveryKind, NavigationTriggerTest, ::testing::ValuesIn(kTriggers),
                         [](const ::testing::TestParamInfo<TriggerCase>& info) {
                             return std::string(info.param.type);
                         });

}  // namespace
}  // namespace sprout::test
