// Costs of the object model: one frame of 3,000 components in a tree, making and freeing 1,000 objects,
// and resolving handles.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"

namespace sprout {
namespace {

// A component that does what most of the game's do each frame: reads where it is.
class Reader : public Component {
  public:
    void update() override { sum += transform().worldPosition().x; }
    float sum = 0.0F;
};

// A component that also moves its object, so that the world matrices below it are recomputed.
class Mover : public Component {
  public:
    void update() override {
        angle += 1.0F;
        transform().setLocalEulerAngles({0, 0, angle});
        sum += transform().worldPosition().x;
    }
    float angle = 0.0F;
    float sum = 0.0F;
};

// 10 rooms of 10 pieces of furniture of 10 things, each object with 3 components: 3,000 components.
template <typename Moving>
void buildTree(World& world) {
    for (int room = 0; room < 10; ++room) {
        GameObject& room_object = world.createObject("Room " + std::to_string(room));
        for (int piece = 0; piece < 10; ++piece) {
            GameObject& piece_object =
                world.createObject("Piece " + std::to_string(piece), &room_object.transform());
            piece_object.transform().setLocalPosition({static_cast<float>(piece), 0, 0});
            for (int thing = 0; thing < 10; ++thing) {
                GameObject& thing_object =
                    world.createObject("Thing " + std::to_string(thing), &piece_object.transform());
                thing_object.transform().setLocalPosition({0, static_cast<float>(thing), 0});
                thing_object.addComponent<Reader>();
                thing_object.addComponent<Reader>();
                thing_object.addComponent<Moving>();
            }
        }
    }
}

// The world's part of one frame, in the frame loop's order.
void runFrame(World& world) {
    world.time().advance(1.0F / 60.0F);
    world.runStarts();
    world.runUpdates();
    world.scheduler().tick(world.time());
    world.flushDestroyed();
}

template <typename Moving>
void BM_FrameOf3000Components(benchmark::State& state) {
    World world;
    buildTree<Moving>(world);
    runFrame(world);  // starts
    for (auto _ : state) runFrame(world);
    state.SetItemsProcessed(state.iterations() * 3000);
}
BENCHMARK_TEMPLATE(BM_FrameOf3000Components, Reader)->Name("FrameOf3000Components/Reading");
BENCHMARK_TEMPLATE(BM_FrameOf3000Components, Mover)->Name("FrameOf3000Components/OneInThreeMoving");

// Scene order is rebuilt after any change of structure; a frame with one enable change pays for it.
void BM_FrameOf3000ComponentsAfterAStructureChange(benchmark::State& state) {
    World world;
    buildTree<Reader>(world);
    runFrame(world);
    Component& toggled = *world.roots().front()->getComponentInChildren<Reader>();
    for (auto _ : state) {
        toggled.setEnabled(!toggled.enabled());
        runFrame(world);
    }
    state.SetItemsProcessed(state.iterations() * 3000);
}
BENCHMARK(BM_FrameOf3000ComponentsAfterAStructureChange);

// 1,000 objects made and destroyed: 100 roots with 9 children each, one component per object.
void BM_CreateAndDestroy1000Objects(benchmark::State& state) {
    World world;
    std::vector<GameObject*> roots;
    roots.reserve(100);
    for (auto _ : state) {
        roots.clear();
        for (int root = 0; root < 100; ++root) {
            GameObject& parent = world.createObject("Toy");
            parent.addComponent<Reader>();
            for (int child = 0; child < 9; ++child) {
                world.createObject("Part", &parent.transform()).addComponent<Reader>();
            }
            roots.push_back(&parent);
        }
        for (GameObject* root : roots) world.destroy(*root);
        world.flushDestroyed();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_CreateAndDestroy1000Objects);

// The same through the loader's path: built held, released in scene order, then unloaded.
void BM_LoadAndUnload1000HeldObjects(benchmark::State& state) {
    World world;
    for (auto _ : state) {
        for (int root = 0; root < 100; ++root) {
            GameObject& parent = world.createHeldObject("Toy", nullptr);
            parent.addComponent<Reader>();
            for (int child = 0; child < 9; ++child) {
                world.createHeldObject("Part", &parent.transform()).addComponent<Reader>();
            }
            world.releaseHeld(parent);
        }
        world.unloadScene();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_LoadAndUnload1000HeldObjects);

// Resolving 1,000 object handles and 1,000 component handles (the third component of each object).
void BM_ResolveHandles(benchmark::State& state) {
    World world;
    std::vector<ObjectRef> objects;
    std::vector<ComponentRef<Mover>> components;
    for (int i = 0; i < 1000; ++i) {
        GameObject& object = world.createObject("Object");
        object.addComponent<Reader>();
        object.addComponent<Reader>();
        objects.emplace_back(&object);
        components.emplace_back(&object.addComponent<Mover>());
    }
    for (auto _ : state) {
        size_t live = 0;
        for (const ObjectRef& object : objects) live += object ? 1 : 0;
        for (const ComponentRef<Mover>& component : components) live += component ? 1 : 0;
        benchmark::DoNotOptimize(live);
    }
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_ResolveHandles);

}  // namespace
}  // namespace sprout
