// Sprites drawn through the draw system: depth order, blending, turned and sliced sprites, and bounds.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/graphics/graphics_fixture.h"

namespace sprout::testing {
namespace {

// Draws sprites onto a small canvas and reads single pixels back, and compares the rectangles that
// sprites report with ones worked out by hand. The drawing tests follow one path: add sprites to
// the world, set their fields, call drawFrame and probe the image where the sprites do or do not
// overlap. The bounds tests need no frame, because they ask the renderer component directly. The
// fixture sets up the canvas and camera before each test, and the pixel positions below depend on
// its scale of 108 pixels per unit.
constexpr render::Pixel kRed{255, 0, 0, 255};
constexpr render::Pixel kGreen{0, 255, 0, 255};
constexpr render::Pixel kBlue{0, 0, 255, 255};
constexpr Color kRedColor{1, 0, 0, 1};
constexpr Color kBlueColor{0, 0, 1, 1};

// A 216 x 216 canvas showing 2 x 2 world units: 108 pixels per unit, the world origin at pixel (108, 108).
class SpriteDrawingTest : public GraphicsTest {
  protected:
    // The pixel numbers in the tests rest on these two calls: 216 pixels across 2 units gives 108
    // per unit, so a change here moves the probes off their sprites.
    void SetUp() override {
        openCanvas(216, 216);
        addCamera(1.0F);
    }
};

// The default values let a table row give only what it is about: {"Default", 2} leaves z at 0.
struct Placement {
    const char* layer = "Default";
    int order = 0;
    float z = 0.0F;
};

// Each square is one unit wide, so red covers x from 27 to 135 and blue from 81 to 189. The
// overlap runs from 81 to 135 and holds the probe at 108. Where red wins, it wins although blue
// was made later, so creation order alone cannot explain the result. The distance rows show that a
// smaller z is nearer.
TEST_F(SpriteDrawingTest, DepthRulesDecideWhichOfTwoOverlappingSpritesIsInFront) {
    // The red sprite is always made first; the blue one overlaps it from the right.
    const struct {
        const char* name;
        Placement red;
        Placement blue;
        render::Pixel in_front;
    } cases[] = {
        {"layer beats order", {"Character_Layer", 0}, {"Default", 100}, kRed},
        {"a later layer beats an earlier one", {"Character_Layer", 5}, {"Drag_Layer", -5}, kBlue},
        {"order beats creation", {"Default", 2}, {"Default", 1}, kRed},
        {"order beats distance", {"Default", 1, 5.0F}, {"Default", 0, -5.0F}, kRed},
        {"nearer beats creation", {"Default", 0, -1.0F}, {"Default", 0, 0.0F}, kRed},
        {"creation breaks ties", {"Default", 0}, {"Default", 0}, kBlue},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        // The colour tints a white image, so both sprites share one picture and differ only in
        // tint and placement.
        SpriteRenderer& red = addSprite("white_square", {-0.25F, 0, item.red.z}, kRedColor);
        red.sortingLayerName = item.red.layer;
        red.sortingOrder = item.red.order;
        SpriteRenderer& blue = addSprite("white_square", {0.25F, 0, item.blue.z}, kBlueColor);
        blue.sortingLayerName = item.blue.layer;
        blue.sortingOrder = item.blue.order;

        // One frame serves all three probes, so they describe the same draw order.
        const render::Image image = drawFrame();
        EXPECT_TRUE(pixelNear(image.at(108, 108), item.in_front));
        EXPECT_TRUE(pixelNear(image.at(60, 108), kRed));    // only the red one reaches here
        EXPECT_TRUE(pixelNear(image.at(156, 108), kBlue));  // only the blue one
        // The rows share one world. The pair has to be gone before the next one is made, or old
        // squares would still cover the probed pixels. Neither reference may be used after the
        // flush.
        world.destroy(red.gameObject());
        world.destroy(blue.gameObject());
        world.flushDestroyed();
    }
}

TEST_F(SpriteDrawingTest, SortingChangesMadeBetweenFramesApplyToTheNextFrame) {
    SpriteRenderer& red = addSprite("white_square", {-0.25F, 0, 0}, kRedColor);
    addSprite("white_square", {0.25F, 0, 0}, kBlueColor);
    // Layer, order and depth are equal here, so the sprite made later is in front.
    EXPECT_TRUE(pixelNear(drawFrame().at(108, 108), kBlue));
    red.sortingLayerName = "Drag_Layer";
    EXPECT_TRUE(pixelNear(drawFrame().at(108, 108), kRed));
    red.setEnabled(false);
    // Pixel 60 is covered by red alone. At 108 the blue square would show whether or not red was
    // drawn.
    EXPECT_TRUE(pixelNear(drawFrame().at(60, 108), render::testing::kBlack));
}

// Both squares lie at the origin and the half transparent one is made second, so it is drawn over
// the blue one. Red gives 255 * 0.5 = 127.5 and blue keeps 255 * (1 - 0.5) = 127.5, while the
// result stays opaque. The tolerance of 3 leaves room for rounding either way.
TEST_F(SpriteDrawingTest, HalfTransparentSpriteBlendsWithWhatIsBehind) {
    addSprite("white_square", {}, kBlueColor);
    addSprite("white_square", {}, Color{1, 0, 0, 0.5F});
    const render::Image image = drawFrame();
    EXPECT_TRUE(pixelNear(image.at(108, 108), render::Pixel{128, 0, 127, 255}, 3));
}

TEST_F(SpriteDrawingTest, UnknownSortingLayerDrawsAsDefaultAndSaysSo) {
    SpriteRenderer& red = addSprite("white_square", {-0.25F, 0, 0}, kRedColor);
    red.sortingLayerName = "Ceiling_Layer";
    // An order of 1 would put red in front if both sprites shared a layer. Blue in front therefore
    // shows that Character_Layer still ranks above the layer red fell back to.
    red.sortingOrder = 1;
    addSprite("white_square", {0.25F, 0, 0}, kBlueColor).sortingLayerName = "Character_Layer";
    EXPECT_TRUE(pixelNear(drawFrame().at(108, 108), kBlue));
    EXPECT_TRUE(log::captured("Unknown sorting layer \"Ceiling_Layer\"; drawn as \"Default\""));
}

// The visible width is 108 times the size of the cosine: 108 * 0.5 = 54 at 60 degrees either way.
// At 180 degrees the cosine is -1, so the square is seen from behind at full width. The height
// must not change, since the turn is about the vertical axis.
TEST_F(SpriteDrawingTest, SpriteTurnedAboutUpIsNarrowerByTheCosine) {
    SpriteRenderer& sprite = addSprite("white_square");
    const struct {
        float degrees;
        int width;
    } cases[] = {{0.0F, 108}, {60.0F, 54}, {-60.0F, 54}, {180.0F, 108}};
    for (const auto& item : cases) {
        SCOPED_TRACE(item.degrees);
        sprite.transform().setLocalEulerAngles({0, item.degrees, 0});
        const Bounds lit = litBounds(drawFrame());
        EXPECT_NEAR(lit.width(), item.width, 1);
        EXPECT_NEAR(lit.height(), 108, 1);
        // The limits are inclusive pixel indices, hence the + 1: a square lit from 54 to 161 has
        // its centre at (54 + 161 + 1) / 2 = 108.
        EXPECT_NEAR((lit.min_x + lit.max_x + 1) / 2.0, 108.0, 1.0);  // still centred on its position
    }
}

TEST_F(SpriteDrawingTest, SlicedSpriteKeepsItsCornersWhenStretched) {
    // The image is 60 pixels with 20-pixel borders; at 108 pixels per unit on both sides a border stays
    // 20 screen pixels however far the panel is stretched.
    SpriteRenderer& panel = addSprite("framed_panel");
    panel.drawMode = SpriteDrawMode::Sliced;
    const struct { Vec2 size; } cases[] = {{{1.5F, 1.0F}}, {{1.8F, 0.5F}}, {{0.8F, 1.8F}}};
    for (const auto& item : cases) {
        // Sizes need not be whole pixels: 1.8 * 108 = 194.4 becomes 194. The probes keep at least
        // two pixels away from the computed outline, which absorbs this rounding.
        const int width = static_cast<int>(std::lround(item.size.x * 108));
        const int height = static_cast<int>(std::lround(item.size.y * 108));
        SCOPED_TRACE(::testing::Message() << width << "x" << height);
        panel.size = item.size;
        const render::Image image = drawFrame();
        // For the size 1.5 by 1.0 the panel is 162 by 108 pixels, so it runs from 27 to 188 across
        // and from 54 to 161 down. The last pixel is inclusive, hence the - 1 below.
        const int left = 108 - width / 2;
        const int top = 108 - height / 2;
        const int right = left + width - 1;
        const int bottom = top + height - 1;
        // Corners: blue up to 20 pixels in from each side, in all four corners.
        for (const auto& [x, y] : {std::pair{left + 3, top + 3},
                                   {left + 17, top + 17},
                                   {right - 17, top + 3},
                                   {right - 3, bottom - 17},
                                   {left + 17, bottom - 3}}) {
            EXPECT_TRUE(pixelNear(image.at(x, y), kBlue, 8)) << "at " << x << ", " << y;
        }
        // Edges are green along their middles and the centre is red. (Where a stretched slice meets its
        // neighbour the sampling blends over a few pixels, so the checks keep off those seams.)
        EXPECT_TRUE(pixelNear(image.at(108, top + 10), kGreen, 8));
        EXPECT_TRUE(pixelNear(image.at(108, bottom - 10), kGreen, 8));
        EXPECT_TRUE(pixelNear(image.at(left + 10, 108), kGreen, 8));
        EXPECT_TRUE(pixelNear(image.at(right - 10, 108), kGreen, 8));
        // Even the flattest panel, 54 pixels high, leaves 54 - 2 * 20 = 14 pixels between its
        // borders, so row 108 lies in the stretched centre.
        EXPECT_TRUE(pixelNear(image.at(108, 108), kRed, 8));
        EXPECT_TRUE(pixelNear(image.at(left - 2, 108), render::testing::kBlack));
        EXPECT_TRUE(pixelNear(image.at(108, bottom + 2), render::testing::kBlack));
    }
}

TEST_F(SpriteDrawingTest, BoundsHoldTheDrawnQuadOfTurnedAndScaledSprites) {
    // Half the diagonal of a unit square, about 0.7071, which is how far its corners reach from
    // the centre when it is turned 45 degrees.
    const float half_root_two = std::sqrt(2.0F) * 0.5F;
    const struct {
        const char* name;
        const char* sprite;
        Vec3 position;
        Vec3 degrees;
        Vec3 scale;
        // The first pair is the lower left corner and the second is the size, not the opposite
        // corner. The bar is 0.5 by 1 and hangs from its corner: a quarter turn takes (0.5, 1) to
        // (-1, 0.5), giving a corner of (-1, 0) and a size of (1, 0.5). A mirrored bar still has a
        // positive size.
        Rect expected;
    } cases[] = {
        {"plain square", "white_square", {2, 3, 0}, {0, 0, 0}, {1, 1, 1}, {{1.5F, 2.5F}, {1, 1}}},
        {"square turned 45 degrees",
         "white_square",
         {2, 3, 0},
         {0, 0, 45},
         {1, 1, 1},
         {{2 - half_root_two, 3 - half_root_two}, {2 * half_root_two, 2 * half_root_two}}},
        {"bar from its corner", "tall_bar", {1, 1, 0}, {0, 0, 0}, {1, 1, 1}, {{1, 1}, {0.5F, 1}}},
        {"bar turned a quarter about its corner",
         "tall_bar",
         {0, 0, 0},
         {0, 0, 90},
         {1, 1, 1},
         {{-1, 0}, {1, 0.5F}}},
        {"bar scaled", "tall_bar", {1, 1, 0}, {0, 0, 0}, {2, 3, 1}, {{1, 1}, {1, 3}}},
        {"bar mirrored", "tall_bar", {0, 0, 0}, {0, 0, 0}, {-1, 1, 1}, {{-0.5F, 0}, {0.5F, 1}}},
        {"square turned 60 degrees about up",
         "white_square",
         {0, 0, 0},
         {0, 60, 0},
         {1, 1, 1},
         {{-0.25F, -0.5F}, {0.5F, 1}}},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        // Sprites from earlier rows stay in the world, which does no harm because nothing is drawn
        // and each reports its own bounds.
        SpriteRenderer& sprite = addSprite(item.sprite, item.position);
        sprite.transform().setLocalEulerAngles(item.degrees);
        sprite.transform().setLocalScale(item.scale);
        const Rect bounds = sprite.bounds();
        EXPECT_NEAR(bounds.min.x, item.expected.min.x, 1e-4);
        EXPECT_NEAR(bounds.min.y, item.expected.min.y, 1e-4);
        EXPECT_NEAR(bounds.size.x, item.expected.size.x, 1e-4);
        EXPECT_NEAR(bounds.size.y, item.expected.size.y, 1e-4);
    }
}

TEST_F(SpriteDrawingTest, BoundsFollowTheParentAndTheSlicedSize) {
    GameObject& parent = world.createObject("Shelf");
    parent.transform().setWorldPosition({1, 0, 0});
    parent.transform().setLocalScale({2, 2, 1});
    SpriteRenderer& panel = addSprite("framed_panel");
    // With false the panel keeps its own local scale of 1, so the parent's scale of 2 reaches it.
    // The expected width of 6 depends on that.
    panel.transform().setParent(&parent.transform(), false);
    panel.transform().setLocalPosition({0.5F, 0, 0});
    panel.drawMode = SpriteDrawMode::Sliced;
    panel.size = {3, 1};
    // The local offset is scaled before the parent's position is added: 1 + 0.5 * 2 = 2. The
    // sliced size is scaled too, so 3 by 1 becomes 6 by 2.
    const Rect bounds = panel.bounds();
    EXPECT_NEAR(bounds.center().x, 2.0F, 1e-4);
    EXPECT_NEAR(bounds.center().y, 0.0F, 1e-4);
    EXPECT_NEAR(bounds.size.x, 6.0F, 1e-4);
    EXPECT_NEAR(bounds.size.y, 2.0F, 1e-4);
}

// A sprite that cannot be found has an empty rectangle at its own position and adds no draw
// command.
TEST_F(SpriteDrawingTest, MissingSpriteDrawsNothingAndIsNamedOnce) {
    SpriteRenderer& sprite = addSprite("no_such_sprite", {4, 5, 0});
    const Rect bounds = sprite.bounds();
    EXPECT_EQ(bounds.min, (Vec2{4, 5}));
    EXPECT_EQ(bounds.size, (Vec2{0, 0}));
    EXPECT_TRUE(commands().empty());
    drawFrame();
    // The bounds, the command list and the frame have each dealt with the missing sprite by now,
    // yet its name may stand in just one captured line.
    int mentions = 0;
    for (const log::Line& line : log::capturedLines()) {
        if (line.text.find("no_such_sprite") != std::string::npos) ++mentions;
    }
    EXPECT_EQ(mentions, 1);
}

}  // namespace
}  // namespace sprout::testing

namespace sprout::testing {
namespace {

// A sprite keeps its raster while it shrinks to half its size (a closing bar shrinks every
// character), and asks for a new one when it grows or shrinks further.
TEST_F(SpriteDrawingTest, RasterIsKeptWhileTheSpriteShrinksToHalfItsSize) {
    SpriteRenderer& square = addSprite("white_square");
    const auto textureAt = [&](float scale) {
        square.transform().setLocalScale({scale, scale, 1});
        drawFrame();
        return renderer.rasterStats().made;
    };
    const struct {
        float scale;
        bool new_raster;
    } steps[] = {{1.0F, true},
                 {0.8F, false},
                 {0.55F, false},
                 {0.4F, true},
                 // The first raster is still kept, and serves it again.
                 {0.7F, false},
                 {0.71F, false},
                 {1.2F, true}};
    int64_t made = 0;
    for (const auto& step : steps) {
        const int64_t now = textureAt(step.scale);
        EXPECT_EQ(now > made, step.new_raster) << "at scale " << step.scale;
        made = now;
    }
}

// Sprites of one drawing at sizes within twice each other share the larger one's raster and draw as one
// batch; a sprite under half of it gets its own; depth order holds across the batches.
TEST_F(SpriteDrawingTest, SpritesOfOneDrawingShareARasterWithinTwiceTheirSize) {
    const struct {
        float scale;
        Color color;
    } sprites[] = {{1.0F, Color::white()}, {0.6F, Color::white()}, {0.3F, kRedColor}, {0.9F, kBlueColor}};
    for (const auto& item : sprites) {
        SpriteRenderer& sprite = addSprite("white_square", {}, item.color);
        sprite.transform().setLocalScale({item.scale, item.scale, 1});
    }
    const render::Image image = drawFrame();
    EXPECT_EQ(renderer.rasterStats().made, 2);
    EXPECT_EQ(renderer.lastFrameCounts().batches, 3);   // large and middle, small, the last large one
    EXPECT_TRUE(pixelNear(image.at(108, 108), kBlue));  // the last made is in front of the small red one
}

// What lies far beyond the screen is neither drawn nor rasterised.
TEST_F(SpriteDrawingTest, SpritesFarOffScreenAreNotRasterised) {
    addSprite("white_square", {0, 0, 0});
    addSprite("tall_bar", {40, 0, 0});
    drawFrame();
    EXPECT_EQ(renderer.rasterStats().made, 1);
    EXPECT_EQ(renderer.lastFrameCounts().commands, 1);
}

}  // namespace
}  // namespace sprout::testing
