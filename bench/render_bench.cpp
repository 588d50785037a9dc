// Drawing cost of a busy street: 500 sprites into a 1920x1080 offscreen target, and the pieces around it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/render/render.h"

namespace {

using namespace sprout;
using namespace sprout::render;

// Times full frames drawn to an offscreen target, the building of their draw lists, the
// rasterising of an SVG and the drawing of a text overlay. The street benchmarks share one path:
// Street opens the renderer, makes the textures and fixes the sprites outside the timed loop, then
// buildCommands turns the sprites into quads on each pass, and drawStreet has them drawn between
// beginFrame and endFrame. The upright and turned runs differ by one flag, so their gap shows what
// rotation costs.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kSprites = 500;
constexpr int kTextures = 8;

// A soft-edged round blob, like a typical character or prop sprite with transparent corners.
Image blobImage(int size, Pixel colour) {
    Image image;
    image.width = size;
    image.height = size;
    image.pixels.resize(static_cast<size_t>(size) * size);
    const float radius = size * 0.5F;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The 0.5 offsets measure from the pixel's centre, and the clamp below makes an edge
            // one pixel wide. With size 128 the radius is 64: pixel (127, 64) lies 63.502 from the
            // centre, which leaves 0.498 and an alpha of 126, while the corners clamp to 0.
            const float distance = std::hypot(x + 0.5F - radius, y + 0.5F - radius);
            Pixel pixel = colour;
            pixel.a = static_cast<uint8_t>(255.0F * std::clamp(radius - distance, 0.0F, 1.0F));
            image.pixels[static_cast<size_t>(y) * size + x] = pixel;
        }
    }
    return image;
}

// What the scene layer hands over once it has placed and sorted a sprite.
struct PreparedSprite {
    Vec2 center;
    Vec2 size;
    float degrees = 0.0F;
    TextureHandle texture;
    Color tint;
};

struct Street {
    Renderer renderer;
    std::vector<TextureHandle> textures;
    std::vector<PreparedSprite> sprites;

    explicit Street(bool turned) {
        renderer.openOffscreen(kWidth, kHeight);
        for (int i = 0; i < kTextures; ++i) {
            // Each texture gets its own colour, and both channels stay within a byte: at i = 7 red
            // is 200 and green is 95.
            textures.push_back(renderer.createTexture(
                blobImage(128, Pixel{uint8_t(60 + 20 * i), uint8_t(200 - 15 * i), 120, 255})));
        }
        // The fixed seed repeats the same street on each run. A turned sprite draws one more
        // number than an upright one, so the two streets share the first sprite's place and size
        // and then part.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> across(0.0F, kWidth);
        std::uniform_real_distribution<float> down(0.0F, kHeight);
        std::uniform_real_distribution<float> size(48.0F, 144.0F);
        std::uniform_real_distribution<float> angle(-30.0F, 30.0F);
        for (int i = 0; i < kSprites; ++i) {
            const float side = size(random);
            // Sorted by texture within the list, as a sorting layer keeping painter's order per layer would.
            sprites.push_back(PreparedSprite{{across(random), down(random)},
                                             {side, side},
                                             turned ? angle(random) : 0.0F,
                                             textures[i * kTextures / kSprites],
                                             Color{1, 1, 1, 1}});
        }
    }
};

void buildCommands(const std::vector<PreparedSprite>& sprites, DrawList& commands) {
    // Callers pass the same list on each pass; without this it would grow by another 500 quads
    // every time.
    commands.clear();
    for (const PreparedSprite& sprite : sprites) {
        commands.push_back(Quad{.corners = cornersOf(sprite.center, sprite.size, sprite.degrees),
                                .texture = sprite.texture,
                                .tint = sprite.tint});
    }
}

void drawStreet(benchmark::State& state, bool turned) {
    Street street(turned);
    DrawList commands;
    commands.reserve(kSprites);
    for (auto _ : state) {
        // Building the quads is part of the timed frame, so the corner calculation for turned
        // sprites counts too.
        buildCommands(street.sprites, commands);
        street.renderer.beginFrame(Color{0.55F, 0.8F, 0.95F, 1});
        street.renderer.draw(commands);
        street.renderer.endFrame();
    }
    // Read after the loop, so it describes the last frame; the passes all draw the same sprites.
    state.counters["batches"] = street.renderer.lastFrameCounts().batches;
    state.counters["sprites"] = kSprites;
}

void BM_Draw500UprightSprites1080p(benchmark::State& state) {
    drawStreet(state, false);
}
BENCHMARK(BM_Draw500UprightSprites1080p)->Unit(benchmark::kMillisecond);

void BM_Draw500TurnedSprites1080p(benchmark::State& state) {
    drawStreet(state, true);
}
BENCHMARK(BM_Draw500TurnedSprites1080p)->Unit(benchmark::kMillisecond);

void BM_Build500SpriteCommands(benchmark::State& state) {
    Street street(true);
    DrawList commands;
    commands.reserve(kSprites);
    for (auto _ : state) {
        buildCommands(street.sprites, commands);
        // Nothing draws this list, so its address is exposed and memory is marked as touched;
        // otherwise the compiler could drop the writes being timed.
        benchmark::DoNotOptimize(commands.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Build500SpriteCommands)->Unit(benchmark::kMicrosecond);

// Rasterising one sprite at a new zoom step: the cost of a cache miss.
void BM_RasteriseSvgSprite256(benchmark::State& state) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "sprout_render_bench_sprite.svg";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before loadSvg opens it by path.
    std::ofstream(path) << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">
  <circle cx="50" cy="50" r="45" fill="#f4a340" stroke="#7a4b12" stroke-width="4"/>
  <circle cx="35" cy="40" r="8" fill="#ffffff"/><circle cx="65" cy="40" r="8" fill="#ffffff"/>
  <path d="M30 65 Q50 85 70 65" fill="none" stroke="#7a4b12" stroke-width="5"/></svg>)";
    Renderer renderer;
    // The target can be small because nothing is drawn to it; the sprite is rasterised at the size
    // passed to loadSvg.
    renderer.openOffscreen(64, 64);
    for (auto _ : state) {
        const TextureHandle texture = renderer.loadSvg(path.string(), {256, 256});
        renderer.unloadTexture(texture);  // forget it, so the next request rasterises again
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_RasteriseSvgSprite256)->Unit(benchmark::kMillisecond);

// The overlay's figures change every frame, so its text is rasterised anew each time.
void BM_StatsOverlayWithChangingFigures(benchmark::State& state) {
    Renderer renderer;
    renderer.openOffscreen(kWidth, kHeight);
    DrawList commands;
    int frame = 0;
    for (auto _ : state) {
        commands.clear();
        // The first figure runs from 16.0 to 25.9 and the last from 500 to 506, so neighbouring
        // frames differ: frame 107 shows 16.7 and 502.
        appendStatsOverlay(commands, FrameStats{16.0F + (frame % 100) * 0.1F, 2.0F, 5.0F, 500 + frame % 7});
        renderer.beginFrame(Color{0, 0, 0, 1});
        renderer.draw(commands);
        renderer.endFrame();
        ++frame;
    }
}
BENCHMARK(BM_StatsOverlayWithChangingFigures)->Unit(benchmark::kMillisecond);

}  // namespace
