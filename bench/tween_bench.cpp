// Tween runner speed: one frame step with a thousand running tweens (target: under 0.1 ms).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/core.h"
#include "engine/tween/tween.h"

namespace sprout {
namespace {

// Measures how long the tween runner takes to advance a thousand tweens by one frame. Each
// benchmark sets up its own world and runner, starts the tweens outside the timed loop and hands
// both to stepFrames. The three differ in what the tweens write: world positions, a mix of
// transform values and colours, or plain floats. All tweens loop with a count of -1, so that the
// load stays the same however many iterations run.
constexpr int kTweenCount = 1000;

// Objects in small trees, as in a scene: a third are roots, the rest children of those.
std::vector<GameObject*> makeObjects(World& world) {
    std::vector<GameObject*> objects;
    objects.reserve(kTweenCount);
    for (int i = 0; i < kTweenCount; ++i) {
        // Rounds the index down to a multiple of three to find the parent: 6 is a root, and 7 and
        // 8 both hang from object 6.
        Transform* parent = i % 3 == 0 || objects.empty() ? nullptr : &objects[i - i % 3]->transform();
        GameObject& object = world.createObject("Object", parent);
        const int row = i / 40;
        // The grid position is local, so a child is offset from its parent: object 7 at (7, 0)
        // under object 6 at (6, 0) stands at x = 13 in the world.
        object.transform().setLocalPosition({static_cast<float>(i % 40), static_cast<float>(row), 0});
        objects.push_back(&object);
    }
    return objects;
}

void stepFrames(benchmark::State& state, World& world, TweenRunner& tweens) {
    for (auto _ : state) {
        // The clock moves first because the runner reads its step from it. The step is a fixed
        // sixtieth of a second, so the work does not depend on the machine's speed.
        world.time().advance(1.0F / 60.0F);
        tweens.advance(world.time());
    }
    // Read after the loop, so it shows how many tweens were still running at the end.
    state.counters["tweens"] = static_cast<double>(tweens.activeCount());
}

void BM_ThousandMoves(benchmark::State& state) {
    World world;
    TweenRunner tweens;
    // Targets are world positions, while parents and children move at the same time.
    for (GameObject* object : makeObjects(world)) {
        tweens.moveTo(*object, object->transform().worldPosition() + Vec3{1, 2, 0}, 1.0F)
            .setLoops(-1, LoopType::Yoyo);
    }
    stepFrames(state, world, tweens);
}
BENCHMARK(BM_ThousandMoves)->Unit(benchmark::kMicrosecond);

void BM_ThousandMixedTweens(benchmark::State& state) {
    World world;
    TweenRunner tweens;
    // Sized once and never grown, because the colour tweens keep pointers to its elements.
    std::vector<Color> colours(kTweenCount);
    const std::vector<GameObject*> objects = makeObjects(world);
    for (int i = 0; i < kTweenCount; ++i) {
        GameObject& object = *objects[i];
        // Gives 200 tweens of each kind. As 5 and 3 share no factor, every kind lands on roots and
        // on children alike.
        switch (i % 5) {
            case 0:
                tweens.moveLocalTo(object, {0, 0, 0}, 0.8F).setLoops(-1, LoopType::Yoyo);
                break;
            case 1:
                tweens.scaleTo(object, 1.1F, 0.5F).setEase(Ease::Linear).setLoops(-1, LoopType::Yoyo);
                break;
            case 2:
                tweens.rotateTo(object, {0, 0, -30}, 1.0F).setLoops(-1, LoopType::Yoyo);
                break;
            case 3:
                tweens.moveLocalXTo(object, 1.55F, 0.5F).setEase(Ease::OutBack).setLoops(-1, LoopType::Yoyo);
                break;
            default: {
                Color* colour = &colours[i];
                tweens
                    .tweenColor(
                        &object, [colour] { return *colour; }, [colour](Color c) { *colour = c; },
                        Color{1, 0, 0, 1}, 1.0F)
                    .setLoops(-1);
                break;
            }
        }
    }
    stepFrames(state, world, tweens);
}
BENCHMARK(BM_ThousandMixedTweens)->Unit(benchmark::kMicrosecond);

// The runner's own cost, without transform writes: value tweens on plain floats.
void BM_ThousandValueTweens(benchmark::State& state) {
    // Holds no objects here; it only supplies the clock.
    World world;
    TweenRunner tweens;
    std::vector<float> values(kTweenCount);
    // The loop variable is a reference, so the lambdas capture the vector's own elements and stay
    // valid after the loop, as long as the vector is not resized.
    for (float& value : values) {
        tweens
            .tweenFloat(
                nullptr, [&value] { return value; }, [&value](float v) { value = v; }, 1.0F, 1.0F)
            .setLoops(-1, LoopType::Yoyo);
    }
    stepFrames(state, world, tweens);
}
BENCHMARK(BM_ThousandValueTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sprout
