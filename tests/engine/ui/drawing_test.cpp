// Drawing the UI over the world: colours where the layout puts them, order, text, sprites and the pressed
// look.
#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.h"

namespace sprout::test {
namespace {

// Canvases here have the screen's own size as their reference, so one reference pixel is one pixel,
// unless a test says otherwise.
constexpr Vec2 kScreenReference{320, 180};

// Bottom-left anchored and pivoted, so `position` is the rectangle's bottom-left corner on the screen.
struct Box {
    Vec2 position;
    Vec2 size;
};

class UiDrawingTest : public UiDrawTest {
  protected:
    GameObject& makeBox(const std::string& name, GameObject& parent, Box box) {
        return makeElement(name, parent, box.position, box.size, {0, 0}, {0, 0}, {0, 0});
    }

    // The number of pixels brighter than `threshold` in red inside and outside a rectangle (y up).
    struct LitCount {
        int inside = 0;
        int outside = 0;
    };
    static LitCount countLit(const render::Image& image, const Rect& box, int threshold = 100) {
        LitCount count;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (at(image, x, y).r <= threshold) continue;
                const bool in = x >= box.min.x && x < box.max().x && y >= box.min.y && y < box.max().y;
                (in ? count.inside : count.outside) += 1;
            }
        }
        return count;
    }
};

TEST_F(UiDrawingTest, AnImageFillsExactlyItsRectangleWithItsColour) {
    const struct {
        const char* name;
        Vec2 reference;
        Box box;  // in reference pixels
    } cases[] = {
        {"one reference pixel per pixel", kScreenReference, {{40, 30}, {100, 50}}},
        {"a 1920 x 1080 layout scaled down to the screen", {1920, 1080}, {{240, 180}, {600, 300}}},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        GameObject& canvas = makeCanvas("Canvas", 0, item.reference);
        addImage(makeBox("Red", canvas, item.box), {1, 0, 0, 1});
        const render::Image image = drawFrame();
        // On screen the box is at (40, 30), 100 x 50, either way.
        EXPECT_TRUE(pixelNear(at(image, 40, 30), kRed));
        EXPECT_TRUE(pixelNear(at(image, 139, 79), kRed));
        EXPECT_TRUE(pixelNear(at(image, 90, 55), kRed));
        EXPECT_TRUE(pixelNear(at(image, 39, 30), kBlack));
        EXPECT_TRUE(pixelNear(at(image, 140, 79), kBlack));
        EXPECT_TRUE(pixelNear(at(image, 40, 29), kBlack));
        EXPECT_TRUE(pixelNear(at(image, 139, 80), kBlack));
        world_.destroy(canvas);
        world_.flushDestroyed();
    }
}

TEST_F(UiDrawingTest, LaterChildrenAndHigherCanvasesDrawOnTop) {
    // Made first but sorted above the other canvas.
    GameObject& top_canvas = makeCanvas("Top", 5, kScreenReference);
    addImage(makeBox("Blue", top_canvas, {{200, 20}, {60, 60}}), {0, 0, 1, 1});
    GameObject& canvas = makeCanvas("Canvas", 0, kScreenReference);
    GameObject& back = makeBox("Back", canvas, {{0, 0}, {320, 180}});
    addImage(back, {1, 0, 0, 1});
    addImage(makeBox("Child", back, {{20, 20}, {100, 100}}), {0, 1, 0, 1});
    addImage(makeBox("Later sibling", canvas, {{100, 20}, {150, 40}}), {0, 0, 1, 1});
    // Hidden ones draw nothing: an inactive object, a switched-off image, a clear colour.
    GameObject& hidden = makeBox("Hidden", canvas, {{0, 140}, {320, 40}});
    addImage(hidden, {0, 1, 0, 1});
    hidden.setActive(false);
    addImage(makeBox("Switched off", canvas, {{0, 140}, {160, 40}}), {0, 1, 0, 1}).setEnabled(false);
    addImage(makeBox("Clear", canvas, {{160, 140}, {160, 40}}), {0, 1, 0, 0});

    const render::Image image = drawFrame();
    EXPECT_TRUE(pixelNear(at(image, 10, 10), kRed));    // the back
    EXPECT_TRUE(pixelNear(at(image, 50, 90), kGreen));  // its child over it
    EXPECT_TRUE(pixelNear(at(image, 110, 40), kBlue));  // the later sibling over the child
    EXPECT_TRUE(pixelNear(at(image, 90, 40), kGreen));
    EXPECT_TRUE(pixelNear(at(image, 230, 70), kBlue));  // the higher canvas over the back
    EXPECT_TRUE(pixelNear(at(image, 80, 160), kRed));   // nothing hidden drew
    EXPECT_TRUE(pixelNear(at(image, 240, 160), kRed));

    // Turning the orders round puts the made-later canvas on top.
    top_canvas.getComponent<Canvas>()->sortingOrder = -1;
    const render::Image turned = drawFrame();
    EXPECT_TRUE(pixelNear(at(turned, 230, 70), kRed));
}

TEST_F(UiDrawingTest, TextAppearsInsideItsRectangleWhereAligned) {
    const struct {
        const char* name;
        TextAlignment alignment;
        bool right_half;
        bool upper_half;
    } cases[] = {
        {"upper left", TextAlignment::UpperLeft, false, true},
        {"lower right", TextAlignment::LowerRight, true, false},
    };
    const Rect box{{20, 100}, {200, 70}};
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        GameObject& canvas = makeCanvas("Canvas", 0, kScreenReference);
        Text& text = makeBox("Label", canvas, {box.min, box.size}).addComponent<Text>();
        text.text = "Hello";
        text.fontSize = 28;
        text.color = Color::white();
        text.alignment = item.alignment;
        const render::Image image = drawFrame();
        const LitCount lit = countLit(image, box);
        EXPECT_GT(lit.inside, 60);
        EXPECT_EQ(lit.outside, 0);
        const Rect right{{box.center().x, box.min.y}, {box.size.x / 2, box.size.y}};
        const Rect upper{{box.min.x, box.center().y}, {box.size.x, box.size.y / 2}};
        EXPECT_EQ(countLit(image, right).inside > 0, item.right_half);
        EXPECT_EQ(countLit(image, upper).inside > 0, item.upper_half);
        world_.destroy(canvas);
        world_.flushDestroyed();
    }
}

TEST_F(UiDrawingTest, TextScalesWithTheCanvas) {
    // The same label laid out at 1:1 and in a 1920 x 1080 layout shown at 1/6 covers the same pixels.
    const auto litOf = [&](Vec2 reference, float scale) {
        GameObject& canvas = makeCanvas("Canvas", 0, reference);
        Text& text =
            makeBox("Label", canvas, {Vec2{20, 60} * scale, Vec2{280, 60} * scale}).addComponent<Text>();
        text.text = "Sprout";
        text.fontSize = 40 * scale;
        text.color = Color::white();
        const render::Image image = drawFrame();
        world_.destroy(canvas);
        world_.flushDestroyed();
        return countLit(image, {{20, 60}, {280, 60}});
    };
    const LitCount direct = litOf(kScreenReference, 1.0F);
    const LitCount scaled = litOf({1920, 1080}, 6.0F);
    EXPECT_GT(direct.inside, 150);
    EXPECT_EQ(scaled.outside, 0);
    EXPECT_NEAR(scaled.inside, direct.inside, direct.inside * 0.1);
}

TEST_F(UiDrawingTest, SpritesDrawSimpleKeptInProportionOrSliced) {
    GameObject& canvas = makeCanvas("Canvas", 0, kScreenReference);
    // A 2:1 blue picture fitted into a square leaves bands above and below.
    Image& fitted = addImage(makeBox("Fitted", canvas, {{10, 10}, {100, 100}}), Color::white());
    fitted.sprite = {"wide"};
    fitted.preserveAspect = true;
    // A red frame with a green centre and 10-pixel borders, stretched: the borders keep their width.
    Image& frame = addImage(makeBox("Frame", canvas, {{120, 40}, {180, 100}}), Color::white());
    frame.sprite = {"frame"};
    frame.drawMode = SpriteDrawMode::Sliced;

    const render::Image image = drawFrame();
    EXPECT_TRUE(pixelNear(at(image, 60, 60), kBlue, 8));
    EXPECT_TRUE(pixelNear(at(image, 60, 40), kBlue, 8));
    EXPECT_TRUE(pixelNear(at(image, 60, 20), kBlack, 8));
    EXPECT_TRUE(pixelNear(at(image, 60, 100), kBlack, 8));

    EXPECT_TRUE(pixelNear(at(image, 121, 90), kRed, 8));  // left border, 10 pixels wide
    EXPECT_TRUE(pixelNear(at(image, 127, 90), kRed, 8));
    EXPECT_TRUE(pixelNear(at(image, 298, 90), kRed, 8));  // right border
    EXPECT_TRUE(pixelNear(at(image, 210, 42), kRed, 8));  // bottom border
    // Stretched whole, the borders would be 45 pixels wide; sliced, this is already the centre.
    EXPECT_TRUE(pixelNear(at(image, 150, 90), kGreen, 8));
    EXPECT_TRUE(pixelNear(at(image, 210, 90), kGreen, 8));
}

TEST_F(UiDrawingTest, AMissingSpriteIsReportedDrawsNothingAndStillCatchesThePointer) {
    GameObject& canvas = makeCanvas("Canvas", 0, kScreenReference);
    Image& image = addImage(makeBox("Broken", canvas, {{10, 10}, {100, 100}}), Color::white());
    image.sprite = {"no_such_picture"};
    const render::Image drawn = drawFrame();
    EXPECT_TRUE(pixelNear(at(drawn, 60, 60), kBlack));
    EXPECT_TRUE(log::captured(log::Level::Error, "No sprite named \"no_such_picture\" in " +
                                                     (catalog_.root() / "sprites").string()));
    EXPECT_EQ(ui_.raycastAll({60, 60}).size(), 1U);
}

TEST_F(UiDrawingTest, APressedButtonDrawsDarkerAndSmallerUntilReleased) {
    GameObject& canvas = makeCanvas("Canvas", 0, kScreenReference);
    GameObject& button_object = makeBox("Button", canvas, {{100, 60}, {100, 60}});
    addImage(button_object, Color::white());
    Button& button = button_object.addComponent<Button>();
    // A label inside the button shrinks with it.
    addImage(makeBox("Label", button_object, {{0, 0}, {20, 60}}), {0, 1, 0, 1});

    const render::Pixel white{255, 255, 255, 255};
    const render::Pixel pressed{199, 199, 199, 255};
    const render::Image idle = drawFrame();
    EXPECT_TRUE(pixelNear(at(idle, 150, 90), white));
    EXPECT_TRUE(pixelNear(at(idle, 101, 90), kGreen));
    EXPECT_TRUE(pixelNear(at(idle, 150, 60), white));

    frame(pressAt({150, 90}));
    EXPECT_TRUE(button.isPressed());
    const render::Image down = drawFrame();
    EXPECT_TRUE(pixelNear(at(down, 150, 90), pressed));
    EXPECT_TRUE(pixelNear(at(down, 150, 60), kBlack));  // the edge moved in
    EXPECT_TRUE(pixelNear(at(down, 101, 90), kBlack));  // and the label with it
    EXPECT_TRUE(pixelNear(at(down, 104, 90), kGreen));  // its colour is its own

    // Off the button while held: the normal look; back on it: pressed again.
    frame(holdAt({20, 20}));
    EXPECT_TRUE(pixelNear(at(drawFrame(), 150, 90), white));
    frame(holdAt({150, 90}));
    EXPECT_TRUE(pixelNear(at(drawFrame(), 150, 90), pressed));
    frame(releaseAt({150, 90}));
    EXPECT_TRUE(pixelNear(at(drawFrame(), 150, 60), white));

    // Switched off, it shows the half-clear disabled colour.
    button.interactable = false;
    EXPECT_TRUE(pixelNear(at(drawFrame(), 150, 90), {100, 100, 100, 255}, 4));
}

}  // namespace
}  // namespace sprout::test
