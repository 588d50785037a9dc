// Dragging and placing speed: world sorting of a cluster of touching free objects (target: 1,000 under
// 1 ms, growing close to linearly) and a release onto an area of 50 points (target: under 20 µs).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/core.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/physics/physics.h"
#include "engine/tween/tween.h"
#include "game/core/interactable.h"
#include "game/core/placing_object_data.h"

namespace sprout {
namespace {

enum class Layout { Row, Square };

// Free objects with 1 by 1 boxes 0.9 apart, all in one cluster: in a row each touches its two
// neighbours (toys lined up on a floor); in a square each touches its eight (a heap of toys).
std::vector<game::Interactable*> makeCluster(World& world, int count, Layout layout) {
    const int side =
        layout == Layout::Row ? count : static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    std::vector<game::Interactable*> cluster;
    cluster.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        GameObject& object = world.createObject("Toy");
        // A slight slope keeps every height different, as on a real floor.
        const int row = i / side;
        const float x = 0.9F * static_cast<float>(i % side);
        object.transform().setWorldPosition({x, 0.9F * static_cast<float>(row) + 0.001F * x, 0});
        object.addComponent<SpriteRenderer>().sortingOrder = i % 7;
        object.addComponent<BoxCollider2D>(Vec2{1.0F, 1.0F});
        cluster.push_back(&object.addComponent<game::Interactable>());
    }
    return cluster;
}

void sortCluster(benchmark::State& state, Layout layout) {
    World world;
    PhysicsWorld physics(world);
    const std::vector<game::Interactable*> cluster =
        makeCluster(world, static_cast<int>(state.range(0)), layout);
    game::Interactable& dropped = *cluster[cluster.size() / 2];
    for (auto _ : state) {
        dropped.ChangeMySortingOrderAccordingToWorld();
        benchmark::ClobberMemory();
    }
    state.SetComplexityN(state.range(0));
}

void BM_WorldSortingOfARow(benchmark::State& state) {
    sortCluster(state, Layout::Row);
}
BENCHMARK(BM_WorldSortingOfARow)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

void BM_WorldSortingOfASquare(benchmark::State& state) {
    sortCluster(state, Layout::Square);
}
BENCHMARK(BM_WorldSortingOfASquare)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

void BM_ReleaseOntoAnAreaOfFiftyPoints(benchmark::State& state) {
    World world;
    PhysicsWorld physics(world);
    TweenRunner tweens;
    world.setService(&tweens);

    GameObject& shelf = world.createObject("Shelf");
    auto& shelfCollider = shelf.addComponent<BoxCollider2D>(Vec2{50.0F, 1.0F});
    auto& area = shelf.addComponent<game::PlacingObjectData>();
    area.isManualMode = true;
    area.sortingOrderOfPlacingObject = 20;
    for (int i = 0; i < 50; ++i) {
        GameObject& point = world.createObject("Point", &shelf.transform());
        point.transform().setLocalPosition({static_cast<float>(i) - 24.5F, 0.5F, 0});
        area.arrayOfPoints.emplace_back(&point);
    }
    area.start();

    GameObject& cup = world.createObject("Cup");
    cup.addComponent<SpriteRenderer>().sortingOrder = 3;
    cup.addComponent<BoxCollider2D>(Vec2{0.5F, 0.5F});
    auto& draggable = cup.addComponent<game::Interactable>();
    draggable.arrayOfAreasToCollideWith = {&shelfCollider};
    draggable.start();

    for (auto _ : state) {
        cup.transform().detach();
        cup.transform().setWorldPosition({7.3F, 0.3F, 0});
        draggable.InteractedWith();
        tweens.killTweensOf(cup);
        tweens.advance(world.time());
    }
    state.counters["placed"] = cup.transform().parent() != nullptr ? 1.0 : 0.0;
}
BENCHMARK(BM_ReleaseOntoAnAreaOfFiftyPoints)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sprout
