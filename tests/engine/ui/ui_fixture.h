// A world with the UI, drawing and scene loading wired as the frame loop wires them, and small helpers to
// build canvases and elements and to play pointer frames.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/graphics/graphics.h"
#include "engine/log/log.h"
#include "engine/render/render.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"

namespace sprout::test {

// Records the operations that UI calls run on it, as "Name" or "Name(argument)".
struct Recorder : Component {
    std::vector<std::string> calls;

    void ping() { calls.push_back("Ping"); }
    void count(int value) { calls.push_back("Count(" + std::to_string(value) + ")"); }
    void volume(float value) {
        char text[32];
        std::snprintf(text, sizeof text, "Volume(%.2f)", value);
        calls.push_back(text);
    }
    void flag(bool value) { calls.push_back(value ? "Flag(on)" : "Flag(off)"); }

    static void describe(TypeBuilder<Recorder>& type) {
        type.operation("Ping", &Recorder::ping)
            .operation("Count", &Recorder::count)
            .operation("Volume", &Recorder::volume)
            .operation("Flag", &Recorder::flag);
    }
};

// A scene component that reads the UI state in its update, as the scene's touch handling does.
struct SceneProbe : Component {
    bool sawSelection = false;
    bool sawPointerOverUi = false;
    int updates = 0;

    void update() override {
        const UiSystem* ui = uiSystemOf(world());
        sawSelection = ui->currentSelected() != nullptr;
        sawPointerOverUi = ui->isPointerOverUi();
        ++updates;
    }
};

inline PointerState pressAt(Vec2 position) {
    return {true, true, false, position};
}
inline PointerState holdAt(Vec2 position) {
    return {false, true, false, position};
}
inline PointerState releaseAt(Vec2 position) {
    return {false, false, true, position};
}
inline PointerState hoverAt(Vec2 position) {
    return {false, false, false, position};
}

inline ::testing::AssertionResult rectNear(const Rect& actual, const Rect& expected,
                                           float tolerance = 0.01F) {
    const auto off = [&](float a, float b) { return std::fabs(a - b) > tolerance; };
    if (off(actual.min.x, expected.min.x) || off(actual.min.y, expected.min.y) ||
        off(actual.size.x, expected.size.x) || off(actual.size.y, expected.size.y)) {
        return ::testing::AssertionFailure()
               << "rect (" << actual.min.x << ", " << actual.min.y << ") size (" << actual.size.x << ", "
               << actual.size.y << ") is not (" << expected.min.x << ", " << expected.min.y << ") size ("
               << expected.size.x << ", " << expected.size.y << ")";
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult pixelNear(render::Pixel actual, render::Pixel expected, int tolerance = 3) {
    const auto off = [&](uint8_t a, uint8_t b) { return std::abs(int{a} - int{b}) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b)) {
        return ::testing::AssertionFailure()
               << "pixel (" << int{actual.r} << ", " << int{actual.g} << ", " << int{actual.b}
               << ") is not within " << tolerance << " of (" << int{expected.r} << ", " << int{expected.g}
               << ", " << int{expected.b} << ")";
    }
    return ::testing::AssertionSuccess();
}

constexpr render::Pixel kBlack{0, 0, 0, 255};
constexpr render::Pixel kRed{255, 0, 0, 255};
constexpr render::Pixel kGreen{0, 255, 0, 255};
constexpr render::Pixel kBlue{0, 0, 255, 255};

class UiTest : public ::testing::Test {
  protected:
    UiTest()
        : catalog_(std::filesystem::path(SPROUT_TEST_DATA_DIR) / "data"),
          loader_(world_, catalog_),
          sprites_(catalog_),
          draw_(sprites_) {
        catalog_.addFileKind("sprite", "sprites", {".svg", ".png"});
        registerGraphicsComponents(world_.types());
        registerUiComponents(world_.types());
        world_.types().add<Recorder>("Recorder");
        world_.types().add<SceneProbe>("SceneProbe");
        world_.setService(&loader_);
        world_.setService(&sprites_);
        world_.setService(&draw_);
        world_.setService(&ui_);
        draw_.setScreen({1920, 1080, 1.0F});
        ui_.attachTo(draw_);
        log::clearCapture();
    }

    // A canvas whose reference resolution is the screen's unless given.
    GameObject& makeCanvas(const std::string& name, int sortingOrder = 0, Vec2 reference = {1920, 1080}) {
        GameObject& object = world_.createObject(name);
        Canvas& canvas = object.addComponent<Canvas>();
        canvas.referenceResolution = reference;
        canvas.sortingOrder = sortingOrder;
        return object;
    }

    // An element anchored at its parent's centre unless anchors are given.
    GameObject& makeElement(const std::string& name, GameObject& parent, Vec2 position, Vec2 size,
                            Vec2 anchorMin = {0.5F, 0.5F}, Vec2 anchorMax = {0.5F, 0.5F},
                            Vec2 pivot = {0.5F, 0.5F}) {
        GameObject& object = world_.createObject(name, &parent.transform());
        RectTransform& rect = object.addComponent<RectTransform>();
        rect.anchorMin = anchorMin;
        rect.anchorMax = anchorMax;
        rect.pivot = pivot;
        rect.anchoredPosition = position;
        rect.sizeDelta = size;
        return object;
    }

    Image& addImage(GameObject& object, Color color) {
        Image& image = object.addComponent<Image>();
        image.color = color;
        return image;
    }

    // One frame as the frame loop runs it: UI input first, then the scene.
    void frame(const PointerState& pointer) {
        ui_.processPointer(pointer);
        world_.runStarts();
        world_.runUpdates();
    }

    // A press and a release at `position` in two frames.
    void tap(Vec2 position) {
        frame(pressAt(position));
        frame(releaseAt(position));
    }

    // Builds and releases a scene from text; fails the test when it does not load.
    void loadScene(const std::string& text) {
        const BuildResult result = loader_.buildSceneText(text, "ui_test.json");
        ASSERT_TRUE(result.ok()) << result.error;
        loader_.release(result);
    }

    World world_;
    AssetCatalog catalog_;
    SceneLoader loader_;
    SpriteLibrary sprites_;
    DrawSystem draw_;
    UiSystem ui_;
};

// The same world drawing into a small offscreen canvas.
class UiDrawTest : public UiTest {
  protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 180;

    void SetUp() override {
        ASSERT_TRUE(renderer_.openOffscreen(kWidth, kHeight));
        draw_.setScreen({kWidth, kHeight, 1.0F});
    }

    // Draws one frame over a black background (no camera) and reads it back, rows top to bottom.
    render::Image drawFrame() {
        draw_.drawFrame(world_, renderer_);
        render::Image image = renderer_.readPixels();
        renderer_.endFrame();
        return image;
    }

    // A pixel by screen position with y up, as the UI places things.
    static render::Pixel at(const render::Image& image, int x, int yUp) {
        return image.at(x, kHeight - 1 - yUp);
    }

    render::Renderer renderer_;
};

}  // namespace sprout::test
