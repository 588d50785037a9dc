// The on-screen window draws exactly what the offscreen canvas draws.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/platform/window.h"
#include "tests/engine/render/render_fixture.h"

namespace sprout::render::testing {
namespace {

// Draws the same small street scene into each renderer and reads it back.
Image drawScene(Renderer& renderer) {
    const TextureHandle sprite = renderer.loadSvg(testDataPath("square.svg"), {32, 32});
    renderer.beginFrame(Color{0.1F, 0.2F, 0.3F, 1});
    renderer.draw({
        Quad{.corners = cornersOf(Rect{{4, 4}, {32, 32}}), .texture = sprite},
        Quad{.corners = cornersOf(Vec2{20, 30}, Vec2{32, 32}, 30.0F), .texture = sprite},
        FilledCircle{.center = {44, 30}, .radius = 10, .color = Color{0, 1, 0, 0.5F}},
        TextBox{.text = "Go", .box = Rect{{0, 24}, {64, 24}}, .size = 18, .align = HorizontalAlign::Right},
    });
    Image image = renderer.readPixels();
    renderer.endFrame();
    return image;
}

// Share of pixels where any channel differs by more than `tolerance`.
double differingShare(const Image& a, const Image& b, int tolerance) {
    int differing = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        differing += pixelNear(a.pixels[i], b.pixels[i], tolerance) ? 0 : 1;
    return static_cast<double>(differing) / static_cast<double>(a.pixels.size());
}

TEST(RenderWindow, SoftwareWindowAndOffscreenFramesAreIdentical) {
    // The dummy video driver gives a real window without a display, as on a build machine.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    platform::Window window;
    ASSERT_TRUE(window.open(platform::WindowDefinition{.title = "render test", .width = 64, .height = 48}));
    EXPECT_FALSE(window.isAccelerated());
    Renderer on_screen;
    ASSERT_TRUE(on_screen.openWindow(window));
    EXPECT_EQ(on_screen.pixelWidth(), 64);
    EXPECT_EQ(on_screen.pixelHeight(), 48);
    Renderer offscreen;
    ASSERT_TRUE(offscreen.openOffscreen(64, 48));

    const Image in_window = drawScene(on_screen);
    const Image in_memory = drawScene(offscreen);
    ASSERT_EQ(in_window.width, in_memory.width);
    ASSERT_EQ(in_window.height, in_memory.height);
    EXPECT_EQ(differingShare(in_window, in_memory, 2), 0.0);
    on_screen.close();
    window.close();
    EXPECT_FALSE(window.isOpen());
}

// g++ names the address sanitizer with a macro, clang through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define SPROUT_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SPROUT_ADDRESS_SANITIZER 1
#endif
#endif

TEST(RenderWindow, AcceleratedWindowLooksLikeTheOffscreenFrame) {
#if defined(SPROUT_ADDRESS_SANITIZER)
    // Mesa's GL drivers keep allocations past exit that the leak checker would blame on this test.
    GTEST_SKIP() << "GL drivers are not checked under the address sanitizer";
#endif
    // SDL's offscreen video driver makes GL contexts without a display where Mesa is installed.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    platform::Window window;
    if (!window.open(
            platform::WindowDefinition{.title = "render test", .width = 64, .height = 48, .vsync = false}) ||
        !window.isAccelerated()) {
        GTEST_SKIP() << "no accelerated renderer on this machine";
    }
    Renderer on_screen;
    ASSERT_TRUE(on_screen.openWindow(window));
    Renderer offscreen;
    ASSERT_TRUE(offscreen.openOffscreen(64, 48));
    const Image in_window = drawScene(on_screen);
    const Image in_memory = drawScene(offscreen);
    ASSERT_EQ(in_window.pixels.size(), in_memory.pixels.size());
    // Filtering and edge smoothing differ a little between rasterisers; shapes and places do not.
    EXPECT_LT(differingShare(in_window, in_memory, 24), 0.04);
    EXPECT_TRUE(pixelNear(in_window.at(10, 10), in_memory.at(10, 10), 4));
}

TEST(RenderWindow, RendererRefusesAClosedWindow) {
    log::clearCapture();
    platform::Window window;
    Renderer renderer;
    EXPECT_FALSE(renderer.openWindow(window));
    EXPECT_TRUE(log::captured("Renderer: the window is not open; open it before the renderer"));
}

TEST(RenderWindow, ALargerWindowShrinksToFitTheScreenKeepingItsShape) {
    const struct {
        int room_width, room_height, width, height, expected_width, expected_height;
    } cases[] = {
        {1280, 677, 1920, 1080, 1203, 677},    // a laptop's screen under its title bar
        {2560, 1400, 1920, 1080, 1920, 1080},  // fits already
        {1000, 2000, 1920, 1080, 1000, 562},   // a tall screen: the width decides
        {0, 0, 1920, 1080, 1920, 1080},        // no screen known: as asked
    };
    for (const auto& item : cases) {
        int width = item.width;
        int height = item.height;
        platform::fitInside(item.room_width, item.room_height, width, height);
        EXPECT_EQ(width, item.expected_width) << item.room_width << "x" << item.room_height;
        EXPECT_EQ(height, item.expected_height) << item.room_width << "x" << item.room_height;
    }
}

}  // namespace
}  // namespace sprout::render::testing
