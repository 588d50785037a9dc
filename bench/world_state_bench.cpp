// Keeping the places: the main thread's cost of keeping a place (the write finishes on the store's own
// thread), what restoring adds to a place's first frame, and the size of every kept place together.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/engine.h"
#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "game/core/interactable.h"
#include "game/mechanisms/locker_object.h"
#include "game/register_game.h"
#include "game/world_state/world_memory.h"

namespace {

using namespace sprout;

const std::vector<std::string> kPlaces = {"home",          "supermarket", "restaurant", "bedroom",
                                          "birthday_room", "school",      "playground"};

std::string settingsPath() {
    return (std::filesystem::temp_directory_path() /
            ("sprout-world-bench-" + std::to_string(::getpid()) + ".sqlite"))
        .string();
}

struct Game {
    explicit Game(bool fresh = false) : engine(options()) {
        log::setConsoleEnabled(false);
        game::registerGameComponents(engine.world().types());
        std::string error;
        engine.open(error);
        memory =
            std::make_unique<game::WorldMemory>(engine.world(), game::WorldMemoryOptions{.fresh = fresh});
    }
    ~Game() { memory.reset(); }

    static EngineOptions options() {
        EngineOptions options;
        options.assetFolder = SPROUT_ASSET_DIR;
        options.headless = true;
        options.render = false;
        options.settingsPath = settingsPath();
        return options;
    }

    // Opens a place and changes it as a child would: every locker open, carried things moved along.
    void openAndPlay(const std::string& place) {
        engine.scenes().loadNow(place);
        for (int frame = 0; frame < 130; ++frame) engine.runFrame();
        for (game::LockerObject* locker : engine.world().findObjectsOfType<game::LockerObject>())
            locker->setCurrentState(game::lockerState::open);
        float shift = 0.0F;
        for (game::Interactable* thing : engine.world().findObjectsOfType<game::Interactable>()) {
            Transform& place_of = thing->transform();
            place_of.setLocalPosition(place_of.localPosition() + Vec3{shift, 0.0F, 0.0F});
            shift = shift > 0.5F ? 0.0F : shift + 0.1F;
        }
        for (int frame = 0; frame < 60; ++frame) engine.runFrame();
    }

    Engine engine;
    std::unique_ptr<game::WorldMemory> memory;
};

// Keeping one place, as a scene change or the app leaving the foreground does: capture and queueing on the
// main thread; the write lands on the store's thread.
void BM_KeepPlace(benchmark::State& state) {
    const std::string& place = kPlaces[static_cast<size_t>(state.range(0))];
    Game game;
    game.openAndPlay(place);
    for (auto _ : state) game.memory->keepCurrentScene();
    game.memory->flush();
    state.SetLabel(place);
    state.counters["objects"] = static_cast<double>(game.engine.world().objectCount());
    state.counters["kept_bytes"] = static_cast<double>(game.memory->keptState(place)->dump().size());
}
BENCHMARK(BM_KeepPlace)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

// A place's first frame: opening it and running the frame, with its kept state restored, or fresh. The
// difference is what restoring adds.
void BM_FirstFrame(benchmark::State& state) {
    const std::string& place = kPlaces[static_cast<size_t>(state.range(0))];
    const bool restored = state.range(1) != 0;
    Game game(!restored);
    game.openAndPlay(place);
    game.memory->keepCurrentScene();
    for (auto _ : state) {
        game.engine.scenes().loadNow(place);
        game.engine.runFrame();
        state.PauseTiming();
        // Each visit starts from the same kept state: the one above, not the one this visit would leave.
        game.engine.scenes().loadNow("town_map");
        game.engine.runFrame();
        game.memory->flush();
        state.ResumeTiming();
    }
    state.SetLabel(place + (restored ? " restored" : " fresh"));
}
BENCHMARK(BM_FirstFrame)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// Every place kept after play, all together.
void BM_AllPlacesKept(benchmark::State& state) {
    Game game;
    size_t bytes = 0;
    for (const std::string& place : kPlaces) {
        game.openAndPlay(place);
        game.memory->keepCurrentScene();
    }
    for (auto _ : state) {
        bytes = 0;
        for (const std::string& place : kPlaces) bytes += game.memory->keptState(place)->dump().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["total_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_AllPlacesKept)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
