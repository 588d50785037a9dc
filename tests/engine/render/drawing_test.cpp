// Drawing commands into a small offscreen target and reading the pixels back.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/math.h"
#include "engine/render/geometry.h"
#include "tests/engine/render/render_fixture.h"

namespace sprout::render::testing {
namespace {

using RenderDrawingTest = RenderTest;

// Plain rects and textured quads take turns here, so the painter's order must hold across kinds of
// command and not just within one.
TEST_F(RenderDrawingTest, LaterCommandsCoverEarlierOnes) {
    const TextureHandle white = renderer.createTexture(solidImage(4, 4, kWhite));
    const Image image = drawFrame({
        FilledRect{Rect{{0, 0}, {32, 32}}, Color{1, 0, 0, 1}},
        Quad{.corners = cornersOf(Rect{{16, 16}, {32, 32}}), .texture = white, .tint = Color{0, 0, 1, 1}},
        FilledRect{Rect{{40, 40}, {8, 8}}, Color{0, 1, 0, 1}},
    });
    EXPECT_TRUE(pixelNear(image.at(8, 8), kRed));
    EXPECT_TRUE(pixelNear(image.at(20, 20), kBlue));   // the quad over the red rect
    EXPECT_TRUE(pixelNear(image.at(44, 44), kGreen));  // the green rect over the quad
    // Inside the quad, which spans 16 to 48, but past the red rect that ends at 32 and before the
    // green one that starts at 40.
    EXPECT_TRUE(pixelNear(image.at(36, 36), kBlue));
    EXPECT_TRUE(pixelNear(image.at(60, 60), kBlack));
    EXPECT_TRUE(pixelNear(image.at(32, 8), kBlack));  // a rect's far edge is exclusive
    EXPECT_TRUE(pixelNear(image.at(31, 8), kRed));
}

// Three ways to get half-transparent red must blend alike: alpha in a plain colour, in a tint and
// in the texels. Half of red over half of blue gives about (128, 0, 127), and the result stays
// opaque.
TEST_F(RenderDrawingTest, HalfTransparentRedOverBlueIsPurple) {
    const TextureHandle white = renderer.createTexture(solidImage(4, 4, kWhite));
    const TextureHandle half_red = renderer.createTexture(solidImage(4, 4, Pixel{255, 0, 0, 128}));
    const Color blue{0, 0, 1, 1};
    const Rect area{{8, 8}, {16, 16}};
    const struct {
        const char* name;
        DrawCommand command;
    } cases[] = {
        {"plain rect", FilledRect{area, Color{1, 0, 0, 0.5F}}},
        {"white texture tinted",
         Quad{.corners = cornersOf(area), .texture = white, .tint = Color{1, 0, 0, 0.5F}}},
        {"half-alpha texture", Quad{.corners = cornersOf(area), .texture = half_red}},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        // The blue ground is drawn again for each case, so no case blends over the result of
        // another.
        const Image image = drawFrame({FilledRect{Rect{{0, 0}, {64, 64}}, blue}, item.command});
        // The tolerance of 3 covers the rounding of 0.5 against 128/255, which is about 0.502.
        EXPECT_TRUE(pixelNear(image.at(16, 16), Pixel{128, 0, 127, 255}, 3));
        EXPECT_TRUE(pixelNear(image.at(40, 40), kBlue));
    }
}

// Turning about the vertical axis scales x by cos 60 = 0.5, so corners at -20 and 20 land at -10
// and 10. The sprite then spans 22 to 42 across and keeps its full height of 40.
TEST_F(RenderDrawingTest, QuadTurnedSixtyDegreesAboutUpIsHalfAsWide) {
    const TextureHandle white = renderer.createTexture(solidImage(8, 8, kWhite));
    // A 40x40 sprite centred at (32, 32), turned about the vertical axis and projected orthographically.
    const Quat turn = Quat::fromEulerDegrees({0, 60, 0});
    Corners corners;
    const Vec3 local[4] = {{-20, -20, 0}, {20, -20, 0}, {20, 20, 0}, {-20, 20, 0}};
    // Dropping z after the turn is the orthographic projection; the shift then puts the centre at
    // (32, 32).
    for (int i = 0; i < 4; ++i) corners[i] = turn.rotate(local[i]).xy() + Vec2{32, 32};

    // A default handle, which names no texture, must cover the same outline as a white texture.
    for (const TextureHandle texture : {white, TextureHandle{}}) {
        const Image image = drawFrame({Quad{.corners = corners, .texture = texture}});
        const Bounds lit = litBounds(image);
        EXPECT_NEAR(lit.width(), 40 * std::cos(60 * kDegreesToRadians), 1.0);
        EXPECT_EQ(lit.height(), 40);
    }
}

TEST_F(RenderDrawingTest, FlipsAndUvRectPickTheTexels) {
    // Left half red, right half green; top row bright, bottom row dark.
    Image source = solidImage(2, 2, kRed);
    // Texels are stored row by row from the top: red, green, then dark red, dark green.
    source.pixels = {kRed, kGreen, Pixel{128, 0, 0, 255}, Pixel{0, 128, 0, 255}};
    const TextureHandle texture = renderer.createTexture(source);
    // Each of the two texels covers 16 pixels of the 32, so the samples at 4 and 28 lie well away
    // from the seam in the middle.
    const Rect area{{0, 0}, {32, 32}};
    // Two opposite corners are enough to tell the cases apart. With flip x, for example, the top
    // left shows green and the bottom right dark red. The last case starts its uv rect at 0.5, so
    // the red column never shows.
    const struct {
        const char* name;
        Quad quad;
        Pixel top_left;
        Pixel bottom_right;
    } cases[] = {
        {"as is", Quad{.corners = cornersOf(area), .texture = texture}, kRed, Pixel{0, 128, 0, 255}},
        {"flip x", Quad{.corners = cornersOf(area), .texture = texture, .flip_x = true}, kGreen,
         Pixel{128, 0, 0, 255}},
        {"flip y", Quad{.corners = cornersOf(area), .texture = texture, .flip_y = true},
         Pixel{128, 0, 0, 255}, kGreen},
        {"right column only",
         Quad{.corners = cornersOf(area), .texture = texture, .uv = Rect{{0.5F, 0}, {0.5F, 1}}}, kGreen,
         Pixel{0, 128, 0, 255}},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        const Image image = drawFrame({item.quad});
        EXPECT_TRUE(pixelNear(image.at(4, 4), item.top_left, 4));
        EXPECT_TRUE(pixelNear(image.at(28, 28), item.bottom_right, 4));
    }
}

// A 12x12 panel texture with 4-pixel borders: each corner its own colour, grey edges, a white centre.
class RenderNineSliceTest : public RenderTest {
  protected:
    void SetUp() override {
        // Called by hand because this override replaces the base set-up, which the test framework
        // would not run on its own.
        RenderTest::SetUp();
        Image panel = solidImage(12, 12, kGray);
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 12; ++x) {
                // Cuts each axis into thirds: texels 0 to 3, 4 to 7 and 8 to 11.
                const bool left = x < 4, right = x >= 8, top = y < 4, bottom = y >= 8;
                Pixel& pixel = panel.pixels[y * 12 + x];
                // A texel that matches none of these conditions lies on an edge between two
                // corners and keeps the grey it was filled with.
                if (top && left) pixel = kRed;
                if (top && right) pixel = kGreen;
                if (bottom && right) pixel = kBlue;
                if (bottom && left) pixel = kYellow;
                if (!left && !right && !top && !bottom) pixel = kWhite;
            }
        }
        texture = renderer.createTexture(panel);
    }

    static constexpr Pixel kGray{128, 128, 128, 255};
    static constexpr Pixel kYellow{255, 255, 0, 255};
    TextureHandle texture;
};

// A drawn corner is the border times its scale, 4 * 1 = 4 or 4 * 2 = 8 pixels. When two borders do
// not fit, they shrink to share the panel: 4 + 4 into 6 gives 3 each.
TEST_F(RenderNineSliceTest, CornersKeepTheirSizeWhileEdgesAndCentreStretch) {
    const struct {
        const char* name;
        Rect area;
        float border_scale;
        int corner;  // expected drawn corner size in pixels
    } cases[] = {
        {"wide panel", Rect{{2, 2}, {60, 40}}, 1.0F, 4},
        {"borders drawn twice as big", Rect{{2, 2}, {60, 40}}, 2.0F, 8},
        {"panel smaller than its borders", Rect{{2, 2}, {6, 6}}, 1.0F, 3},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        SlicedQuad quad{.corners = cornersOf(item.area),
                        .texture = texture,
                        .borders = Borders{4, 4, 4, 4},
                        .border_scale = item.border_scale};
        const Image image = drawFrame({quad});
        const int left = static_cast<int>(item.area.min.x);
        const int top = static_cast<int>(item.area.min.y);
        // The far edge is exclusive, so the last pixel inside is one less: 2 + 60 - 1 = 61 across
        // and 2 + 40 - 1 = 41 down for the wide panel.
        const int right = static_cast<int>(item.area.max().x) - 1;
        const int bottom = static_cast<int>(item.area.max().y) - 1;
        const int inset = item.corner - 1;
        // Every pixel of each corner block is the corner's colour, and the next one out is not.
        for (int d = 0; d <= inset; ++d) {
            EXPECT_TRUE(pixelNear(image.at(left + d, top + d), kRed, 4)) << "top-left, step " << d;
            EXPECT_TRUE(pixelNear(image.at(right - d, top + d), kGreen, 4)) << "top-right, step " << d;
            EXPECT_TRUE(pixelNear(image.at(right - d, bottom - d), kBlue, 4)) << "bottom-right, step " << d;
            EXPECT_TRUE(pixelNear(image.at(left + d, bottom - d), kYellow, 4)) << "bottom-left, step " << d;
        }
        // One step past the red block. In the wide panel that is the white centre at (6, 6); in
        // the small one it is already the blue corner at (5, 5). The wide tolerance of 40 refuses
        // even a reddish blend.
        EXPECT_FALSE(pixelNear(image.at(left + item.corner, top + item.corner), kRed, 40));
        // The column just outside the panel must stay untouched, so the corners do not grow
        // outwards.
        EXPECT_TRUE(pixelNear(image.at(left - 1, top), kBlack));
        // The small panel is skipped: its corners take 3 + 3 = 6 pixels, which leaves no edge or
        // centre to sample.
        if (item.area.size.x > 20) {
            const Vec2 middle = item.area.center();
            EXPECT_TRUE(
                pixelNear(image.at(static_cast<int>(middle.x), static_cast<int>(middle.y)), kWhite, 4));
            EXPECT_TRUE(pixelNear(image.at(static_cast<int>(middle.x), top + 1), kGray, 4));   // top edge
            EXPECT_TRUE(pixelNear(image.at(left + 1, static_cast<int>(middle.y)), kGray, 4));  // left edge
        }
    }
}

// Borders that meet in the middle of the texture leave the stretched bands no texture rows of their
// own: they must still draw the texture's middle, not whatever a band of no height samples.
TEST_F(RenderNineSliceTest, BordersMeetingInTheMiddleStretchTheMiddleRowAndColumn) {
    // Borders of 6 on each side use up the 12 texels, so the middle bands have no texels between
    // them. The nearest texels to the middle, 5 and 6, are white on both axes.
    const Rect area{{2, 2}, {60, 40}};
    const Image image = drawFrame(
        {SlicedQuad{.corners = cornersOf(area), .texture = texture, .borders = Borders{6, 6, 6, 6}}});
    const int middle_x = static_cast<int>(area.center().x);
    const int middle_y = static_cast<int>(area.center().y);
    EXPECT_TRUE(pixelNear(image.at(middle_x, middle_y), kWhite, 4));
    // One pixel in from the panel's left side, so it reads a border texel across and the stretched
    // middle down, which is the grey edge.
    EXPECT_TRUE(pixelNear(image.at(3, middle_y), kGray, 4));  // left edge, half way down
    EXPECT_TRUE(pixelNear(image.at(middle_x, 3), kGray, 4));  // top edge, half way across
    EXPECT_TRUE(pixelNear(image.at(3, 3), kRed, 4));          // corners keep their colours
    // One pixel in from the last one at (61, 41), which reads texel (10, 10) of the blue corner.
    EXPECT_TRUE(pixelNear(image.at(60, 40), kBlue, 4));
}

// The flip swaps left and right only: green and blue move to the left side, red to the top right.
// Top and bottom keep their places.
TEST_F(RenderNineSliceTest, FlipMirrorsTheCorners) {
    const Image image = drawFrame({SlicedQuad{.corners = cornersOf(Rect{{2, 2}, {60, 40}}),
                                              .texture = texture,
                                              .borders = Borders{4, 4, 4, 4},
                                              .flip_x = true}});
    EXPECT_TRUE(pixelNear(image.at(3, 3), kGreen, 4));
    EXPECT_TRUE(pixelNear(image.at(60, 3), kRed, 4));
    EXPECT_TRUE(pixelNear(image.at(3, 40), kBlue, 4));
}

// Rows covered over half by the line in column x (on black, white line).
int coveredRows(const Image& image, int x) {
    int rows = 0;
    // The line is white on black, so the red channel alone gives the coverage; above 127 means
    // more than half.
    for (int y = 0; y < image.height; ++y) rows += image.at(x, y).r > 127 ? 1 : 0;
    return rows;
}

TEST_F(RenderDrawingTest, LineStripRunsFromStartWidthToEndWidth) {
    const LineStrip strip{.points = {{2, 32}, {62, 32}}, .start_width = 4, .end_width = 16};
    const Image image = drawFrame({strip});
    // Width grows linearly along the 60-pixel strip: 4 at x=2, 16 at x=62.
    for (const int x : {8, 32, 56}) {
        // The extra 0.5 measures at the pixel's centre. At x=8 that is 4 + 12 * 6.5 / 60 = 5.3, at
        // x=32 it is 10.1 and at x=56 it is 14.9. Rows are whole numbers, hence the tolerance of
        // about one.
        const float expected = 4.0F + 12.0F * (static_cast<float>(x) + 0.5F - 2.0F) / 60.0F;
        EXPECT_NEAR(coveredRows(image, x), expected, 1.01) << "at x=" << x;
    }
    EXPECT_EQ(coveredRows(image, 1), 0);  // butt ends: nothing before the first point
}

// The middle point lies at 32 of 64 pixels, half the length, so the colour there is half red and
// half blue.
TEST_F(RenderDrawingTest, LineStripBlendsColourFromStartToEnd) {
    const LineStrip strip{.points = {{0, 32}, {32, 32}, {64, 32}},
                          .start_width = 8,
                          .end_width = 8,
                          .start_color = Color{1, 0, 0, 1},
                          .end_color = Color{0, 0, 1, 1}};
    const Image image = drawFrame({strip});
    // Not quite pure red: the pixel's centre is 1.5 of 64 along, which already mixes in about 6 of
    // 255 levels of blue. The tolerance of 12 leaves room for that.
    EXPECT_TRUE(pixelNear(image.at(1, 32), kRed, 12));
    EXPECT_TRUE(pixelNear(image.at(32, 32), Pixel{128, 0, 128, 255}, 12));
    EXPECT_TRUE(pixelNear(image.at(62, 32), kBlue, 12));
}

TEST_F(RenderDrawingTest, LineStripJoinsItsSegmentsWithoutAGap) {
    // An L: right along y=16, then down along x=48. The outer corner of a mitred join is filled.
    const LineStrip strip{.points = {{8, 16}, {48, 16}, {48, 56}}, .start_width = 8, .end_width = 8};
    const Image image = drawFrame({strip});
    // The strip reaches 4 to each side of its line, so the bend's outer corner is at (52, 12). The
    // first segment ends at x=48 and the second starts at y=16, so this pixel belongs to neither
    // and is lit only by the join.
    EXPECT_TRUE(pixelNear(image.at(51, 13), kWhite, 8));  // outer corner of the bend
    EXPECT_TRUE(pixelNear(image.at(48, 16), kWhite, 8));
    EXPECT_TRUE(pixelNear(image.at(30, 16), kWhite, 8));
    EXPECT_TRUE(pixelNear(image.at(48, 40), kWhite, 8));
    // In the open side of the L, where a join drawn the wrong way would spill.
    EXPECT_TRUE(pixelNear(image.at(30, 40), kBlack));
}

// No point, one point, and two equal points: none of them gives a direction to widen the line
// across, so the result must be an empty picture and not a stray shape.
TEST_F(RenderDrawingTest, DegenerateLineStripsDrawNothing) {
    const LineStrip cases[] = {
        LineStrip{},
        LineStrip{.points = {{10, 10}}},
        LineStrip{.points = {{10, 10}, {10, 10}}},
    };
    for (const LineStrip& strip : cases) {
        const Image image = drawFrame({strip});
        EXPECT_TRUE(litBounds(image).empty());
    }
}

TEST_F(RenderDrawingTest, CircleCoversItsAreaAroundItsCentre) {
    // The soft rim fades across the true edge, so single pixels there say little; the sums below
    // do not depend on how wide the fade is.
    const Image image = drawFrame({FilledCircle{.center = {32, 32}, .radius = 12}});
    // The soft rim fades across the true edge, so the ink (coverage summed) is the circle's area.
    double ink = 0;
    double ink_x = 0;
    double ink_y = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // The circle is white on black, so the red channel over 255 is the share of the pixel
            // that is covered.
            const double coverage = image.at(x, y).r / 255.0;
            ink += coverage;
            // Weighted by pixel centres, hence the 0.5, so that dividing by the ink gives the
            // centre of mass in the same coordinates as the circle's centre.
            ink_x += coverage * (x + 0.5);
            ink_y += coverage * (y + 0.5);
        }
    }
    // The area is pi * 144, about 452 pixels, and 3 percent of it allows an error of about 14.
    EXPECT_NEAR(ink, kPi * 12 * 12, kPi * 12 * 12 * 0.03);
    EXPECT_NEAR(ink_x / ink, 32.0, 0.75);
    EXPECT_NEAR(ink_y / ink, 32.0, 0.75);
    // With a threshold of 0 even the faintest rim pixel counts, so the width is the diameter of 24
    // plus about one for the fade.
    const Bounds lit = litBounds(image, 0);
    EXPECT_NEAR(lit.width(), 25, 1);
    EXPECT_TRUE(pixelNear(image.at(32, 32), kWhite));
    EXPECT_TRUE(pixelNear(image.at(32 + 9, 32 + 9), kBlack));  // outside: 12.7 from the centre
}

TEST_F(RenderDrawingTest, UnloadedTextureDrawsTheCheckerAndSaysSoOnce) {
    const TextureHandle texture = renderer.createTexture(solidImage(4, 4, kWhite));
    renderer.unloadTexture(texture);
    const Quad quad{.corners = cornersOf(Rect{{0, 0}, {16, 16}}), .texture = texture};
    // Drawn twice on purpose: the second frame must show the checker again while the message count
    // below stays at one.
    drawFrame({quad});
    const Image image = drawFrame({quad});
    EXPECT_TRUE(pixelNear(image.at(1, 1), Pixel{255, 0, 255, 255}));
    EXPECT_EQ(
        log::capturedCount("Renderer: a draw command uses a texture that was unloaded or belongs to another "
                           "renderer; drawing a checker."),
        1U);
}

// Ten white quads, one red and one white make three runs. The last white quad cannot join the
// first ten, because moving it ahead of the red one would change what covers what.
TEST_F(RenderDrawingTest, ConsecutiveCommandsOnOneTextureShareABatch) {
    const TextureHandle white = renderer.createTexture(solidImage(4, 4, kWhite));
    const TextureHandle other = renderer.createTexture(solidImage(4, 4, kRed));
    DrawList commands;
    for (int i = 0; i < 10; ++i)
        commands.push_back(Quad{.corners = cornersOf(Rect{{0, 0}, {4, 4}}), .texture = white});
    commands.push_back(Quad{.corners = cornersOf(Rect{{0, 0}, {4, 4}}), .texture = other});
    commands.push_back(Quad{.corners = cornersOf(Rect{{0, 0}, {4, 4}}), .texture = white});
    drawFrame(commands);
    EXPECT_EQ(renderer.lastFrameCounts().commands, 12);
    EXPECT_EQ(renderer.lastFrameCounts().batches, 3);
    // Two triangles for each of the 12 quads; sharing a batch saves draw calls, not geometry.
    EXPECT_EQ(renderer.lastFrameCounts().triangles, 24);
}

// Each run's indices count from its own first vertex: a shape of any kind after a run on another texture
// still lands where it was drawn, and nothing lands where it was not.
TEST_F(RenderDrawingTest, EveryKindOfShapeKeepsItsPlaceAfterARunOnAnotherTexture) {
    const TextureHandle white = renderer.createTexture(solidImage(4, 4, kWhite));
    const TextureHandle red = renderer.createTexture(solidImage(4, 4, kRed));
    // On the same red texture as the quad before it, so the two share one run and the sliced
    // panel's vertices do not start at zero within it.
    SlicedQuad sliced{.corners = cornersOf(Rect{{40, 0}, {16, 16}}), .texture = red};
    sliced.borders = {1, 1, 1, 1};
    const Image image = drawFrame({
        Quad{.corners = cornersOf(Rect{{0, 0}, {8, 8}}), .texture = white},
        FilledCircle{.center = {20, 4}, .radius = 3, .color = Color{0, 0, 1, 1}},
        Quad{.corners = cornersOf(Rect{{28, 0}, {8, 8}}), .texture = red},
        sliced,
        LineStrip{.points = {{0, 30}, {20, 30}},
                  .start_width = 4,
                  .end_width = 4,
                  .start_color = Color{0, 1, 0, 1},
                  .end_color = Color{0, 1, 0, 1}},
        Quad{.corners = cornersOf(Rect{{30, 26}, {8, 8}}), .texture = white, .tint = Color{0, 0, 1, 1}},
        FilledRect{Rect{{50, 26}, {8, 8}}, Color{0, 1, 0, 1}},
    });
    // The runs are white quad, circle without texture, red quad with the sliced panel, line
    // without texture, white quad, rect without texture.
    EXPECT_EQ(renderer.lastFrameCounts().batches, 6);
    EXPECT_TRUE(pixelNear(image.at(4, 4), kWhite));
    EXPECT_TRUE(pixelNear(image.at(20, 4), kBlue));
    EXPECT_TRUE(pixelNear(image.at(32, 4), kRed));
    EXPECT_TRUE(pixelNear(image.at(48, 8), kRed));
    EXPECT_TRUE(pixelNear(image.at(10, 30), kGreen));
    EXPECT_TRUE(pixelNear(image.at(34, 30), kBlue));
    EXPECT_TRUE(pixelNear(image.at(54, 30), kGreen));
    // These points lie in the gaps between and below the shapes, such as x=12 between the quad
    // that ends at 8 and the circle that starts at 17. A triangle built from another run's
    // vertices could stretch across them.
    for (const auto& [x, y] : {std::pair{12, 4}, std::pair{24, 12}, std::pair{38, 4}, std::pair{60, 4},
                               std::pair{10, 40}, std::pair{45, 30}, std::pair{60, 40}})
        EXPECT_TRUE(pixelNear(image.at(x, y), kBlack)) << x << ", " << y;
}

// A sprite drawn straight into the frame lands on exactly the pixels its Quad command would: upright or
// turned, at fractional corners, flipped, tinted, on the fallback for a stale handle.
TEST_F(RenderDrawingTest, SpriteDrawnStraightMatchesItsQuadCommand) {
    Image pixels = solidImage(4, 4, kWhite);
    pixels.pixels[0] = kRed;  // the top-left texel shows which way the image lies
    // The last texel, bottom right. With two different marked corners a flip on either axis
    // changes the picture.
    pixels.pixels[15] = kBlue;
    const TextureHandle picture = renderer.createTexture(pixels);
    const TextureHandle gone = renderer.createTexture(solidImage(4, 4, kGreen));
    // The handle is stale from here on, so its case compares the fallback drawing on both paths.
    renderer.unloadTexture(gone);
    const struct {
        const char* name;
        Corners corners;
        TextureHandle texture;
        Color tint;
        bool flip_x;
        bool flip_y;
    } cases[] = {
        {"upright", cornersOf(Rect{{8, 8}, {16, 16}}), picture, Color::white(), false, false},
        {"fractional corners", cornersOf(Rect{{7.5F, 8.49F}, {16.5F, 15.51F}}), picture, Color::white(),
         false, false},
        {"flipped both ways", cornersOf(Rect{{8, 8}, {16, 16}}), picture, Color::white(), true, true},
        {"tinted", cornersOf(Rect{{8, 8}, {16, 16}}), picture, Color{0.5F, 1, 0.25F, 0.75F}, false, false},
        {"turned", cornersOf(Vec2{32, 32}, Vec2{20, 12}, 30.0F), picture, Color::white(), true, false},
        {"partly off the target", cornersOf(Rect{{-6, 50}, {16, 20}}), picture, Color::white(), false, false},
        {"stale handle", cornersOf(Rect{{8, 8}, {16, 16}}), gone, Color::white(), false, false},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        // The listed Quad gives the reference picture for the same corners, tint and flips.
        const Image expected = drawFrame({Quad{.corners = item.corners,
                                               .texture = item.texture,
                                               .tint = item.tint,
                                               .flip_x = item.flip_x,
                                               .flip_y = item.flip_y}});
        // Cleared to black like the reference frame, since the comparison covers the whole target
        // and not just the sprite.
        renderer.beginFrame(Color{0, 0, 0, 1});
        renderer.drawSprite(item.texture, item.corners, item.tint, item.flip_x, item.flip_y);
        const Image drawn = renderer.readPixels();
        renderer.endFrame();
        // Compared without a tolerance: a difference of one level or one pixel fails.
        EXPECT_EQ(drawn.pixels, expected.pixels);
        // A sprite drawn straight counts as one command, the same as a listed one. The counts are
        // read after endFrame, when this frame has become the last one.
        EXPECT_EQ(renderer.lastFrameCounts().commands, 1);
    }
}

// Sprites drawn straight and lists drawn between them keep painter's order, share batches where they
// share a texture, and what was drawn with a texture unloaded mid-frame still shows.
TEST_F(RenderDrawingTest, SpritesDrawnStraightKeepPaintersOrderWithTheListsBetweenThem) {
    const TextureHandle white = renderer.createTexture(solidImage(4, 4, kWhite));
    const TextureHandle red = renderer.createTexture(solidImage(4, 4, kRed));
    renderer.beginFrame(Color{0, 0, 0, 1});
    // The shapes overlap in steps: white covers x 0 to 32, the green list 16 to 48 and the blue
    // sprite 32 to 64. Each boundary therefore shows which one was drawn later.
    renderer.drawSprite(white, cornersOf(Rect{{0, 0}, {32, 32}}), Color::white());
    renderer.draw({FilledRect{Rect{{16, 0}, {32, 32}}, Color{0, 1, 0, 1}}});
    renderer.drawSprite(white, cornersOf(Rect{{32, 0}, {32, 32}}), Color{0, 0, 1, 1});
    renderer.drawSprite(white, cornersOf(Rect{{0, 32}, {32, 32}}), Color{0, 0, 1, 1});
    renderer.drawSprite(red, cornersOf(Rect{{32, 32}, {32, 32}}), Color::white());
    // Unloaded after its sprite was drawn but before the pixels are read. Work still waiting for
    // the texture must be finished first or the red square would be lost.
    renderer.unloadTexture(red);
    const Image image = renderer.readPixels();
    renderer.endFrame();
    EXPECT_TRUE(pixelNear(image.at(8, 8), kWhite));
    EXPECT_TRUE(pixelNear(image.at(24, 8), kGreen));  // the list over the first sprite
    EXPECT_TRUE(pixelNear(image.at(40, 8), kBlue));   // the next sprite over the list
    EXPECT_TRUE(pixelNear(image.at(8, 40), kBlue));
    EXPECT_TRUE(pixelNear(image.at(40, 40), kRed));
    // Four sprites and the one rect from the list.
    EXPECT_EQ(renderer.lastFrameCounts().commands, 5);
    EXPECT_EQ(renderer.lastFrameCounts().batches, 4);  // white, plain, white twice, red
}

// Sprites and listed shapes on one texture share a run, whose indices the sprites before a listed
// shape no longer take from the kept quad pattern: every shape still lands where it was drawn.
TEST_F(RenderDrawingTest, SpritesAndListedShapesSharingARunLandWhereDrawn) {
    const TextureHandle white = renderer.createTexture(solidImage(4, 4, kWhite));
    // Needs nine cells where a sprite needs a single quad, so it breaks any fixed pattern of
    // indices within the run.
    SlicedQuad sliced{
        .corners = cornersOf(Rect{{40, 40}, {16, 16}}), .texture = white, .tint = Color{1, 0, 0, 1}};
    sliced.borders = {1, 1, 1, 1};
    const DrawList listed = {
        Quad{.corners = cornersOf(Rect{{24, 0}, {8, 8}}), .texture = white, .tint = Color{0, 0, 1, 1}},
        sliced};
    // The first two are drawn before the list and the last two after it, so the run changes from
    // sprites to listed shapes and back.
    const std::pair<Rect, Color> sprites[] = {{Rect{{0, 0}, {8, 8}}, Color::white()},
                                              {Rect{{12, 0}, {8, 8}}, Color{0, 1, 0, 1}},
                                              {Rect{{0, 40}, {16, 16}}, Color{0, 0, 1, 1}},
                                              {Rect{{20, 40}, {8, 8}}, Color{1, 0, 0, 1}}};
    // The same six shapes in the same order as one plain list, which gives the reference picture.
    DrawList all;
    for (int index = 0; index < 2; ++index)
        all.push_back(Quad{
            .corners = cornersOf(sprites[index].first), .texture = white, .tint = sprites[index].second});
    all.insert(all.end(), listed.begin(), listed.end());
    for (int index = 2; index < 4; ++index)
        all.push_back(Quad{
            .corners = cornersOf(sprites[index].first), .texture = white, .tint = sprites[index].second});
    const Image expected = drawFrame(all);

    // Now the mixed way: two sprites, the list, two more sprites, with nothing else between them.
    renderer.beginFrame(Color{0, 0, 0, 1});
    for (int index = 0; index < 2; ++index)
        renderer.drawSprite(white, cornersOf(sprites[index].first), sprites[index].second);
    renderer.draw(listed);
    for (int index = 2; index < 4; ++index)
        renderer.drawSprite(white, cornersOf(sprites[index].first), sprites[index].second);
    const Image drawn = renderer.readPixels();
    renderer.endFrame();
    EXPECT_EQ(drawn.pixels, expected.pixels);
    EXPECT_TRUE(pixelNear(drawn.at(16, 4), kGreen));
    EXPECT_TRUE(pixelNear(drawn.at(28, 4), kBlue));
    EXPECT_TRUE(pixelNear(drawn.at(48, 48), kRed));
    EXPECT_TRUE(pixelNear(drawn.at(24, 44), kRed));
    // One texture throughout, so switching between the two ways of drawing must not split the run.
    EXPECT_EQ(renderer.lastFrameCounts().batches, 1);
    // Five plain quads, four sprites and one listed, make 10 triangles; the sliced panel's nine
    // cells make 18, so 28 together.
    EXPECT_EQ(renderer.lastFrameCounts().triangles, 2 * 5 + 18);
}

TEST(RenderTargetSize, OffscreenTargetsTakeAnySizeAndRefuseEmptyOnes) {
    Renderer renderer;
    // The smallest target, a flat one and a tall one, so a mix-up of width and height shows. The
    // same renderer is opened again each time, and the new size must replace the old.
    for (const auto& [width, height] : {std::pair{1, 1}, std::pair{320, 7}, std::pair{9, 400}}) {
        ASSERT_TRUE(renderer.openOffscreen(width, height));
        renderer.beginFrame(Color{0, 1, 0, 1});
        renderer.draw({FilledRect{Rect{{0, 0}, {1, 1}}, Color{1, 0, 0, 1}}});
        const Image image = renderer.readPixels();
        ASSERT_EQ(image.width, width);
        ASSERT_EQ(image.height, height);
        EXPECT_TRUE(pixelNear(image.at(0, 0), kRed));
        // In the 1x1 target the last pixel is also the first, so it holds the red rect and no
        // green is left.
        EXPECT_TRUE(pixelNear(image.at(width - 1, height - 1), width * height > 1 ? kGreen : kRed));
        renderer.endFrame();
    }
    // Empties the capture so that the message checked below can only come from the next call.
    log::clearCapture();
    EXPECT_FALSE(renderer.openOffscreen(0, 10));
    // The renderer was still open at 9x400 from the loop; a refused size leaves it closed instead
    // of keeping the old target.
    EXPECT_FALSE(renderer.isOpen());
    EXPECT_TRUE(log::captured("Offscreen canvas: size 0x10 is empty; expected at least 1x1 pixels"));
}

}  // namespace
}  // namespace sprout::render::testing

namespace sprout::render::detail {
namespace {

// The software renderer's snapping and every colour go through this rounding: it must be std::round's.
TEST(RoundHalfAwayTest, RoundsAsTheStandardLibraryDoes) {
    // Picked for the places where rounding goes wrong. Ties go away from zero, so 2.5 gives 3 and
    // -2.5 gives -3. For 0.49999997, adding 0.5 in float would already reach 1. The value
    // 8388607.5 is the last one with a half, and 3.0e9 does not fit a 32-bit signed integer.
    const float values[] = {0.0F,   -0.0F,       0.5F,         -0.5F,    1.5F,       2.5F,
                            -2.5F,  0.49999997F, -0.49999997F, 57.9999F, 8388607.5F, 8388609.0F,
                            1.0e9F, -1.0e9F,     3.0e9F,       -3.0e9F,  254.5F,     127.49999F};
    for (const float value : values) EXPECT_EQ(roundHalfAway(value), std::round(value)) << value;
    // Not a number is unequal even to itself, so it cannot go through the comparison above and is
    // checked apart.
    EXPECT_TRUE(std::isnan(roundHalfAway(std::nanf(""))));
}

TEST(SdlColorTest, ChannelsRoundClampAndReadNotANumberAsZero) {
    // One rule for each channel: 0.5 * 255 = 127.5 rounds up to 128, 1.5 is held at 255, -1 at 0,
    // and not a number becomes 0.
    const SDL_Color half = toSdlColor(Color{0.5F, 1.5F, -1.0F, std::nanf("")});
    EXPECT_EQ(half.r, 128);
    EXPECT_EQ(half.g, 255);
    EXPECT_EQ(half.b, 0);
    EXPECT_EQ(half.a, 0);
    const SDL_Color white = toSdlColor(Color::white());
    // A channel holds at most 255, so the sum reaches 1020 only when all four are full.
    EXPECT_EQ(white.r + white.g + white.b + white.a, 4 * 255);
}

}  // namespace
}  // namespace sprout::render::detail
