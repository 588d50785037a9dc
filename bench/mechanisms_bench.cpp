// A frame of the mechanisms room with every mechanism moving at once: doors swinging, pictures
// swapping, the gate sliding, the lift's door, the lamp, the fire and the water on, the lamp arm
// following its target, the vending button flashing and the eraser rubbing the sheet.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/app/engine.h"
#include "engine/graphics/camera.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "game/mechanisms/elevator_handling.h"
#include "game/mechanisms/locker_object.h"
#include "game/mechanisms/switcher_object.h"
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
    // Every sound file: the room names music and voices too.
    auto engine = std::make_unique<Engine>(options);
    game::registerGameComponents(engine->world().types());
    std::string error;
    engine->open(error);
    return engine;
}

// A finger's tap at a world point, with the camera moved over it first.
void tapAt(Engine& engine, Vec2 point) {
    World& world = engine.world();
    Camera* camera = Camera::main(world);
    camera->transform().setWorldPosition({point.x, 0, -10});
    const Vec3 screen = camera->worldToScreenPoint({point.x, point.y, 0});
    inputOf(world).queueEvent(InputEvent::pointerDown(0, {screen.x, screen.y}));
    engine.runFrame();
    inputOf(world).queueEvent(InputEvent::pointerUp(0, {screen.x, screen.y}));
    engine.runFrame();
    engine.runFrame();
}

template <typename T>
T& componentAt(World& world, const char* path) {
    return *world.findObject(path)->getComponent<T>();
}

// Inactive tap areas count too: the cell's shut bars are hidden while it is open.
Vec2 pointOf(World& world, const std::string& path) {
    const Transform* found = world.findObject("Room")->transform().find(path.substr(5));
    const Vec3 at = found->worldPosition();
    return {at.x, at.y};
}

// Sets every mechanism moving again; a swing or slide lasts 0.5 to 1 s, so this runs every 30 frames.
void setEverythingMoving(Engine& engine, bool opening) {
    World& world = engine.world();
    const auto state = opening ? game::lockerState::open : game::lockerState::close;
    componentAt<game::LockerObject>(world, "Room/Wardrobe/Left Door Hinge").setCurrentState(state);
    componentAt<game::LockerObject>(world, "Room/Wardrobe/Right Door Hinge").setCurrentState(state);
    componentAt<game::LockerObject>(world, "Room/Fridge").setCurrentState(state);
    componentAt<game::ElevatorHandling>(world, "Room/Lift")
        .setCurrentState(opening ? game::LiftStatus::open : game::LiftStatus::close);
    tapAt(engine, pointOf(world, opening ? "Room/Cell/Shut Bars" : "Room/Cell/Open Handle"));
}

void BM_GameUpdateOfTheMechanismsRoom(benchmark::State& state) {
    auto engine = makeEngine();
    if (!engine->scenes().loadNow("mechanisms")) {
        state.SkipWithError("the mechanisms scene did not load");
        return;
    }
    World& world = engine->world();
    for (int i = 0; i < 140; ++i) engine->runFrame();  // the lift is ready after 2 s
    for (const char* path : {"Room/Lamp", "Room/Hearth", "Room/Sink"})
        componentAt<game::SwitcherObject>(world, path).CustomCallFromOthers();
    tapAt(*engine, pointOf(world, "Room/Vending/Good 2"));
    world.findObject("Room/Eraser")
        ->transform()
        .setWorldPosition(world.findObject("Room/Easel/Sheet")->transform().worldPosition());
    GameObject* target = world.findObject("Room/Arm Target");
    TweenRunner& tweens = tweensOf(world);
    int frame = 0;
    bool opening = true;
    for (auto _ : state) {
        if (frame++ % 30 == 0) {
            state.PauseTiming();
            setEverythingMoving(*engine, opening);
            opening = !opening;
            state.ResumeTiming();
        }
        const float t = static_cast<float>(frame) * 0.05F;
        target->transform().setWorldPosition({5.7F + 0.8F * std::sin(t), 1.6F + 0.5F * std::cos(t), 0});
        world.runUpdates();
        world.scheduler().tick(world.time());
        tweens.advance(world.time());
    }
    state.counters["tweens"] = static_cast<double>(tweens.activeCount());
    state.SetLabel("the game's updates, timed calls, routines and tweens of one frame");
}
BENCHMARK(BM_GameUpdateOfTheMechanismsRoom)->Unit(benchmark::kMicrosecond);

void BM_WholeFrameOfTheMechanismsRoomWithoutDrawing(benchmark::State& state) {
    auto engine = makeEngine();
    if (!engine->scenes().loadNow("mechanisms")) {
        state.SkipWithError("the mechanisms scene did not load");
        return;
    }
    World& world = engine->world();
    for (int i = 0; i < 140; ++i) engine->runFrame();
    for (const char* path : {"Room/Lamp", "Room/Hearth", "Room/Sink"})
        componentAt<game::SwitcherObject>(world, path).CustomCallFromOthers();
    world.findObject("Room/Eraser")
        ->transform()
        .setWorldPosition(world.findObject("Room/Easel/Sheet")->transform().worldPosition());
    int frame = 0;
    bool opening = true;
    for (auto _ : state) {
        if (frame++ % 30 == 0) {
            state.PauseTiming();
            setEverythingMoving(*engine, opening);
            opening = !opening;
            state.ResumeTiming();
        }
        engine->runFrame();
    }
    state.SetLabel("input, physics, updates, timed calls, tweens, animators, particles, audio");
}
BENCHMARK(BM_WholeFrameOfTheMechanismsRoomWithoutDrawing)->Unit(benchmark::kMicrosecond);

}  // namespace
