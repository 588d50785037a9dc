// The activities scene with every prop and activity running at once, and the chalk's line while it
// is being drawn.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/app/engine.h"
#include "engine/log/log.h"
#include "engine/physics/receivers.h"
#include "engine/scene/scene.h"
#include "game/minigames/chalk_trail.h"
#include "game/minigames/drawing_and_cleaning.h"
#include "game/register_game.h"

namespace {

using namespace sprout;

std::unique_ptr<Engine> makeEngine() {
    log::setConsoleEnabled(false);
    EngineOptions options;
    options.assetFolder = SPROUT_ASSET_DIR;
    options.headless = true;
    options.render = false;
    options.settingsPath =
        (std::filesystem::temp_directory_path() / ("sprout-bench-" + std::to_string(::getpid()))).string();
    auto engine = std::make_unique<Engine>(options);
    game::registerGameComponents(engine->world().types());
    std::string error;
    engine->open(error);
    return engine;
}

bool loadActivities(Engine& engine) {
    const BuildResult built = engine.loader().buildSceneFile(std::filesystem::path(SPROUT_ASSET_DIR) /
                                                             "scenes" / "activities.json");
    if (!built.ok()) return false;
    engine.loader().release(built);
    engine.runFrame();
    return true;
}

// A tap on every prop at once (the ways out and the panels' buttons aside): toys play, doors swing,
// lamps light, the fire burns, the recipe's knife cuts.
void tapEveryProp(World& world) {
    for (GameObject* root : world.roots()) {
        for (Component* component : root->getComponentsInChildren<Component>()) {
            auto* receiver = dynamic_cast<PointerReceiver*>(component);
            if (receiver == nullptr || !component->isActiveAndEnabled()) continue;
            const std::string type = component->typeName();
            if (type.starts_with("goto_") || type.starts_with("click_home") ||
                type.find("Button") != std::string::npos)
                continue;
            receiver->onPointerDown();
        }
    }
}

void BM_ActivitiesWithEveryPropRunning(benchmark::State& state) {
    auto engine = makeEngine();
    if (!loadActivities(*engine)) {
        state.SkipWithError("the activities scene did not load");
        return;
    }
    World& world = engine->world();
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 90 == 0) {
            state.PauseTiming();
            tapEveryProp(world);
            state.ResumeTiming();
        }
        world.runUpdates();
        state.PauseTiming();
        engine->runFrame();  // the rest of the frame moves tweens, animators and effects on
        state.ResumeTiming();
    }
    state.SetLabel("the components' updates of one frame");
}
BENCHMARK(BM_ActivitiesWithEveryPropRunning)->Unit(benchmark::kMicrosecond);

void BM_ActivitiesWholeFrameWithoutDrawing(benchmark::State& state) {
    auto engine = makeEngine();
    if (!loadActivities(*engine)) {
        state.SkipWithError("the activities scene did not load");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 90 == 0) tapEveryProp(engine->world());
        engine->runFrame();
    }
    state.SetLabel("input, physics, updates, timed calls, tweens, animators, effects, audio");
}
BENCHMARK(BM_ActivitiesWholeFrameWithoutDrawing)->Unit(benchmark::kMicrosecond);

// The chalk follows a finger across the board; every frame its tip moves far enough for a new point
// (0.04 units a frame, the line's spacing: a quick stroke).
void BM_ChalkTrailWhileDrawing(benchmark::State& state) {
    auto engine = makeEngine();
    if (!loadActivities(*engine)) {
        state.SkipWithError("the activities scene did not load");
        return;
    }
    World& world = engine->world();
    GameObject* chalk = world.findObject("White Chalk");
    auto* drag = chalk->getComponent<game::ChalkDrag>();
    auto* trail = chalk->getComponent<game::chalk_trail>();
    drag->onPointerDown();
    int step = 0;
    int pointsBefore = -1;
    for (auto _ : state) {
        const float t = static_cast<float>(step++ % 100) / 100.0F;
        drag->onPointerDrag();
        // The finger's path, put in place of the pointer's (which stands still in a benchmark).
        state.PauseTiming();
        chalk->transform().setWorldPosition({-10.8F + 4.0F * t, 1.2F + 1.8F * t * (1.0F - t) * 4.0F, 0});
        if (trail->pointCount() >= trail->maximumPoints - 1) trail->wipe(0.0F);
        state.ResumeTiming();
        trail->update();
    }
    pointsBefore = trail->pointCount();
    if (state.iterations() > 1000 && pointsBefore <= 2) state.SkipWithError("the chalk drew no line");
    state.SetLabel("the chalk's drag report and its line's step");
}
BENCHMARK(BM_ChalkTrailWhileDrawing)->Unit(benchmark::kMicrosecond);

}  // namespace
