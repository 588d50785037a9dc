// The drawing backend: a renderer that draws lists of plain command structs into a window or an
// offscreen canvas, with SVG and PNG textures, text and a stats overlay.
//
// Coordinates
//   Everything here is in pixels of the render target: the origin is the top-left corner, x grows to
//   the right and y grows downwards. Pixel (i, j) covers [i, i+1) x [j, j+1), so its centre is at
//   (i + 0.5, j + 0.5), and a quad from (0, 0) to (4, 2) covers exactly 4x2 pixels. World units, cameras
//   and display density are the caller's business: it projects its sprites to screen pixels first.
//   Texture coordinates (uv) are normalised: (0, 0) is the texture's top-left, (1, 1) its bottom-right.
//   Colours are sprout::Color, floats 0..1 with straight (not premultiplied) alpha; a tint multiplies
//   the texture's colour and alpha.
//
// Commands
//   A DrawList is a vector of DrawCommand, each one of the structs below, all with usable defaults:
//     Quad          a textured (or plain coloured) quad given by its four corners, so any 3D transform
//                   projected orthographically can be drawn: a sprite turned 60 degrees about y is
//                   simply a quad half as wide. Corners are listed top-left, top-right, bottom-right,
//                   bottom-left of the unflipped image; the uv rect, tint and flips apply on top.
//     SlicedQuad    a nine-slice quad: the borders (in texture pixels) keep their size, the edges stretch
//                   along one axis and the centre along both. Also given by four corners.
//     LineStrip     a polyline whose width and colour run from start to end, with mitred joins.
//     FilledRect    an axis-aligned filled rectangle, for debug drawing and backgrounds.
//     FilledCircle  a filled circle with a soft one-pixel rim, for particles and debug drawing.
//     TextBox       text laid out in a box: left, centred or right, top, middle or bottom.
//   Commands are drawn in list order, each over the ones before (painter's order): the caller sorts.
//   Consecutive commands that share a texture are drawn as one batch, so keeping a list grouped by
//   texture where the order allows makes drawing cheaper.
//
// Software and hardware
//   Windows draw with the GPU when there is one; offscreen targets (tests, screenshots, headless runs)
//   and windows without a GPU use SDL's software renderer, which snaps positions to whole pixels and
//   samples the nearest texel inside quads that are not upright rectangles. Upright sprites and text
//   come out the same on both; turned ones differ only along their edges. Turned quads cost the software
//   renderer about five times what upright ones do.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/math/math.h"

namespace sprout::platform {
class Window;
}

namespace sprout::render {

// A texture owned by the renderer; the default handle is "no texture" and draws plain colour.
struct TextureHandle {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool isNone() const { return generation == 0; }
    bool operator==(const TextureHandle&) const = default;
};

// Four screen-space corners: top-left, top-right, bottom-right, bottom-left of the image.
using Corners = std::array<Vec2, 4>;

Corners cornersOf(const Rect& rect);
// A rectangle of `size` centred on `center`, turned clockwise on screen by `degrees`.
Corners cornersOf(Vec2 center, Vec2 size, float degrees);

// Every member has an initializer, so designated initializers may leave any of them out without
// -Wmissing-field-initializers. GCC 12 at -O2 also wrongly reports members of the variant's other
// alternatives as maybe uninitialized when a DrawCommand is moved.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

// Corners come first in the quads as every quad needs them, so `Quad{.corners = ...}` reads cleanly.
struct Quad {
    Corners corners = {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}};
    TextureHandle texture = {};  // none: filled with the tint alone
    Rect uv = {{0, 0}, {1, 1}};
    Color tint = Color::white();
    bool flip_x = false;
    bool flip_y = false;
};

// Border widths in texture pixels.
struct Borders {
    float left = 0.0F;
    float top = 0.0F;
    float right = 0.0F;
    float bottom = 0.0F;
};

struct SlicedQuad {
    Corners corners = {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}};
    TextureHandle texture = {};
    Borders borders = {};
    // Screen pixels per texture pixel for the borders; borders shrink evenly when the quad is smaller
    // than they are.
    float border_scale = 1.0F;
    Rect uv = {{0, 0}, {1, 1}};
    Color tint = Color::white();
    bool flip_x = false;
    bool flip_y = false;
};

struct LineStrip {
    std::vector<Vec2> points = {};
    float start_width = 2.0F;  // in pixels, running linearly along the strip's length
    float end_width = 2.0F;
    Color start_color = Color::white();
    Color end_color = Color::white();
};

struct FilledRect {
    Rect rect = {};
    Color color = Color::white();
};

struct FilledCircle {
    Vec2 center = {};
    float radius = 1.0F;
    Color color = Color::white();
};

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextBox {
    std::string text = {};  // UTF-8; '\n' starts a new line
    Rect box = {};          // text may overflow it; it is not clipped
    float size = 24.0F;     // font size in pixels
    Color color = Color::white();
    HorizontalAlign align = HorizontalAlign::Left;
    VerticalAlign vertical_align = VerticalAlign::Top;
    bool wrap = false;  // break lines at word boundaries to fit the box's width
};

using DrawCommand = std::variant<Quad, SlicedQuad, LineStrip, FilledRect, FilledCircle, TextBox>;
using DrawList = std::vector<DrawCommand>;

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

struct Pixel {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    bool operator==(const Pixel&) const = default;
};

// RGBA pixels, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;

    Pixel at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// What the renderer has done with rasters since it opened.
struct RasterStats {
    int64_t made = 0;                  // textures made from rasters
    int64_t from_disk = 0;             // of those, rasters the disk cache held
    double upload_milliseconds = 0.0;  // main-thread time turning rasters into textures
    int pending = 0;                   // rasters asked for and not yet made
};

// What the last finished frame cost the renderer.
struct DrawCounts {
    int commands = 0;
    int triangles = 0;
    int batches = 0;  // geometry submissions; one per run of commands sharing a texture
    // Time inside SDL's clear, geometry and present calls: the pixel work, which SDL's software
    // renderer does on this thread and a GPU does elsewhere.
    double fill_milliseconds = 0.0;
};

// The raster size for a sprite drawn at `pixels` on screen: rounded up to the next step of a quarter
// octave (2^(1/4)), so zooming re-rasterises only every ~19% of size change; past 4096, in steps of
// 256 pixels. Clamped to 1..16384; rasters wider than one texture are kept as tiles.
int rasterSizeFor(float pixels);

class Renderer {
  public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // ---- Lifecycle: draw into a window (which must outlive the renderer) or into memory.
    bool openWindow(platform::Window& window);
    bool openOffscreen(int width, int height);
    void close();
    bool isOpen() const;

    // ---- Frame
    // Targets are opaque like a screen: the clear colour's alpha is ignored. The frame's clear and
    // triangles reach the target together, when it is read back or shown.
    void beginFrame(Color clear_color);
    void draw(const DrawList& commands);
    // A sprite's quad straight into the frame, in painter's order with the lists drawn: the same as
    // drawing a list holding this one Quad over its whole texture, without making the list. Most of a
    // frame is sprites, and this costs little more than writing their four vertices.
    void drawSprite(TextureHandle texture, const Corners& corners, Color tint, bool flip_x = false,
                    bool flip_y = false);
    // Shows the frame in the window; on either target, forgets text not drawn for a while.
    void endFrame();

    int pixelWidth() const;
    int pixelHeight() const;
    const DrawCounts& lastFrameCounts() const;
    // Whether the frame's pixel work is timed (DrawCounts::fill_milliseconds); off, it reads zero and the
    // thread's CPU clock is not read at all.
    void setMeasuringFill(bool measuring);

    // ---- Read back what has been drawn (on a window: before endFrame).
    Image readPixels() const;
    // Returns false and logs the path and reason when the file cannot be written.
    bool savePng(const std::string& path) const;

    // ---- Textures
    // An SVG rasterised to fit `pixel_size` rounded up by rasterSizeFor, cached per (file, raster size):
    // asking again for the same step returns the same texture. A missing or broken file logs an error
    // naming it once and gives the fallback checker.
    TextureHandle loadSvg(const std::string& path, Vec2 pixel_size);
    // The same raster without waiting for it: none until worker threads have made it (`urgent` puts
    // it before those asked ahead of need). Without workers it is made at once. Rasters asked for this
    // way are forgotten when nothing has drawn them for a few seconds. A large one goes up as tiles over
    // a few frames unless `one_texture` (a nine-slice sprite draws from one texture).
    TextureHandle requestSvg(const std::string& path, Vec2 pixel_size, bool urgent, bool one_texture = false);
    // Rasterising on `threads` worker threads from now on, through raster files kept in
    // `cache_folder` between runs (none when empty).
    void startRasterWorkers(int threads, const std::filesystem::path& cache_folder);
    // Waits for every raster asked for and makes its texture; a large one is drawn from a quarter-size
    // stand-in while it goes up over the next frames, unless whole rasters are asked for below.
    void finishRasters();
    // True while a screenshot is drawn: one picture, so every raster is made whole for it.
    void setWholeRasters(bool whole);
    // A new scene starts with the next frame: rasters asked for this way that it does not draw in its
    // first half second are let go, so two scenes' pictures are not kept at once.
    void beginScene();
    const RasterStats& rasterStats() const;
    // True while the handle names a texture of this renderer.
    bool isLoaded(TextureHandle texture) const;
    // Raised whenever textures are let go (evicted, unloaded, the renderer closed): a handle found
    // loaded stays loaded while this reads the same.
    uint64_t textureLosses() const;
    // A PNG (or any format SDL_image reads) at its own size, cached per file; fallback as above.
    TextureHandle loadImage(const std::string& path);
    TextureHandle createTexture(const Image& image);
    void unloadTexture(TextureHandle texture);
    // Size in texture pixels; the fallback's size for a handle that is none or stale.
    Vec2 textureSize(TextureHandle texture) const;
    // Magenta and dark grey checker drawn in place of textures that could not be loaded.
    TextureHandle fallbackTexture() const;

    // ---- Text
    // Size in pixels that `text` takes at `size` (unwrapped); zero when no font could be opened.
    Vec2 measureText(std::string_view text, float size);

  private:
    struct State;
    std::unique_ptr<State> state_;
};

// Numbers for the stats overlay, measured by the caller.
struct FrameStats {
    float frame_milliseconds = 0.0F;
    float update_milliseconds = 0.0F;
    float draw_milliseconds = 0.0F;
    int sprites_drawn = 0;
};

// Appends a small translucent panel with the frame's figures, its top-left corner at `position`.
void appendStatsOverlay(DrawList& commands, const FrameStats& stats, Vec2 position = {8, 8},
                        float text_size = 16.0F);

}  // namespace sprout::render
