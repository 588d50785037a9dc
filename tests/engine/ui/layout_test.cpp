// Anchored layout: rectangles from anchors, pivots, positions and sizes, nesting, scale, and canvas scaling.
#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.h"

namespace sprout::test {
namespace {

using UiLayoutTest = UiTest;

// Builds small element trees under a canvas and compares the rectangles computed for them with
// values worked out by hand. The fixture's screen and the default reference resolution are both
// 1920 x 1080, so a canvas scales by 1 until a test changes the screen, and expected numbers read
// as screen pixels with y up. Elements come from makeElement, which sets the RectTransform fields
// directly; no frame is run, so the rectangles must follow changed fields, scales and screen sizes
// at the moment they are asked for.
TEST_F(UiLayoutTest, AnchorsPivotPositionAndSizePlaceTheRectangle) {
    // The size is the span between the anchors plus `size`, and the pivot is placed at the same
    // fraction of that span, moved by `position`. For "stretched, inset" the width is 1920 - 40 =
    // 1880 and the pivot sits at x 960, so the left edge is 960 - 940 = 20. For "middle half,
    // moved" the span is 960 wide from x 480, and the move of 100 brings it to 580.
    const struct {
        const char* name;
        Vec2 anchor_min, anchor_max, pivot, position, size;
        Rect expected;
    } cases[] = {
        // clang-format off
        {"centred", {0.5F, 0.5F}, {0.5F, 0.5F}, {0.5F, 0.5F}, {0, 0}, {100, 50}, {{910, 515}, {100, 50}}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {{10, 20}, {100, 50}}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {{1810, 1010}, {100, 50}}},
        {"pivot top-left", {0.5F, 0.5F}, {0.5F, 0.5F}, {0, 1}, {0, 0}, {100, 50}, {{960, 490}, {100, 50}}},
        {"stretched, inset", {0, 0}, {1, 1}, {0.5F, 0.5F}, {0, 0}, {-40, -20}, {{20, 10}, {1880, 1060}}},
        {"top bar", {0, 1}, {1, 1}, {0.5F, 1}, {0, 0}, {0, 120}, {{0, 960}, {1920, 120}}},
        {"middle half, moved", {0.25F, 0.25F}, {0.75F, 0.75F}, {0.5F, 0.5F}, {100, 0}, {0, 0},
         {{580, 270}, {960, 540}}},
        {"bottom strip, moved", {0, 0}, {1, 0}, {0, 0}, {5, 7}, {-10, 30}, {{5, 7}, {1910, 30}}},
        // clang-format on
    };
    GameObject& canvas = makeCanvas("Canvas");
    // The elements pile up under one canvas; siblings do not affect each other's layout, so the
    // cases stay independent.
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        GameObject& element = makeElement(item.name, canvas, item.position, item.size, item.anchor_min,
                                          item.anchor_max, item.pivot);
        EXPECT_TRUE(rectNear(element.getComponent<RectTransform>()->screenRect(), item.expected));
        // With a canvas scale of 1 and no scaled parent, the unscaled layout rectangle equals the
        // one on screen.
        EXPECT_TRUE(rectNear(element.getComponent<RectTransform>()->rect(), item.expected));
    }
}

TEST_F(UiLayoutTest, ChildrenFollowTheirParentsRectangleAndScale) {
    GameObject& canvas = makeCanvas("Canvas");
    GameObject& panel = makeElement("Panel", canvas, {100, 100}, {400, 200}, {0, 0}, {0, 0}, {0, 0});
    // An object without a rectangle hands its parent's on.
    GameObject& group = world_.createObject("Group", &panel.transform());
    // Stretched over the panel's 400 x 200 through the group, 20 smaller both ways and centred,
    // which leaves a margin of 10 on each side: (110, 110) to (490, 290).
    GameObject& inset = makeElement("Inset", group, {0, 0}, {-20, -20}, {0, 0}, {1, 1});
    GameObject& corner = makeElement("Corner", inset, {0, 0}, {50, 50}, {1, 1}, {1, 1}, {1, 1});

    EXPECT_TRUE(rectNear(inset.getComponent<RectTransform>()->screenRect(), {{110, 110}, {380, 180}}));
    // The corner hangs from the inset's top-right: 490 - 50 = 440 and 290 - 50 = 240.
    EXPECT_TRUE(rectNear(corner.getComponent<RectTransform>()->screenRect(), {{440, 240}, {50, 50}}));

    // Moving the parent moves the children; its scale shrinks it and them about its pivot (its bottom-left).
    panel.getComponent<RectTransform>()->anchoredPosition = {200, 100};
    EXPECT_TRUE(rectNear(corner.getComponent<RectTransform>()->screenRect(), {{540, 240}, {50, 50}}));
    panel.transform().setLocalScale({0.5F, 0.5F, 1});
    EXPECT_TRUE(rectNear(panel.getComponent<RectTransform>()->screenRect(), {{200, 100}, {200, 100}}));
    EXPECT_TRUE(rectNear(inset.getComponent<RectTransform>()->screenRect(), {{205, 105}, {190, 90}}));
    // Distances from the panel's pivot at (200, 100) are halved: 200 + (540 - 200) / 2 = 370 and
    // 100 + (240 - 100) / 2 = 170.
    EXPECT_TRUE(rectNear(corner.getComponent<RectTransform>()->screenRect(), {{370, 170}, {25, 25}}));
    // The layout itself is unscaled.
    EXPECT_TRUE(rectNear(corner.getComponent<RectTransform>()->rect(), {{540, 240}, {50, 50}}));
}

// Match 0 takes the width ratio and match 1 the height ratio; between them the blend is geometric,
// not linear. At 1024 x 768 the ratios are 0.533 and 0.711, and match 0.5 gives the square root of
// their product, about 0.616. A match of 3 acts as 1.
TEST_F(UiLayoutTest, TheCanvasScalesTheReferenceLayoutToTheScreen) {
    const struct {
        const char* name;
        int width, height;
        float match;
        float expected_scale;
    } cases[] = {
        {"half size, by width", 960, 540, 0.0F, 0.5F},
        {"half size, by height", 960, 540, 1.0F, 0.5F},
        {"4:3, by width", 1024, 768, 0.0F, 1024.0F / 1920.0F},
        {"4:3, by height", 1024, 768, 1.0F, 768.0F / 1080.0F},
        {"4:3, blended", 1024, 768, 0.5F, std::sqrt((1024.0F / 1920.0F) * (768.0F / 1080.0F))},
        {"21:9, blended", 2560, 1080, 0.5F, std::sqrt(2560.0F / 1920.0F)},
        {"out-of-range match is held to height", 1024, 768, 3.0F, 768.0F / 1080.0F},
    };
    GameObject& canvas_object = makeCanvas("Canvas");
    Canvas& canvas = *canvas_object.getComponent<Canvas>();
    // A square kept 10 reference pixels in from the top-right corner.
    GameObject& corner = makeElement("Corner", canvas_object, {-10, -10}, {100, 100}, {1, 1}, {1, 1}, {1, 1});
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        // The same canvas and corner serve all the cases, so the scale has to be taken from the
        // current screen and match, not kept from an earlier case.
        draw_.setScreen({item.width, item.height, 1.0F});
        canvas.matchWidthOrHeight = item.match;
        EXPECT_NEAR(canvas.scaleFactor(), item.expected_scale, 1e-4);
        const float s = item.expected_scale;
        // The near edges lie 10 + 100 reference pixels in from the far corner. At 960 x 540 with
        // scale 0.5 that is 55 pixels, so the square starts at (905, 485) and is 50 wide.
        const Rect expected{{item.width - 110 * s, item.height - 110 * s}, {100 * s, 100 * s}};
        EXPECT_TRUE(rectNear(corner.getComponent<RectTransform>()->screenRect(), expected, 0.05F));
    }
}

TEST_F(UiLayoutTest, ObjectsOutsideAnEnabledCanvasHaveNoScreenRectangle) {
    GameObject& loose = world_.createObject("Loose");
    RectTransform& loose_rect = loose.addComponent<RectTransform>();
    // Without a canvas above it the element gets an all-zero rectangle, so callers need no
    // separate check before asking.
    EXPECT_TRUE(rectNear(loose_rect.screenRect(), {}));
    EXPECT_EQ(loose_rect.canvas(), nullptr);

    GameObject& canvas = makeCanvas("Canvas");
    GameObject& element = makeElement("Element", canvas, {0, 0}, {100, 100});
    EXPECT_EQ(element.getComponent<RectTransform>()->canvas(), canvas.getComponent<Canvas>());
    // Disabling the canvas component is enough; the element and its object stay as they were, yet
    // lose both canvas and screen rectangle.
    canvas.getComponent<Canvas>()->setEnabled(false);
    EXPECT_EQ(element.getComponent<RectTransform>()->canvas(), nullptr);
    EXPECT_TRUE(rectNear(element.getComponent<RectTransform>()->screenRect(), {}));
}

TEST_F(UiLayoutTest, AnchoredPositionAccessorsMoveTheElementAndOutliveIt) {
    GameObject& canvas = makeCanvas("Canvas");
    GameObject& element = makeElement("Element", canvas, {0, 0}, {100, 100});
    RectTransform& rect = *element.getComponent<RectTransform>();
    // The two accessors are made from the component but must remain callable after it is
    // destroyed.
    const auto read = anchoredPositionReader(rect);
    const auto write = anchoredPositionWriter(rect);

    write({461, 73});
    EXPECT_EQ(read(), (Vec2{461, 73}));
    // The centre moves to (960 + 461, 540 + 73) = (1421, 613), and half the size, 50, comes off
    // both ways.
    EXPECT_TRUE(rectNear(rect.screenRect(), {{1371, 563}, {100, 100}}));

    world_.destroy(element);
    world_.flushDestroyed();
    // A read with the element gone yields zero, not the last value written. From here on `rect`
    // itself must not be touched.
    EXPECT_EQ(read(), (Vec2{0, 0}));
    write({1, 1});  // nothing to write to, and no crash
}

}  // namespace
}  // namespace sprout::test
