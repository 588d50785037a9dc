// The engine on the street workload (500 depth-sorted sprites, one dragged, the camera panning) side
// by side with the bare SDL2 program doing the same (bare_sprites.h), and the ratio of their CPU per
// frame. Both draw into the same kind of offscreen canvas; the pixel fill inside SDL, which a GPU
// would do, is counted apart, so the ratio compares what each program itself spends.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bare_sprites.h"
#include "engine/app/engine.h"
#include "engine/graphics/graphics.h"
#include "engine/platform/process_measures.h"
#include "engine/scene/scene.h"

namespace {

using namespace sprout;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kWarmUpFrames = 60;
constexpr int kMeasuredFrames = 600;

// An assets folder with the street scene and one round sprite.
std::filesystem::path makeStreetAssets() {
    auto folder =
        std::filesystem::temp_directory_path() / ("sprout-street-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "scenes");
    std::filesystem::create_directories(folder / "sprites");
    std::error_code ignored;
    std::filesystem::create_directory_symlink(std::filesystem::path(SPROUT_ASSET_DIR) / "sounds",
                                              folder / "sounds", ignored);
    std::ofstream(folder / "sprites" / "blob.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 108 108"><circle cx="54" cy="54" r="53" fill="#40a0f0"/></svg>)";
    std::ofstream(folder / "scenes" / "build.json") << R"({"scenes": ["street"]})";
    std::string objects =
        R"({"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera", "orthographicSize": 5}]})";
    const std::vector<bench::StreetSprite> street = bench::makeStreet();
    for (size_t index = 0; index < street.size(); ++index) {
        const bench::StreetSprite& sprite = street[index];
        objects += ",\n{\"name\": \"Sprite " + std::to_string(index) + "\", \"position\": [" +
                   std::to_string(sprite.x) + ", " + std::to_string(sprite.y) + ", 0], \"scale\": [" +
                   std::to_string(sprite.size) + ", " + std::to_string(sprite.size) +
                   ", 1], \"components\": [{\"type\": \"SpriteRenderer\", \"sprite\": \"blob\", " +
                   "\"sortingLayerName\": \"" + (sprite.layer == 1 ? "Drag_Layer" : "Default") +
                   "\", \"sortingOrder\": " + std::to_string(sprite.order) + "}]}";
    }
    std::ofstream(folder / "scenes" / "street.json") << "{\"objects\": [" << objects << "]}";
    return folder;
}

struct Measured {
    double whole = 0.0;  // mean CPU per frame, milliseconds
    double own = 0.0;    // the same without the pixel fill
};

Measured measureBare() {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    Measured measured;
    {
        bench::BareStreet street(renderer, kWidth, kHeight);
        for (int frame = 0; frame < kWarmUpFrames; ++frame)
            street.frame(frame, platform::threadCpuMilliseconds);
        double fill = 0.0;
        const double start = platform::threadCpuMilliseconds();
        for (int frame = kWarmUpFrames; frame < kWarmUpFrames + kMeasuredFrames; ++frame)
            fill += street.frame(frame, platform::threadCpuMilliseconds);
        const double whole = platform::threadCpuMilliseconds() - start;
        measured = {whole / kMeasuredFrames, (whole - fill) / kMeasuredFrames};
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return measured;
}

EngineOptions streetOptions(const std::filesystem::path& assets) {
    EngineOptions options;
    options.assetFolder = assets;
    options.headless = true;
    options.width = kWidth;
    options.height = kHeight;
    options.timings = true;
    options.settingsPath = (assets / "settings.sqlite").string();
    return options;
}

// Moves the dragged sprite and the camera to where they stand in `frame`, then runs it.
void stepStreet(Engine& engine, GameObject& dragged, GameObject& camera, int frame) {
    const SDL_FPoint position = bench::draggedPosition(frame);
    dragged.transform().setLocalPosition({position.x, position.y, 0});
    camera.transform().setLocalPosition({bench::cameraX(frame), 0, -10});
    engine.runFrame();
}

Measured measureEngine(const std::filesystem::path& assets) {
    Engine engine(streetOptions(assets));
    std::string error;
    if (!engine.open(error) || !engine.loadFirstScene("street", error)) return {};
    GameObject* dragged = engine.world().findObject("Sprite 0");
    GameObject* camera = engine.world().findObject("Main Camera");
    const auto step = [&](int frame) { stepStreet(engine, *dragged, *camera, frame); };
    for (int frame = 0; frame < kWarmUpFrames; ++frame) step(frame);
    for (int frame = kWarmUpFrames; frame < kWarmUpFrames + kMeasuredFrames; ++frame) step(frame);
    const std::vector<FrameCost>& costs = engine.frameCosts();
    Measured measured;
    for (size_t index = kWarmUpFrames; index < costs.size(); ++index) {
        measured.whole += costs[index].cpu_milliseconds;
        measured.own += costs[index].cpu_milliseconds - costs[index].fill_milliseconds;
    }
    measured.whole /= kMeasuredFrames;
    measured.own /= kMeasuredFrames;
    return measured;
}

void BM_StreetEngineAgainstBareSdl(benchmark::State& state) {
    const std::filesystem::path assets = makeStreetAssets();
    Measured bare;
    Measured engine;
    for (auto _ : state) {
        bare = measureBare();
        engine = measureEngine(assets);
    }
    std::filesystem::remove_all(assets);
    state.counters["bare_ms"] = bare.own;
    state.counters["engine_ms"] = engine.own;
    state.counters["ratio"] = bare.own > 0 ? engine.own / bare.own : 0.0;
    state.counters["bare_with_fill_ms"] = bare.whole;
    state.counters["engine_with_fill_ms"] = engine.whole;
}
BENCHMARK(BM_StreetEngineAgainstBareSdl)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// Not inlined, so that a profiler can collect these frames alone, without the warm-up.
[[gnu::noinline]] void measuredStreetFrame(Engine& engine, GameObject& dragged, GameObject& camera,
                                           int frame) {
    stepStreet(engine, dragged, camera, frame);
}

// The engine's frames alone, for a profiler (valgrind --tool=callgrind --toggle-collect on
// measuredStreetFrame): the same street without the bare program beside it.
void BM_StreetEngineFrames(benchmark::State& state) {
    const std::filesystem::path assets = makeStreetAssets();
    {
        Engine engine(streetOptions(assets));
        std::string error;
        if (!engine.open(error) || !engine.loadFirstScene("street", error)) {
            state.SkipWithError(error.c_str());
        } else {
            GameObject* dragged = engine.world().findObject("Sprite 0");
            GameObject* camera = engine.world().findObject("Main Camera");
            int frame = 0;
            for (; frame < kWarmUpFrames; ++frame) stepStreet(engine, *dragged, *camera, frame);
            for (auto _ : state) measuredStreetFrame(engine, *dragged, *camera, frame++);
        }
    }
    std::filesystem::remove_all(assets);
}
BENCHMARK(BM_StreetEngineFrames)->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace
