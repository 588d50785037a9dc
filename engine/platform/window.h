// The display: an on-screen window or an offscreen canvas to draw into, and the fonts to write with.
//
// Both kinds of canvas hand the render area the same thing, an SDL_Renderer, so a frame drawn headless
// for a screenshot or a test is pixel for pixel the frame a child would see in the window.
#pragma once

#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace sprout::platform {

struct WindowDefinition {
    std::string title = "Sprout Street";
    int width = 1280;  // in window points; on a high-density display the pixel size is larger
    int height = 720;
    bool resizable = true;
    bool fullscreen = false;  // covers the whole screen at the screen's own size
    // A size larger than the screen's usable area shrinks to fit inside it, keeping its shape.
    bool fit_to_screen = true;
    bool vsync = true;
    bool high_density = true;  // ask for full-resolution pixels on high-density displays
};

// An on-screen window with a renderer: hardware accelerated when the system has it, else software.
class Window {
  public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    Window(Window&& other) noexcept;
    Window& operator=(Window&& other) noexcept;

    // Returns false (and logs why) when the video system, the window or any renderer cannot be had.
    bool open(const WindowDefinition& definition);
    void close();
    bool isOpen() const { return renderer_ != nullptr; }

    // Shows what was drawn since the last present.
    void present();

    // Size of the drawable area in pixels, and pixels per window point (2 on a typical high-density
    // display), so the game can pick sprite raster sizes for the real screen.
    int pixelWidth() const;
    int pixelHeight() const;
    float displayDensity() const;
    bool isAccelerated() const { return accelerated_; }

    SDL_Window* sdlWindow() const { return window_; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }

  private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool accelerated_ = false;
};

// The largest size of `wanted`'s shape that fits in `room` (both in window points); `wanted` itself
// when it fits already.
void fitInside(int room_width, int room_height, int& width, int& height);

// A canvas in memory drawn by SDL's software renderer: headless runs, screenshots and tests.
class OffscreenCanvas {
  public:
    OffscreenCanvas() = default;
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;
    OffscreenCanvas(OffscreenCanvas&& other) noexcept;
    OffscreenCanvas& operator=(OffscreenCanvas&& other) noexcept;

    // Returns false (and logs why) for a size below 1x1 or when memory cannot be had.
    bool open(int width, int height);
    void close();
    bool isOpen() const { return renderer_ != nullptr; }

    int pixelWidth() const;
    int pixelHeight() const;

    SDL_Surface* sdlSurface() const { return surface_; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

// Font files to write the game's text with, most preferred first, only those present on this system:
// a rounded, friendly hand (Comic Neue) before a plain sans serif (DejaVu Sans).
std::vector<std::string> findFontFiles();

}  // namespace sprout::platform
