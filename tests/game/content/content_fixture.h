// A headless engine with the whole game and every sound of the library, for tests of the shipped content:
// templates and scenes from the assets folder, frames at the fixed step, fingers at world points.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/engine.h"
#include "engine/graphics/graphics.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "game/core/camera_controller.h"
#include "game/core/game_manager.h"
#include "game/core/item_mover.h"
#include "game/register_game.h"

namespace sprout::test {

inline std::filesystem::path assetFolder() {
    return SPROUT_ASSET_DIR;
}

// Template names ("props/cup") of every file in the templates folder, in name order.
inline std::vector<std::string> allTemplateNames() {
    std::vector<std::string> names;
    const std::filesystem::path folder = assetFolder() / "templates";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::string name =
            std::filesystem::relative(entry.path(), folder).replace_extension().generic_string();
        names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Template names under one folder of the templates ("characters" gives "characters/girl" ...).
inline std::vector<std::string> templateNamesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const std::string& name : allTemplateNames()) {
        if (name.starts_with(folder + "/")) names.push_back(name);
    }
    return names;
}

// A gtest-safe test name from a template name: "props/cup" becomes "props_cup".
inline std::string caseName(std::string name) {
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

// Warnings and errors written since the capture was cleared, one per line, for failure messages.
inline std::string loggedProblems() {
    std::string text;
    for (const log::Line& line : log::capturedLines()) {
        if (line.level != log::Level::Information)
            text += std::string(log::levelName(line.level)) + ": " + line.text + "\n";
    }
    return text;
}

// Everything a child carries is at least this wide, for a fingertip on a phone.
inline constexpr float kSmallestCarried = 1.5F;

// An angle in degrees brought into (-180, 180].
inline float normalizedDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0F);
    if (d > 180.0F) d -= 360.0F;
    if (d <= -180.0F) d += 360.0F;
    return d;
}

class ContentFixture : public ::testing::Test {
  protected:
    ContentFixture() : engine_(options()) {
        game::registerGameComponents(engine_.world().types());
        std::string error;
        EXPECT_TRUE(engine_.open(error)) << error;
        game::GameManager::Instance().resetForTests();
        game::ItemMover::stop = false;
        game::CameraController::stop = false;
        log::setConsoleEnabled(false);
        log::clearCapture();
    }
    ~ContentFixture() override { std::filesystem::remove(settingsFile()); }

    static std::filesystem::path settingsFile() {
        return std::filesystem::temp_directory_path() /
               ("sprout-content-test-" + std::to_string(::getpid()) + ".sqlite");
    }

    static EngineOptions options() {
        EngineOptions options;
        options.assetFolder = assetFolder();
        options.headless = true;
        options.render = false;
        options.settingsPath = settingsFile().string();
        return options;  // every sound file: scenes name music too
    }

    // Builds a scene of the assets folder and releases it into the world.
    void loadSceneFile(const std::string& name) {
        SceneLoader& loader = engine_.loader();
        const BuildResult built = loader.buildSceneFile(assetFolder() / "scenes" / (name + ".json"));
        ASSERT_TRUE(built.ok()) << built.error;
        loader.release(built);
    }
    void loadSceneText(const std::string& json) {
        SceneLoader& loader = engine_.loader();
        const BuildResult built = loader.buildSceneText(json, "test scene");
        ASSERT_TRUE(built.ok()) << built.error;
        loader.release(built);
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_.runFrame();
    }
    void stepSeconds(float seconds) {
        step(static_cast<int>(std::ceil(seconds / world().time().fixedStep - 1e-4F)));
    }

    // ---- Fingers at world points, seen by the game in the next frame.
    Vec2 screenOf(Vec2 worldPoint) {
        const Camera* camera = Camera::main(world());
        EXPECT_NE(camera, nullptr);
        if (camera == nullptr) return {};
        const Vec3 screen = camera->worldToScreenPoint({worldPoint.x, worldPoint.y, 0});
        return {screen.x, screen.y};
    }
    void pressScreen(Vec2 screen) {
        last_point_ = screen;
        input().queueEvent(InputEvent::pointerDown(0, screen));
    }
    void press(Vec2 worldPoint) { pressScreen(screenOf(worldPoint)); }
    void moveTo(Vec2 worldPoint) {
        last_point_ = screenOf(worldPoint);
        input().queueEvent(InputEvent::pointerMove(0, last_point_));
    }
    void release() { input().queueEvent(InputEvent::pointerUp(0, last_point_)); }
    // Press, carry in a few frames, let go at `to`, and let the release and its moves finish.
    void drag(Vec2 from, Vec2 to, float settleSeconds = 1.0F) {
        press(from);
        step();
        constexpr int kMoveFrames = 8;
        for (int i = 1; i <= kMoveFrames; ++i) {
            const float t = static_cast<float>(i) / kMoveFrames;
            moveTo({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            step();
        }
        release();
        step();
        stepSeconds(settleSeconds);
    }
    // A tap on a UI element, in the middle of its rectangle.
    void tapUi(const GameObject& element) {
        const auto* rect = element.getComponent<RectTransform>();
        ASSERT_NE(rect, nullptr) << element.transform().path() << " is no UI element";
        const Rect screen = rect->screenRect();
        pressScreen(screen.min + screen.size * 0.5F);
        step();
        release();
        step();
    }

    GameObject* find(const std::string& path) {
        GameObject* found = world().findObject(path);
        EXPECT_NE(found, nullptr) << "no object " << path;
        return found;
    }

    static Vec2 worldXY(const GameObject& object) { return object.transform().worldPosition().xy(); }

    World& world() { return engine_.world(); }
    Input& input() { return inputOf(world()); }
    SpriteLibrary& sprites() { return *world().findService<SpriteLibrary>(); }

    Engine engine_;
    Vec2 last_point_;
};

}  // namespace sprout::test
