// Text placed in its box by alignment, its colour, measuring, and the stats overlay.
#include <gtest/gtest.h>

#include "tests/engine/render/render_fixture.h"

namespace sprout::render::testing {
namespace {

// Draws text boxes on black or white and checks where the lit pixels fall, since exact glyph
// shapes are not compared. Each test goes through the inherited drawFrame, but on a wider target
// than the base fixture opens. Placement, wrapping and empty text are judged with litBounds,
// colour and the overlay by single pixels, and measuring without drawing anything.
class RenderTextTest : public RenderTest {
  protected:
    // This replaces the base SetUp without calling it, so the log has to be cleared here as well.
    void SetUp() override {
        log::clearCapture();
        ASSERT_TRUE(renderer.openOffscreen(160, 96));
    }

    // The box spans x 10 to 150 and y 8 to 88, which leaves a margin on every side of the 160x96
    // target where text that spills out would show.
    static constexpr Rect kBox{{10, 8}, {140, 80}};
};

TEST_F(RenderTextTest, TextSitsInsideItsBoxWhereAligned) {
    const struct {
        HorizontalAlign align;
        VerticalAlign vertical_align;
        const char* name;
    } cases[] = {
        {HorizontalAlign::Left, VerticalAlign::Top, "left top"},
        {HorizontalAlign::Center, VerticalAlign::Middle, "centre middle"},
        {HorizontalAlign::Right, VerticalAlign::Bottom, "right bottom"},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        const Image image = drawFrame({TextBox{.text = "Hello",
                                               .box = kBox,
                                               .size = 24,
                                               .align = item.align,
                                               .vertical_align = item.vertical_align}});
        const Bounds lit = litBounds(image);
        ASSERT_FALSE(lit.empty());
        EXPECT_GT(lit.width(), 30);
        EXPECT_GE(lit.min_x, kBox.min.x);
        // max_x is the last lit column and the box's far edge is exclusive, so the comparison is
        // strict.
        EXPECT_LT(lit.max_x, kBox.max().x);
        EXPECT_GE(lit.min_y, kBox.min.y);
        EXPECT_LT(lit.max_y, kBox.max().y);
        // Glyphs sit a few pixels inside the line's box (side bearings, ascent above capitals, descent).
        const float centre_x = (lit.min_x + lit.max_x + 1) * 0.5F;
        // Adding 1 turns the inclusive last row into a far edge: rows 40 to 55 have their centre
        // at 48.
        const float centre_y = (lit.min_y + lit.max_y + 1) * 0.5F;
        switch (item.align) {
            case HorizontalAlign::Left:
                EXPECT_LE(lit.min_x - kBox.min.x, 4);
                break;
            case HorizontalAlign::Center:
                EXPECT_NEAR(centre_x, kBox.center().x, 3);
                break;
            case HorizontalAlign::Right:
                EXPECT_LE(kBox.max().x - (lit.max_x + 1), 4);
                break;
        }
        switch (item.vertical_align) {
            case VerticalAlign::Top:
                EXPECT_LE(lit.min_y - kBox.min.y, 10);
                break;
            case VerticalAlign::Middle:
                EXPECT_NEAR(centre_y, kBox.center().y, 5);
                break;
            case VerticalAlign::Bottom:
                EXPECT_LE(kBox.max().y - (lit.max_y + 1), 10);
                break;
        }
    }
}

TEST_F(RenderTextTest, TextTakesItsColourAndWrapsToTheBox) {
    const Image yellow =
        drawFrame({TextBox{.text = "Hi", .box = kBox, .size = 40, .color = Color{1, 1, 0, 1}}});
    // The high threshold keeps only pixels with nearly full red, so the check proves that some
    // glyph pixels are fully covered.
    const Bounds lit = litBounds(yellow, 250);
    ASSERT_FALSE(lit.empty());
    bool found_pure_yellow = false;
    for (const Pixel& pixel : yellow.pixels) {
        // This runs over the whole image, including the soft glyph edges, where an untinted fringe
        // would show up as blue.
        EXPECT_LE(pixel.b, 2);  // no trace of white: the tint is applied to the whole glyph
        found_pure_yellow = found_pure_yellow || pixelNear(pixel, Pixel{255, 255, 0, 255});
    }
    EXPECT_TRUE(found_pure_yellow);

    const Rect narrow{{10, 4}, {70, 90}};
    const Image one_line = drawFrame({TextBox{.text = "one two three", .box = narrow, .size = 20}});
    const Image wrapped =
        drawFrame({TextBox{.text = "one two three", .box = narrow, .size = 20, .wrap = true}});
    // Without wrapping the line runs past the 70-pixel box and is not cut off there.
    EXPECT_GT(litBounds(one_line).width(), narrow.size.x);
    EXPECT_LE(litBounds(wrapped).width(), narrow.size.x);
    // One row of text cannot be more than twice as tall as itself, so the words must have gone
    // onto further lines.
    EXPECT_GT(litBounds(wrapped).height(), 2 * litBounds(one_line).height());
}

TEST_F(RenderTextTest, MeasuringGrowsWithTextAndSize) {
    const Vec2 short_text = renderer.measureText("Hi", 20);
    const Vec2 long_text = renderer.measureText("Hi there", 20);
    const Vec2 big_text = renderer.measureText("Hi", 40);
    EXPECT_GT(short_text.x, 0);
    EXPECT_GT(long_text.x, short_text.x);
    // Doubling the size should double the width. The slack of 3 pixels allows for widths that do
    // not scale exactly.
    EXPECT_NEAR(big_text.x, 2 * short_text.x, 3);
    EXPECT_GT(big_text.y, short_text.y);
    // Empty text measures zero in height as well, not one line high.
    EXPECT_EQ(renderer.measureText("", 20), (Vec2{0, 0}));
}

TEST_F(RenderTextTest, EmptyTextDrawsNothingAndLogsNothing) {
    const Image image = drawFrame({TextBox{.text = "", .box = kBox}});
    // Threshold 0 catches even a faint trace of red, and the log check treats empty text as
    // ordinary input, not as an error.
    EXPECT_TRUE(litBounds(image, 0).empty());
    EXPECT_TRUE(log::capturedLines().empty());
}

TEST_F(RenderTextTest, StatsOverlayShowsItsFiguresOnAPanel) {
    DrawList commands;
    // The call only appends commands to the list. Nothing is drawn until drawFrame plays them.
    appendStatsOverlay(commands, FrameStats{16.7F, 2.5F, 4.25F, 500}, {4, 4}, 14);
    const Image image = drawFrame(commands, Color{1, 1, 1, 1});
    // The panel darkens the white background under it; the figures are light text on it.
    EXPECT_LT(image.at(6, 6).r, 128);
    // A corner far from the overlay must keep the clear colour, so the panel does not darken the
    // whole target.
    EXPECT_TRUE(pixelNear(image.at(150, 90), kWhite));
    int light_pixels_on_panel = 0;
    for (int y = 8; y < 60; ++y) {
        for (int x = 8; x < 100; ++x) light_pixels_on_panel += image.at(x, y).r > 200 ? 1 : 0;
    }
    EXPECT_GT(light_pixels_on_panel, 100);
    EXPECT_TRUE(log::capturedLines().empty());
}

}  // namespace
}  // namespace sprout::render::testing
