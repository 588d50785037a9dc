// Physics query speed: a pick-up circle and a downward ray among 2,000 colliders, as a release tests them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/core.h"
#include "engine/physics/physics.h"

namespace sprout {
namespace {

// Times physics queries and steps over worlds of many colliders. Most benchmarks build a
// GridScene, whose constructor fills the world, picks the query points and runs one query before
// timing starts; the stacked ray and the overlap walk build worlds of their own. Setup stays
// outside the timed loop, so only the loop body is measured. Results go through DoNotOptimize so
// that the compiler can't drop the work, and several benchmarks also report how much was found, to
// show what a timing paid for.
constexpr int kColumns = 50;
constexpr int kRows = 40;
// Wider than the diagonal of any shape on the grid (about 1.28 for the box), so neighbours never
// touch, however they are turned.
constexpr float kSpacing = 1.5F;

// 2,000 colliders on a grid, boxes, circles and triangles in turn, some of them turned.
struct GridScene {
    GridScene() {
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                GameObject& object = world.createObject("Item");
                object.transform().setWorldPosition({column * kSpacing, row * kSpacing, 0});
                // A row has 50 columns and 50 % 3 is 2, so the shapes shift from row to row:
                // column 0 holds a box, a triangle, then a circle going up. A vertical ray
                // therefore meets all three kinds.
                switch ((row * kColumns + column) % 3) {
                    case 0:
                        object.addComponent<BoxCollider2D>(Vec2{1.0F, 0.8F});
                        object.transform().setLocalEulerAngles(
                            {0, 0, 15.0F * static_cast<float>(column % 4)});
                        break;
                    case 1:
                        object.addComponent<CircleCollider2D>(0.5F);
                        break;
                    default:
                        object.addComponent<PolygonCollider2D>(
                            std::vector<Vec2>{{-0.5F, -0.5F}, {0.5F, -0.5F}, {0, 0.5F}});
                        break;
                }
                objects.push_back(&object);
            }
        }
        // The fixed seed gives every benchmark the same points on each run, so timings can be
        // compared.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> across(0.0F, kColumns * kSpacing);
        std::uniform_real_distribution<float> up(0.0F, kRows * kSpacing);
        for (int i = 0; i < 256; ++i) points.push_back({across(random), up(random)});
        physics.overlapPointAll({0, 0});  // first build of every body, outside the timings
    }

    World world;
    // Declared after world because it is built from it; members are also destroyed in reverse
    // order, so world outlives it.
    PhysicsWorld physics{world};
    std::vector<GameObject*> objects;
    std::vector<Vec2> points;
};

void overlapCircleAmong2000(benchmark::State& state) {
    GridScene scene;
    size_t i = 0;
    size_t found = 0;
    for (auto _ : state) {
        // The index wraps round the 256 points, so successive queries land in different places
        // instead of repeating one.
        const auto hits = scene.physics.overlapCircleAll(scene.points[i++ % scene.points.size()], 0.1F);
        found += hits.size();
        benchmark::DoNotOptimize(hits.data());
    }
    // The average number of colliders found per query, not the total.
    state.counters["found"] =
        benchmark::Counter(static_cast<double>(found) / static_cast<double>(state.iterations()));
}
BENCHMARK(overlapCircleAmong2000)->Unit(benchmark::kMicrosecond);

// The item mover's case: the carried object moved since the last query.
void overlapCircleAfterAMove(benchmark::State& state) {
    GridScene scene;
    // Index 1001 is row 20, column 1, and 1001 % 3 is 2, so the carried object is a triangle.
    GameObject& carried = *scene.objects[1001];
    size_t i = 0;
    for (auto _ : state) {
        const Vec2 point = scene.points[i++ % scene.points.size()];
        // The move is timed together with the query. The triangle contains its own origin, so the
        // circle is centred inside the carried object.
        carried.transform().setWorldPosition(toVec3(point));
        const auto hits = scene.physics.overlapCircleAll(point, 0.1F);
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(overlapCircleAfterAMove)->Unit(benchmark::kMicrosecond);

void downwardRayAmong2000(benchmark::State& state) {
    GridScene scene;
    size_t i = 0;
    size_t hit = 0;
    for (auto _ : state) {
        const Vec2 point = scene.points[i++ % scene.points.size()];
        // Starts at y = 65, above the top row's centres at 58.5, so the whole column lies below
        // it.
        const auto hits = scene.physics.raycastAll({point.x, kRows * kSpacing + 5.0F}, {0, -1});
        hit += hits.size();
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits"] =
        benchmark::Counter(static_cast<double>(hit) / static_cast<double>(state.iterations()));
}
BENCHMARK(downwardRayAmong2000)->Unit(benchmark::kMicrosecond);

// The worst case: 2,000 colliders stacked in one column, every one of them on the ray.
void downwardRayThrough2000Stacked(benchmark::State& state) {
    World world;
    PhysicsWorld physics(world);
    for (int i = 0; i < kColumns * kRows; ++i) {
        GameObject& object = world.createObject("Crate");
        // Shapes 1 high at steps of 1.1 leave gaps of 0.1. The topmost centre is at about 2199,
        // below the ray's start at 3000, and x = 0.1 is within the half width of both shapes.
        object.transform().setWorldPosition({0, static_cast<float>(i) * 1.1F, 0});
        if (i % 2 == 0) {
            object.addComponent<BoxCollider2D>(Vec2{1, 1});
        } else {
            object.addComponent<CircleCollider2D>(0.5F);
        }
    }
    size_t hit = 0;
    for (auto _ : state) {
        const auto hits = physics.raycastAll({0.1F, 3000.0F}, {0, -1});
        hit += hits.size();
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits"] =
        benchmark::Counter(static_cast<double>(hit) / static_cast<double>(state.iterations()));
}
BENCHMARK(downwardRayThrough2000Stacked)->Unit(benchmark::kMicrosecond);

// A physics step with 20 moving trigger bodies among the 2,000.
void stepWithMovingTriggers(benchmark::State& state) {
    GridScene scene;
    std::vector<GameObject*> movers;
    for (int i = 0; i < 20; ++i) {
        GameObject& object = scene.world.createObject("Broom");
        object.addComponent<BoxCollider2D>(Vec2{1, 1}).isTrigger = true;
        object.addComponent<Rigidbody2D>();
        movers.push_back(&object);
    }
    size_t i = 0;
    for (auto _ : state) {
        // Each step uses the next 20 points, so the movers' positions repeat after 64 steps (1,280
        // points, five rounds of 256).
        for (GameObject* mover : movers)
            mover->transform().setWorldPosition(toVec3(scene.points[i++ % scene.points.size()]));
        // The clock moves on before the step, which is handed that clock.
        scene.world.time().advance(1.0F / 60.0F);
        scene.physics.step(scene.world.time());
    }
}
BENCHMARK(stepWithMovingTriggers)->Unit(benchmark::kMicrosecond);

// Walking a dense square of touching unit boxes 0.9 apart from its middle, every box met and searched
// from, as the depth sort of a heap of toys does; grows with the heap's size.
void overlapWalkOfASquare(benchmark::State& state) {
    World world;
    PhysicsWorld physics(world);
    const int count = static_cast<int>(state.range(0));
    // Rounded up so that every box fits: 1,000 gives a side of 32, with 8 boxes in the last row.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    std::vector<BoxCollider2D*> boxes;
    for (int i = 0; i < count; ++i) {
        GameObject& object = world.createObject("Toy");
        const int row = i / side;
        object.transform().setWorldPosition(
            {0.9F * static_cast<float>(i % side), 0.9F * static_cast<float>(row), 0});
        boxes.push_back(&object.addComponent<BoxCollider2D>(Vec2{1.0F, 1.0F}));
    }
    size_t met = 0;
    for (auto _ : state) {
        // Reset for each walk, so the counter below holds the count of one walk and needs no
        // division.
        met = 0;
        // For 1,000 boxes the start is index 500, at row 15, column 20. Returning the collider
        // just met lets the walk go on from it.
        physics.walkOverlaps(*boxes[boxes.size() / 2], [&met](Collider2D& collider) -> const Collider2D* {
            ++met;
            return &collider;
        });
        benchmark::DoNotOptimize(met);
    }
    state.counters["met"] = static_cast<double>(met);
    // Gives Complexity() the size it needs to fit a growth curve over the three arguments.
    state.SetComplexityN(state.range(0));
}
BENCHMARK(overlapWalkOfASquare)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity();

}  // namespace
}  // namespace sprout
