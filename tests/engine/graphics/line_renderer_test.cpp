// Lines through points: widths and colours along the line, world and local points, depth with sprites.
#include <gtest/gtest.h>

#include <variant>

#include "tests/engine/graphics/graphics_fixture.h"

namespace sprout::testing {
namespace {

// 216 x 216 pixels showing 2 x 2 units: 108 pixels per unit, the origin at pixel (108, 108).
class LineRendererTest : public GraphicsTest {
  protected:
    // World y points up and pixel y points down, so a world point (x, y) lands at pixel (108 +
    // 108x, 108 - 108y); for example (0.5, -0.25) lands at (162, 135). The pixel positions in the
    // tests below follow from this and change with the canvas size or the camera's orthographic
    // size.
    void SetUp() override {
        openCanvas(216, 216);
        addCamera(1.0F);
    }

    // Each call makes a new object, so lines from earlier calls stay in the world until a test
    // destroys them. The returned reference belongs to the world and dies with that object.
    LineRenderer& addLine(std::vector<Vec3> points, float start_width, float end_width, Color start_color,
                          Color end_color) {
        LineRenderer& line = world.createObject("Thread").addComponent<LineRenderer>();
        line.setPositions(std::move(points));
        line.startWidth = start_width;
        line.endWidth = end_width;
        line.startColor = start_color;
        line.endColor = end_color;
        return line;
    }

    // Height of the lit run of pixels in column x.
    static int litHeightAt(const render::Image& image, int x) {
        int lit = 0;
        // Counts pixels more than half lit in red or blue. Green is ignored, and separate runs in
        // one column would be added together, so the column should hold a single line on the black
        // background.
        for (int y = 0; y < image.height; ++y)
            lit += image.at(x, y).r > 127 || image.at(x, y).b > 127 ? 1 : 0;
        return lit;
    }
};

TEST_F(LineRendererTest, WidthIsInWorldUnitsAndRunsFromStartToEnd) {
    const struct {
        const char* name;
        float start_width;
        float end_width;
        int expected_at_quarter;  // pixels at x = -0.5 and x = 0.5 of a line from -1 to 1
        int expected_at_three_quarters;
    } cases[] = {
        {"even", 0.25F, 0.25F, 27, 27},
        {"widening", 0.1F, 0.4F, 19, 35},    // 0.175 and 0.325 units
        {"narrowing", 0.4F, 0.04F, 34, 14},  // 0.31 and 0.13 units
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        LineRenderer& line = addLine({{-1, 0, 0}, {1, 0, 0}}, item.start_width, item.end_width,
                                     Color{1, 0, 0, 1}, Color{1, 0, 0, 1});
        const render::Image image = drawFrame();
        EXPECT_NEAR(litHeightAt(image, 54), item.expected_at_quarter, 2);
        EXPECT_NEAR(litHeightAt(image, 162), item.expected_at_three_quarters, 2);
        // The next case draws into the same world, so this line has to be gone by then or its
        // pixels would be counted too. The flush completes the removal that destroy() requests.
        world.destroy(line.gameObject());
        world.flushDestroyed();
    }
}

TEST_F(LineRendererTest, ColourRunsFromStartToEnd) {
    addLine({{-1, 0, 0}, {1, 0, 0}}, 0.2F, 0.2F, Color{1, 0, 0, 1}, Color{0, 0, 1, 1});
    const render::Image image = drawFrame();
    // Sampled a few pixels in from the ends, where the blend has barely begun: the centre of
    // column 4 is 4.5 / 216, about 2 percent along, which leaves red near 250 and blue near 5.
    // Hence the limits of 240 and 15 rather than pure colours.
    const render::Pixel start = image.at(4, 108);
    const render::Pixel middle = image.at(108, 108);
    const render::Pixel end = image.at(211, 108);
    EXPECT_GT(start.r, 240);
    EXPECT_LT(start.b, 15);
    EXPECT_GT(end.b, 240);
    EXPECT_LT(end.r, 15);
    EXPECT_TRUE(pixelNear(middle, render::Pixel{128, 0, 128, 255}, 4));
}

// Half of the line's red over the opaque blue sprite leaves about 127 in both channels. Were the
// sprite on top, the pixel would be plain blue.
TEST_F(LineRendererTest, HalfTransparentLineBlendsOverASprite) {
    addSprite("white_square", {}, Color{0, 0, 1, 1});
    addLine({{-1, 0, 0}, {1, 0, 0}}, 0.2F, 0.2F, Color{1, 0, 0, 0.5F}, Color{1, 0, 0, 0.5F});
    EXPECT_TRUE(pixelNear(drawFrame().at(108, 108), render::Pixel{128, 0, 127, 255}, 3));
}

TEST_F(LineRendererTest, PointsAreProjectedToPixelsInWorldOrLocalSpace) {
    GameObject& holder = world.createObject("Balloon");
    holder.transform().setWorldPosition({0.5F, -0.25F, 0});
    holder.transform().setLocalEulerAngles({0, 0, 90});
    holder.transform().setLocalScale({2, 2, 1});
    LineRenderer& line = holder.addComponent<LineRenderer>();
    // Both cases read these same stored points; only the flag changes how they are interpreted.
    // The transform scales first, then turns, then moves: (0.25, 0) becomes (0.5, 0), then (0,
    // 0.5), then (0.5, 0.25), which is pixel (162, 81).
    line.setPositions({{0, 0, 0}, {0.25F, 0, 0}, {0.25F, 0.25F, 0}});
    line.setWidth(0.1F);

    const struct {
        bool world_space;
        std::vector<Vec2> pixels;
    } cases[] = {
        // World points as given: (0, 0), (0.25, 0), (0.25, 0.25).
        {true, {{108, 108}, {135, 108}, {135, 81}}},
        // Local points turned a quarter, doubled and moved: (0.5, -0.25), (0.5, 0.25), (0, 0.25).
        {false, {{162, 135}, {162, 81}, {108, 81}}},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.world_space ? "world space" : "local space");
        line.useWorldSpace = item.world_space;
        const render::DrawList list = commands();
        // All three points go into one strip command, not one command per segment.
        ASSERT_EQ(list.size(), 1U);
        const auto* strip = std::get_if<render::LineStrip>(&list[0]);
        ASSERT_NE(strip, nullptr);
        ASSERT_EQ(strip->points.size(), item.pixels.size());
        for (size_t i = 0; i < item.pixels.size(); ++i) {
            EXPECT_NEAR(strip->points[i].x, item.pixels[i].x, 1e-3) << i;
            EXPECT_NEAR(strip->points[i].y, item.pixels[i].y, 1e-3) << i;
        }
        // The object's scale does not thicken the line.
        EXPECT_NEAR(strip->start_width, 10.8F, 1e-3);
        EXPECT_NEAR(strip->end_width, 10.8F, 1e-3);
        // The last point has y = 0.25 in both spaces, so x is what tells them apart here.
        const Vec3 last = line.worldPosition(2);
        EXPECT_NEAR(last.x, item.world_space ? 0.25F : 0.0F, 1e-5);
        EXPECT_NEAR(last.y, 0.25F, 1e-5);
    }
}

TEST_F(LineRendererTest, DrawsNothingWithoutTwoPointsOrWhenInvisibleOrDisabled) {
    LineRenderer& line = addLine({{0, 0, 0}}, 0.1F, 0.1F, Color::white(), Color::white());
    EXPECT_TRUE(commands().empty());
    line.setPositionCount(3);  // new points start at the origin
    EXPECT_EQ(line.position(2), (Vec3{0, 0, 0}));
    // Moving the middle point gives the line some length: it runs out to x = 1 and back to the
    // origin.
    line.setPosition(1, {1, 0, 0});
    EXPECT_EQ(commands().size(), 1U);
    line.setColor(Color{1, 1, 1, 0});
    EXPECT_TRUE(commands().empty());
    // Each cause of invisibility is undone before the next is applied, so every empty list has a
    // single explanation.
    line.setColor(Color::white());
    line.setEnabled(false);
    EXPECT_TRUE(commands().empty());
    line.setEnabled(true);
    line.gameObject().setActive(false);
    EXPECT_TRUE(commands().empty());
}

TEST_F(LineRendererTest, ThreadSortedJustBehindItsBalloonDrawsUnderIt) {
    // The balloon on the drag layer covers the thread's end; the thread stays above the room behind.
    SpriteRenderer& room = addSprite("white_square", {0, 0, 0}, Color{0, 0, 1, 1});
    // Doubled, the one-unit sprite fills the whole 2 x 2 view, so any pixel without thread or
    // balloon shows blue.
    room.transform().setLocalScale({2, 2, 1});
    SpriteRenderer& balloon = addSprite("white_square", {0.5F, 0, 0}, Color{0, 1, 0, 1});
    balloon.transform().setLocalScale({0.5F, 0.5F, 1});
    balloon.sortingLayerName = "Drag_Layer";
    balloon.sortingOrder = 10;
    LineRenderer& thread =
        addLine({{-1, 0, 0}, {0.5F, 0, 0}}, 0.1F, 0.1F, Color{1, 0, 0, 1}, Color{1, 0, 0, 1});
    // The layer is compared before the order. It lifts the thread above the room, which keeps its
    // default layer, while the order of 9 against 10 decides only between thread and balloon.
    thread.sortingLayerName = "Drag_Layer";
    thread.sortingOrder = balloon.sortingOrder - 1;
    // Made last, it would be drawn in front of the balloon without its lower order.
    const render::Image image = drawFrame();
    EXPECT_TRUE(pixelNear(image.at(54, 108), render::testing::kRed));     // over the room
    EXPECT_TRUE(pixelNear(image.at(162, 108), render::testing::kGreen));  // under the balloon
    EXPECT_TRUE(pixelNear(image.at(54, 60), render::testing::kBlue));     // the room elsewhere
}

TEST_F(LineRendererTest, ReadFromSceneDataAndCopiedWithItsPoints) {
    SceneLoader loader(world, catalog);
    world.setService(&loader);
    const BuildResult result = loader.buildSceneText(R"({"objects": [{"name": "Thread", "tag": "Thread",
        "components": [{"type": "LineRenderer", "positions": [[-1, 0], [0, 0.5, 0], [1, 0]],
                        "useWorldSpace": false, "startWidth": 0.05, "endWidth": 0.02,
                        "startColor": "#FF000080", "endColor": [0, 0, 1], "sortingLayerName": "Drag_Layer",
                        "sortingOrder": 4}]}]})",
                                                     "thread.json");
    ASSERT_TRUE(result.ok()) << result.error;
    loader.release(result);
    GameObject* thread = world.findObject("Thread");
    ASSERT_NE(thread, nullptr);
    GameObject* copy = instantiate(*thread);
    ASSERT_NE(copy, nullptr);
    // The copy goes through the same checks as the loaded original, so a setting lost in copying
    // shows up as a default value.
    for (const GameObject* object : {thread, copy}) {
        const auto* line = object->getComponent<LineRenderer>();
        ASSERT_NE(line, nullptr);
        ASSERT_EQ(line->positionCount(), 3);
        EXPECT_EQ(line->position(1), (Vec3{0, 0.5F, 0}));
        EXPECT_FALSE(line->useWorldSpace);
        EXPECT_FLOAT_EQ(line->startWidth, 0.05F);
        EXPECT_FLOAT_EQ(line->endWidth, 0.02F);
        // The last two hex digits are the alpha: 80 is 128 of 255, about 0.502, and the tolerance
        // is tight enough to tell that from 0.5. The end colour lists three numbers and gets an
        // alpha of 1.
        EXPECT_NEAR(line->startColor.a, 128.0F / 255.0F, 1e-6);
        EXPECT_EQ(line->endColor, (Color{0, 0, 1, 1}));
        EXPECT_EQ(line->sortingLayerName, "Drag_Layer");
        EXPECT_EQ(line->sortingOrder, 4);
    }
}

}  // namespace
}  // namespace sprout::testing
