// Cost of drawing the world: depth sorting and the draw list of a 500-sprite room, the whole offscreen
// frame at 1920x1080, and particle effects stepping and drawing.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/graphics/graphics.h"
#include "engine/render/render.h"
#include "engine/scene/scene.h"

namespace {

using namespace sprout;

constexpr int kSprites = 500;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

const char* const kSpriteNames[] = {"items/ball",       "items/cup",         "items/book_sky",
                                    "items/teddy_bear", "items/toy_car",     "fruit/apple",
                                    "fruit/banana",     "fruit/orange",      "playground/chair",
                                    "playground/table", "items/balloon_sky", "items/plate"};
const char* const kLayers[] = {"Default", "Character_Layer", "Drag_Layer"};

// A room of sprites spread over the view on every sorting layer and a spread of orders and depths.
struct Room {
    AssetCatalog catalog{SPROUT_ASSET_DIR};
    std::unique_ptr<SpriteLibrary> sprites;
    std::unique_ptr<DrawSystem> draw;
    World world;
    Camera* camera = nullptr;

    explicit Room(bool turned = true) {
        catalog.addFileKind("sprite", "sprites", {".svg", ".png"});
        sprites = std::make_unique<SpriteLibrary>(catalog);
        draw = std::make_unique<DrawSystem>(*sprites);
        world.setService(sprites.get());
        world.setService(draw.get());
        draw->setScreen({kWidth, kHeight, 1.0F});
        GameObject& eye = world.createObject("Main Camera");
        eye.setTag("MainCamera");
        eye.transform().setWorldPosition({0, 0, -10});
        camera = &eye.addComponent<Camera>();
        Random& random = world.random();
        for (int i = 0; i < kSprites; ++i) {
            GameObject& object = world.createObject("Prop " + std::to_string(i));
            object.transform().setWorldPosition({random.range(-8.5F, 8.5F), random.range(-4.5F, 4.5F), 0.0F});
            const float degrees = random.range(-20.0F, 20.0F);
            if (turned) object.transform().setLocalEulerAngles({0, 0, degrees});
            const float scale = random.range(0.3F, 0.8F);
            object.transform().setLocalScale({scale, scale, 1});
            SpriteRenderer& sprite = object.addComponent<SpriteRenderer>();
            sprite.sprite = SpriteName{kSpriteNames[i % std::size(kSpriteNames)]};
            sprite.sortingLayerName = kLayers[random.range(0, 3)];
            sprite.sortingOrder = random.range(-5, 6);
        }
    }
};

// Sorting the 500 drawables and building their commands, as each frame does before the renderer runs.
void BM_SortAndBuildDrawList(benchmark::State& state) {
    Room room;
    render::DrawList list;
    list.reserve(kSprites);
    for (auto _ : state) {
        list.clear();
        const int drawn = room.draw->appendWorld(*room.camera, nullptr, list);
        benchmark::DoNotOptimize(drawn);
        benchmark::DoNotOptimize(list.data());
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_SortAndBuildDrawList)->Unit(benchmark::kMicrosecond);

// Sorting alone.
void BM_SortDrawables(benchmark::State& state) {
    Room room;
    for (auto _ : state) benchmark::DoNotOptimize(room.draw->sortedDrawables());
}
BENCHMARK(BM_SortDrawables)->Unit(benchmark::kMicrosecond);

// The whole frame into a 1920x1080 offscreen canvas: clear, sort, build, draw with the software renderer.
// Argument 1: sprites turned up to 20 degrees either way (the renderer's slow path); 0: all upright.
void BM_OffscreenFrame1080p(benchmark::State& state) {
    Room room(state.range(0) != 0);
    render::Renderer renderer;
    if (!renderer.openOffscreen(kWidth, kHeight)) {
        state.SkipWithError("cannot open an offscreen canvas");
        return;
    }
    room.draw->drawFrame(room.world, renderer);  // rasterise every sprite once
    renderer.endFrame();
    for (auto _ : state) {
        benchmark::DoNotOptimize(room.draw->drawFrame(room.world, renderer));
        renderer.endFrame();
    }
    state.counters["batches"] = renderer.lastFrameCounts().batches;
    state.counters["triangles"] = renderer.lastFrameCounts().triangles;
}
BENCHMARK(BM_OffscreenFrame1080p)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Five effects of 200 live particles each: one frame of simulation and their draw commands.
void BM_ParticleEffectsStepAndDraw(benchmark::State& state) {
    Room room;
    std::vector<ParticleSystem*> effects;
    for (int i = 0; i < 5; ++i) {
        GameObject& object = room.world.createObject("Effect");
        object.transform().setWorldPosition({-6.0F + 3.0F * static_cast<float>(i), 0, 0});
        ParticleSystem& effect = object.addComponent<ParticleSystem>();
        effect.main.startLifetime = {2, 2};
        effect.main.startSpeed = {0.5F, 2};
        effect.main.gravityModifier = 0.2F;
        effect.main.maxParticles = 200;
        effect.main.simulationSpace = i % 2 == 0 ? ParticleSpace::World : ParticleSpace::Local;
        effect.emission.rateOverTime = 100;
        effect.sprite = SpriteName{"effects/sparkle"};
        for (int frame = 0; frame < 180; ++frame) effect.simulate(1.0F / 60.0F);
        effects.push_back(&effect);
    }
    render::DrawList list;
    for (auto _ : state) {
        for (ParticleSystem* effect : effects) effect->simulate(1.0F / 60.0F);
        list.clear();
        for (ParticleSystem* effect : effects) {
            DrawContext context{nullptr, *room.camera, room.draw->screen(), *room.sprites, list};
            effect->appendDrawCommands(context);
        }
        benchmark::DoNotOptimize(list.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(list.size()));
}
BENCHMARK(BM_ParticleEffectsStepAndDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
