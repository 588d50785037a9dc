// A headless engine with the whole game and every sound of the library, for tests of the shipped content:
// templates and scenes from the assets folder, frames at the fixed step, fingers at world points.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <ostream>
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
#include "tests/game/game_fixture.h"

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

// A shape of screen the game meets: a tablet, the design shape and two long phones, all 1080 high.
struct ScreenShape {
    const char* name;
    int width;
    int height;
};
inline constexpr ScreenShape kScreenShapes[] = {
    {"4x3", 1440, 1080},
    {"16x9", 1920, 1080},
    {"20x9", 2400, 1080},
    {"21x9", 2520, 1080},
};
inline void PrintTo(const ScreenShape& shape, std::ostream* out) {
    *out << shape.name;
}

// The game fixture, with the assets folder's own scenes and a few steps of its own.
class ContentFixture : public GameFixture {
  protected:
    // Builds a scene of the assets folder and releases it into the world.
    void loadSceneFile(const std::string& name) {
        SceneLoader& loader = engine_.loader();
        const BuildResult built = loader.buildSceneFile(assetFolder() / "scenes" / (name + ".json"));
        ASSERT_TRUE(built.ok()) << built.error;
        loader.release(built);
    }
    void loadSceneText(const std::string& json) { loadScene(json); }

    // Press, carry in eight frames, let go at `to`, and let the release and its moves finish.
    void drag(Vec2 from, Vec2 to, float settleSeconds = 1.0F) {
        GameFixture::drag(from, to, 8, settleSeconds);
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

    static Vec2 worldXY(const GameObject& object) { return object.transform().worldPosition().xy(); }
    SpriteLibrary& sprites() { return *world().findService<SpriteLibrary>(); }
};

}  // namespace sprout::test
