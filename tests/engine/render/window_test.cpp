// The on-screen window draws exactly what the offscreen canvas draws.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/platform/window.h"
#include "tests/engine/render/render_fixture.h"

namespace sprout::render::testing {
namespace {

TEST(WindowRendering, WindowAndOffscreenFramesMatch) {
    // The dummy video driver gives a real window without a display, as on a build machine.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    platform::Window window;
    ASSERT_TRUE(window.open(platform::WindowDefinition{.title = "render test", .width = 64, .height = 48}));
    Renderer on_screen;
    ASSERT_TRUE(on_screen.openWindow(window));
    Renderer offscreen;
    ASSERT_TRUE(offscreen.openOffscreen(64, 48));
    EXPECT_EQ(on_screen.pixelWidth(), 64);
    EXPECT_EQ(on_screen.pixelHeight(), 48);

    Image frames[2];
    Renderer* renderers[2] = {&on_screen, &offscreen};
    for (int i = 0; i < 2; ++i) {
        Renderer& renderer = *renderers[i];
        const TextureHandle sprite = renderer.loadSvg(testDataPath("square.svg"), {32, 32});
        renderer.beginFrame(Color{0.1F, 0.2F, 0.3F, 1});
        renderer.draw({
            Quad{.corners = cornersOf(Vec2{20, 20}, Vec2{32, 32}, 30.0F), .texture = sprite},
            FilledCircle{.center = {44, 30}, .radius = 10, .color = Color{0, 1, 0, 0.5F}},
            TextBox{
                .text = "Go", .box = Rect{{0, 24}, {64, 24}}, .size = 18, .align = HorizontalAlign::Right},
        });
        frames[i] = renderer.readPixels();
        renderer.endFrame();
    }
    ASSERT_EQ(frames[0].width, frames[1].width);
    ASSERT_EQ(frames[0].height, frames[1].height);
    int differing = 0;
    for (size_t i = 0; i < frames[0].pixels.size(); ++i) {
        differing += pixelNear(frames[0].pixels[i], frames[1].pixels[i], 2) ? 0 : 1;
    }
    EXPECT_EQ(differing, 0);
    on_screen.close();
    window.close();
    EXPECT_FALSE(window.isOpen());
}

TEST(WindowRendering, RendererRefusesAClosedWindow) {
    log::clearCapture();
    platform::Window window;
    Renderer renderer;
    EXPECT_FALSE(renderer.openWindow(window));
    EXPECT_TRUE(log::captured("Renderer: the window is not open; open it before the renderer"));
}

}  // namespace
}  // namespace sprout::render::testing
