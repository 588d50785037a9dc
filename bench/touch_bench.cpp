// Pick-up among many draggable objects, and a frame of a busy play scene, without drawing.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "engine/app/engine.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "game/core/camera_controller.h"
#include "game/core/item_mover.h"
#include "game/register_game.h"

namespace {

using namespace sprout;

// Times the game on a generated room of cups, with the engine headless and not rendering, so what
// is measured is logic and not drawing. Each benchmark builds its own engine, loads the text from
// roomOf through load, and only then starts its timed loop. The game's component types are
// registered before the room is loaded, since its text names some of them. The pick-up benchmark
// works through static members of ItemMover and CameraController, so it has to put them back by
// hand after every pass.
std::unique_ptr<Engine> makeEngine() {
    log::setConsoleEnabled(false);
    EngineOptions options;
    options.assetFolder = SPROUT_ASSET_DIR;
    options.headless = true;
    options.render = false;
    options.settingsPath =
        (std::filesystem::temp_directory_path() / ("sprout-bench-" + std::to_string(::getpid()))).string();
    options.soundLibraryFiles = {"effects.json"};
    auto engine = std::make_unique<Engine>(options);
    game::registerGameComponents(engine->world().types());
    std::string error;
    engine->open(error);
    return engine;
}

// A room of `count` cups in a grid, each draggable and free on the floor.
std::string roomOf(int count) {
    std::string items;
    for (int i = 0; i < count; ++i) {
        // Fifty cups to a row, one unit apart, and rows 0.2 apart. Cup 1999 is in column 49 of row
        // 39, so it stands at x = 24, y = 3.8. The colliders are 0.8 high, so neighbouring rows
        // overlap.
        const float x = -25.0F + static_cast<float>(i % 50);
        const int row = i / 50;
        const float y = -4.0F + static_cast<float>(row) * 0.2F;
        items += R"(, {"name": "Cup)" + std::to_string(i) + R"(", "position": [)" + std::to_string(x) + ", " +
                 std::to_string(y) + R"(, 0], "components": [
            {"type": "SpriteRenderer", "sprite": "items/cup", "sortingOrder": 5}, {"type": "BoxCollider2D", "size": [0.8, 0.8]},
            {"type": "Interactable", "isAlreadyOnGround": false}]})";
    }
    // The floor is 60 wide and so reaches under every column from -25 to 24. Each cup's text
    // starts with a comma, so the cups follow the floor as children of Room, and a count of zero
    // still gives valid JSON.
    return R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera"}, {"type": "CameraController"}]},
        {"name": "Wall", "components": [{"type": "SpriteRenderer", "sprite": "playground/wall_wide", "sortingOrder": -20}]},
        {"name": "Root", "components": [{"type": "MainScript", "bgTransform": "Wall"},
            {"type": "ItemMover", "interactableLayer": ["InteractableObject"]}]},
        {"name": "Room", "children": [{"name": "Floor", "tag": "Ground", "position": [0, -4.5, 0],
            "components": [{"type": "BoxCollider2D", "size": [60, 0.5]}]})" +
           items + "]}]}";
}

void load(Engine& engine, const std::string& text) {
    // A room that fails to build ends the process, so no figure can come from a broken scene. The
    // one frame run below falls before any timing.
    const BuildResult built = engine.loader().buildSceneText(text, "bench");
    if (!built.ok()) std::abort();
    engine.loader().release(built);
    engine.runFrame();
}

void BM_PickUpAmongColliders(benchmark::State& state) {
    auto engine = makeEngine();
    load(*engine, roomOf(static_cast<int>(state.range(0))));
    World& world = engine->world();
    GameObject* room = world.findObject("Room");
    const Camera* camera = Camera::main(world);
    // Row 0, column 25 puts cup 25 exactly at (0, -4), and cup 75, only 0.2 higher, covers the
    // point as well.
    const Vec3 finger = camera->worldToScreenPoint({0, -4, 0});
    for (auto _ : state) {
        game::ItemMover::instance->OnTouchBegin(finger);
        // Only OnTouchBegin is timed; checking and undoing the pick-up happen with the clock
        // stopped.
        state.PauseTiming();
        GameObject* held = game::ItemMover::selectedItem.get();
        if (held == nullptr) {
            state.SkipWithError("nothing was picked up");
            break;
        }
        // Put it back as it was: on the floor of the room, on the default layer.
        held->transform().setParent(&room->transform());
        for (SpriteRenderer* sprite : held->getComponentsInChildren<SpriteRenderer>(true))
            sprite->sortingLayerName = "Default";
        // These statics outlast the pass. Cleared here, they let the next touch start with nothing
        // held and neither stop flag set.
        game::ItemMover::selectedItem = nullptr;
        game::ItemMover::stop = false;
        game::CameraController::stop = false;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PickUpAmongColliders)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_FrameOfABusyRoom(benchmark::State& state) {
    auto engine = makeEngine();
    load(*engine, roomOf(static_cast<int>(state.range(0))));
    World& world = engine->world();
    // Runs the component updates alone. BM_WholeFrameWithoutDrawing uses the same 300 cups, so the
    // gap between the two is the rest of the frame.
    for (auto _ : state) {
        world.runUpdates();
    }
    state.SetLabel("the components' updates of one frame");
}
BENCHMARK(BM_FrameOfABusyRoom)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_WholeFrameWithoutDrawing(benchmark::State& state) {
    auto engine = makeEngine();
    load(*engine, roomOf(static_cast<int>(state.range(0))));
    for (auto _ : state) engine->runFrame();
    state.SetLabel("input, physics, updates, timed calls, tweens, animators, audio");
}
BENCHMARK(BM_WholeFrameWithoutDrawing)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
