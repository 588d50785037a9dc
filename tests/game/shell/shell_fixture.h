// The shell tests' engine: the shipped assets, every process-wide flag of the shell at rest, the
// network answer fixed, and a few steps a child takes (taps on buttons, on scene objects, the back key).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/platform/network.h"
#include "game/shell/level_selection_canvas.h"
#include "game/shell/loading_controller.h"
#include "game/shell/splash_controller.h"
#include "game/shell/super_market_canvas_controller.h"
#include "tests/game/content/content_fixture.h"

namespace sprout::test {

class ShellFixture : public ContentFixture {
  protected:
    ShellFixture() {
        resetShell();
        platform::setNetworkReachableOverride(true);
    }
    ~ShellFixture() override {
        resetShell();
        platform::setNetworkReachableOverride(std::nullopt);
    }
    static void resetShell() {
        game::loading_controller::loadlevelindex = 0;
        game::loading_controller::stop_ads_at_play = false;
        game::loading_controller::check_which_is_loading = false;
        game::level_selection_canvas::pause = false;
        game::level_selection_canvas::show = 0;
        game::super_market_canvas_controller::check_pause_is_true = false;
    }

    // Opens a shipped scene as a scene change would, between frames.
    void open(const std::string& scene) { ASSERT_TRUE(engine_.scenes().loadNow(scene)) << scene; }
    std::string scene() { return engine_.scenes().activeSceneName(); }
    int sceneIndex() { return engine_.scenes().activeSceneIndex(); }
    // Steps until the scene changes, at most `limit` frames; the frames it took, or -1.
    int stepUntilSceneChanges(int limit) {
        const std::string current = scene();
        for (int frame = 1; frame <= limit; ++frame) {
            step();
            if (scene() != current) return frame;
        }
        return -1;
    }
    void tapButton(const std::string& path) {
        GameObject* button = find(path);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->activeInHierarchy()) << path << " is hidden";
        tapUi(*button);
    }
    void tapObject(const std::string& path) {
        GameObject* object = find(path);
        ASSERT_NE(object, nullptr);
        press(worldXY(*object));
        step();
        release();
        step();
    }
    void backKey() {
        input().queueEvent(InputEvent::backKey());
        step();
    }
    float timeScale() { return world().time().timeScale; }
    int voicesPlaying() {
        AudioSystem* audio = audioOf(world());
        return audio != nullptr ? audio->mixer().playingCount() : 0;
    }
};

}  // namespace sprout::test
