// A headless engine for game tests: a scene from JSON text, frames stepped at the fixed 1/60 s, and
// touches given at world points, exactly as a finger would give them.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/app/engine.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/draw_system.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "game/core/camera_controller.h"
#include "game/core/game_manager.h"
#include "game/core/item_mover.h"
#include "game/core/main_script.h"
#include "game/register_game.h"

namespace sprout::test {

inline void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3F) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class GameFixture : public ::testing::Test {
  protected:
    GameFixture() : engine_(optionsForTests()) {
        game::registerGameComponents(engine_.world().types());
        std::string error;
        EXPECT_TRUE(engine_.open(error)) << error;
        game::GameManager::Instance().resetForTests();
        // Touch events and hold flags are process-wide; each test starts from a quiet game.
        game::MainScript::OnMouseDown.clear();
        game::MainScript::OnMouseMoved.clear();
        game::MainScript::OnMouseEnded.clear();
        game::MainScript::OnMouseCancelled.clear();
        game::ItemMover::selectedItem = nullptr;
        game::ItemMover::stop = false;
        game::CameraController::stop = false;
        log::setConsoleEnabled(false);
        log::clearCapture();
    }
    ~GameFixture() override {
        // The game's statics outlive this engine: nothing of its world may stay in them.
        game::ItemMover::selectedItem = nullptr;
        game::ItemMover::stop = false;
        game::CameraController::stop = false;
        std::filesystem::remove(settingsFile());
    }

    static std::filesystem::path settingsFile() {
        return std::filesystem::temp_directory_path() /
               ("sprout-game-test-" + std::to_string(::getpid()) + ".sqlite");
    }

    static EngineOptions optionsForTests() {
        EngineOptions options;
        options.assetFolder = SPROUT_ASSET_DIR;
        options.headless = true;
        options.render = false;
        options.settingsPath = settingsFile().string();
        // A place is started in its first frame: tests step the frames they mean.
        options.spreadStartingWork = false;
        // Every sound file: scenes name music too, and tunes are rendered only when first played.
        return options;
    }

    // Builds the scene and releases it into the world; fails the test with the loader's message.
    void loadScene(const std::string& json) {
        SceneLoader& loader = engine_.loader();
        const BuildResult built = loader.buildSceneText(json, "test scene");
        ASSERT_TRUE(built.ok()) << built.error;
        loader.release(built);
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_.runFrame();
    }
    // Runs frames for `seconds` of game time at the fixed step.
    void stepSeconds(float seconds) {
        step(static_cast<int>(std::ceil(seconds / world().time().fixedStep - 1e-4F)));
    }

    Vec2 screenOf(Vec2 worldPoint) {
        Camera* camera = Camera::main(world());
        EXPECT_NE(camera, nullptr) << "the test scene needs a camera";
        if (camera == nullptr) return {};
        const Vec3 screen = camera->worldToScreenPoint({worldPoint.x, worldPoint.y, 0});
        return {screen.x, screen.y};
    }
    // Finger events, seen by the game in the next frame.
    void pressScreen(Vec2 screen) {
        last_point_ = screen;
        input().queueEvent(InputEvent::pointerDown(0, last_point_));
    }
    void press(Vec2 worldPoint) { pressScreen(screenOf(worldPoint)); }
    void moveTo(Vec2 worldPoint) {
        last_point_ = screenOf(worldPoint);
        input().queueEvent(InputEvent::pointerMove(0, last_point_));
    }
    void release() { input().queueEvent(InputEvent::pointerUp(0, last_point_)); }
    // Press, carry in a few frames and let go at `to`, then let the release and its moves finish.
    void drag(Vec2 from, Vec2 to, int moveFrames = 5, float settleSeconds = 1.0F) {
        press(from);
        step();
        for (int i = 1; i <= moveFrames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(moveFrames);
            moveTo({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            step();
        }
        release();
        step();
        stepSeconds(settleSeconds);
    }

    GameObject* find(const std::string& path) {
        GameObject* found = world().findObject(path);
        EXPECT_NE(found, nullptr) << "no object " << path;
        return found;
    }

    World& world() { return engine_.world(); }
    Input& input() { return inputOf(world()); }
    // The screen a phone or tablet of another shape gives, from the next frame on.
    void useScreen(int width, int height) {
        DrawSystem* draw = drawSystemOf(world());
        ASSERT_NE(draw, nullptr);
        draw->setScreen({width, height, 1.0F});
    }

    Engine engine_;
    Vec2 last_point_;
};

}  // namespace sprout::test
