// The orthographic camera: screen and world points at the screen sizes the game runs at.
#include <gtest/gtest.h>

#include "tests/engine/graphics/graphics_fixture.h"

namespace sprout::testing {
namespace {

using CameraTest = GraphicsTest;

// A screen size in pixels. The three used below have the aspects 1.78, 1.33 and 0.625, so both
// wide screens and an upright one are covered.
struct ScreenCase {
    int width;
    int height;
};

constexpr ScreenCase kScreens[] = {{1920, 1080}, {1280, 960}, {800, 1280}};

// The tolerance is a parameter because results may be pixels or world units. In a view 10 units
// high on 1080 rows a unit is 108 pixels, so the same error is a larger number in pixels.
void expectNear(Vec3 actual, Vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CameraTest, ScreenEdgesMeetTheEdgesOfTheView) {
    // The size is half the view's height: 5 gives a view 10 units high, reaching from y = -7 to y
    // = 3 around the camera.
    Camera& camera = addCamera(5.0F, {3, -2, -10});
    for (const ScreenCase& screen : kScreens) {
        SCOPED_TRACE(::testing::Message() << screen.width << "x" << screen.height);
        draw.setScreen({screen.width, screen.height, 1.0F});
        // Converted before dividing, since 800 / 1280 in whole numbers would be 0.
        const float aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
        const float w = static_cast<float>(screen.width);
        const float h = static_cast<float>(screen.height);
        EXPECT_NEAR(camera.aspect(), aspect, 1e-6);
        EXPECT_NEAR(camera.viewSize().y, 10.0F, 1e-5);
        EXPECT_NEAR(camera.viewSize().x, 10.0F * aspect, 1e-4);
        // Screen points have their origin at the bottom-left; z is the distance in front of the camera.
        expectNear(camera.screenToWorldPoint({w / 2, h / 2, 10}), {3, -2, 0}, 1e-4F);
        // At 1920 by 1080 the half width is 5 * 1.778 = 8.89, so the left edge is at 3 - 8.89 =
        // -5.89. A distance of 10 from z = -10 lands on z = 0.
        expectNear(camera.screenToWorldPoint({0, 0, 10}), {3 - 5 * aspect, -7, 0}, 1e-4F);
        expectNear(camera.screenToWorldPoint({w, h, 10}), {3 + 5 * aspect, 3, 0}, 1e-4F);
        expectNear(camera.worldToScreenPoint({3, 3, 0}), {w / 2, h, 10}, 1e-3F);
    }
}

TEST_F(CameraTest, ScreenAndWorldPointsRoundTrip) {
    Camera& camera = addCamera(4.0F, {-1.5F, 0.75F, -10});
    for (const ScreenCase& screen : kScreens) {
        SCOPED_TRACE(::testing::Message() << screen.width << "x" << screen.height);
        draw.setScreen({screen.width, screen.height, 1.0F});
        const float w = static_cast<float>(screen.width);
        const float h = static_cast<float>(screen.height);
        // The last point lies at distance 4 instead of 10, so a conversion that assumes the z = 0
        // plane would fail.
        for (const Vec3 point :
             {Vec3{0, 0, 10}, Vec3{w, h, 10}, Vec3{w * 0.3F, h * 0.8F, 10}, Vec3{17, h - 3, 4}}) {
            expectNear(camera.worldToScreenPoint(camera.screenToWorldPoint(point)), point, 2e-3F);
        }
        // The point (100, -40, 3) is far outside a view 8 units high, so positions must not be
        // clamped to the screen.
        for (const Vec3 point : {Vec3{0, 0, 0}, Vec3{-6.5F, 2.25F, 0}, Vec3{100, -40, 3}}) {
            expectNear(camera.screenToWorldPoint(camera.worldToScreenPoint(point)), point, 1e-4F);
        }
    }
}

TEST_F(CameraTest, MovingOrZoomingTheCameraMovesWhatTheScreenShows) {
    Camera& camera = addCamera(5.0F, {0, 0, -10});
    draw.setScreen({1920, 1080, 1.0F});
    const Vec3 before = camera.worldToScreenPoint({1, 1, 0});
    camera.transform().setWorldPosition({1, 1, -10});
    expectNear(camera.worldToScreenPoint({1, 1, 0}), {960, 540, 10}, 1e-3F);
    // Moved back so that the zoomed point can be compared with the one read at the start. That was
    // 108 pixels from the centre; at half the size it must be 216.
    camera.transform().setWorldPosition({0, 0, -10});
    camera.orthographicSize = 2.5F;  // twice as close: a unit spans twice the pixels
    const Vec3 zoomed = camera.worldToScreenPoint({1, 1, 0});
    EXPECT_NEAR(zoomed.x - 960, 2 * (before.x - 960), 1e-3);
    EXPECT_NEAR(zoomed.y - 540, 2 * (before.y - 540), 1e-3);
}

TEST_F(CameraTest, WorldPointsLandOnThePixelsTheyAreDrawnAt) {
    // Render-target pixels have y down, screen points y up: a sprite at the view's top-left quarter
    // shows in the top-left of the image.
    openCanvas(320, 180);
    // A size of 1 makes the view 2 units high, and 180 rows over 2 units give the 90 pixels per
    // unit used below.
    addCamera(1.0F, {0, 0, -10});
    addSprite("white_square", {-1, 0.5F, 0}).transform().setLocalScale({0.2F, 0.2F, 1});
    const Bounds lit = litBounds(drawFrame());
    // 90 pixels per unit: (-1, 0.5) is at pixel (160 - 90, 90 - 45) = (70, 45); the sprite is 18 across.
    EXPECT_NEAR(lit.min_x, 61, 1);
    // The bounds name the last lit pixel: 70 - 9 = 61 is the first column, and 18 columns end at
    // 78.
    EXPECT_NEAR(lit.max_x, 78, 1);
    EXPECT_NEAR(lit.min_y, 36, 1);
    EXPECT_NEAR(lit.max_y, 53, 1);
}

TEST_F(CameraTest, MainCameraIsTheTaggedOneElseTheFirstEnabled) {
    GameObject& first = world.createObject("First");
    Camera& plain = first.addComponent<Camera>();
    EXPECT_EQ(Camera::main(world), &plain);
    // This camera wins although it was created second, so the tag outranks the order of creation.
    Camera& tagged = addCamera();
    EXPECT_EQ(Camera::main(world), &tagged);
    // A disabled camera is passed over even when tagged. Below, an inactive object takes its
    // camera out in the same way, and with none left the result is null.
    tagged.setEnabled(false);
    EXPECT_EQ(Camera::main(world), &plain);
    plain.gameObject().setActive(false);
    EXPECT_EQ(Camera::main(world), nullptr);
}

}  // namespace
}  // namespace sprout::testing
