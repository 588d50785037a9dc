// Particle effects in scene data: nested settings, ranges, refusals with reasons, copies, and the game's
// effect templates.
#include <gtest/gtest.h>

#include "tests/engine/graphics/graphics_fixture.h"

namespace sprout::testing {
namespace {

// Turns JSON text into live particle effects and checks what arrives in the component, what is
// refused, and what a copy or a call by name does with it. The tests built on this fixture pass
// one component's JSON to load(), which wraps it in an object called "Tap", and then look that
// object up in the world. The last test stands apart: it builds its own world on the game's asset
// folder and simulates the effect templates found there.
class ParticleDataTest : public GraphicsTest {
  protected:
    ParticleDataTest() : loader(world, catalog) { world.setService(&loader); }

    // The text is spliced in between the brackets of the component list, so it must be valid JSON
    // for one component or several separated by commas. The name "effects.json" is just a label,
    // which error messages repeat. A failed build is returned without being released, and its
    // error is left for the caller to inspect.
    BuildResult load(const std::string& components) {
        BuildResult result = loader.buildSceneText(
            R"({"objects": [{"name": "Tap", "components": [)" + components + "]}]}", "effects.json");
        if (result.ok()) loader.release(result);
        return result;
    }

    SceneLoader loader;
};

TEST_F(ParticleDataTest, ReadsNestedSettingsAndKeepsDefaultsForKeysLeftOut) {
    const BuildResult result = load(R"({"type": "ParticleSystem",
        "main": {"duration": 2, "loop": false, "playOnAwake": false, "startLifetime": [0.5, 1.5],
                 "startSpeed": 3, "startColor": "#5DBCEB", "gravityModifier": 0.5, "maxParticles": 40,
                 "simulationSpace": "World"},
        "emission": {"rateOverTime": 25, "bursts": [{"time": 0.5, "count": 4}, {"count": 2, "cycles": 3}]},
        "shape": {"shape": "Box", "boxSize": [2, 0.25]},
        "sizeOverLifetime": {"end": 0.2},
        "colorOverLifetime": {"end": "#FFFFFF00"},
        "rotationOverLifetime": {"speed": [-45, 45]},
        "sprite": "white_square", "sortingLayerName": "Character_Layer", "sortingOrder": 7})");
    ASSERT_TRUE(result.ok()) << result.error;
    const auto* effect = world.findObject("Tap")->getComponent<ParticleSystem>();
    ASSERT_NE(effect, nullptr);
    EXPECT_FLOAT_EQ(effect->main.duration, 2.0F);
    EXPECT_FALSE(effect->main.loop);
    // An effect on an active object starts by itself unless playOnAwake is off, so this also shows
    // that the flag was read before the object came alive.
    EXPECT_FALSE(effect->isPlaying());
    EXPECT_FLOAT_EQ(effect->main.startLifetime.low, 0.5F);
    EXPECT_FLOAT_EQ(effect->main.startLifetime.high, 1.5F);
    // A single number fills both ends of a range, so 3 reads as 3 to 3.
    EXPECT_FLOAT_EQ(effect->main.startSpeed.low, 3.0F);
    EXPECT_FLOAT_EQ(effect->main.startSpeed.high, 3.0F);
    EXPECT_FLOAT_EQ(effect->main.startSize.low, 1.0F);  // left out: the default
    EXPECT_EQ(effect->main.simulationSpace, ParticleSpace::World);
    EXPECT_EQ(effect->main.maxParticles, 40);
    EXPECT_FLOAT_EQ(effect->emission.rateOverTime, 25.0F);
    // Stops the test here if a burst is missing, since the lines below index both entries.
    ASSERT_EQ(effect->emission.bursts.size(), 2U);
    EXPECT_FLOAT_EQ(effect->emission.bursts[0].time, 0.5F);
    EXPECT_EQ(effect->emission.bursts[1].cycles, 3);
    // The second burst gives no time and fires at the start of the cycle.
    EXPECT_FLOAT_EQ(effect->emission.bursts[1].time, 0.0F);
    EXPECT_EQ(effect->shape.shape, EmitterShape::Box);
    EXPECT_EQ(effect->shape.boxSize, (Vec2{2, 0.25F}));
    // A nested group may be given in part: only "end" was set, and "start" keeps its default of 1.
    EXPECT_FLOAT_EQ(effect->sizeOverLifetime.start, 1.0F);
    EXPECT_FLOAT_EQ(effect->sizeOverLifetime.end, 0.2F);
    EXPECT_FLOAT_EQ(effect->colorOverLifetime.end.a, 0.0F);
    EXPECT_FLOAT_EQ(effect->rotationOverLifetime.speed.high, 45.0F);
    EXPECT_EQ(effect->sprite.name, "white_square");
    EXPECT_EQ(effect->sortingOrder, 7);
}

// Each case holds one mistake, so the reason found in the error can come from nothing else. The
// limits differ in kind: a duration of 0 is refused, a burst count of 0 is allowed, and a range
// may have equal ends but not reversed ones.
TEST_F(ParticleDataTest, RefusesBadSettingsNamingTheSettingAndWhy) {
    const struct {
        const char* component;
        const char* reason;
    } cases[] = {
        {R"({"type": "ParticleSystem", "main": {"lifetime": 2}})", "unknown setting \"lifetime\""},
        {R"({"type": "ParticleSystem", "main": {"startSpeed": [3, 1]}})", "high end is below its low end"},
        {R"({"type": "ParticleSystem", "main": {"startSize": "big"}})", "expected a number or [low, high]"},
        {R"({"type": "ParticleSystem", "main": {"duration": 0}})", "duration must be above 0"},
        {R"({"type": "ParticleSystem", "shape": {"shape": "Star"}})", "expected one of Cone, Circle, Box"},
        {R"({"type": "ParticleSystem", "emission": {"bursts": [{"count": -1}]}})", "count of 0 or more"},
        {R"({"type": "ParticleSystem", "emission": 12})", "expected an object of settings"},
        {R"({"type": "ParticleSystem", "sprite": "no_such_sprite"})", "no_such_sprite"},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.component);
        const BuildResult result = load(item.component);
        EXPECT_FALSE(result.ok());
        // A useful error names three things: the source file, the component with the setting
        // inside it, and the reason.
        EXPECT_NE(result.error.find("effects.json"), std::string::npos) << result.error;
        EXPECT_NE(result.error.find("ParticleSystem."), std::string::npos) << result.error;
        EXPECT_NE(result.error.find(item.reason), std::string::npos) << result.error;
        // A refused scene leaves no object behind, not even one without the bad component. This
        // also keeps one case from affecting the next.
        EXPECT_EQ(world.findObject("Tap"), nullptr);
    }
}

TEST_F(ParticleDataTest, CopyKeepsEverySetting) {
    const BuildResult result = load(R"({"type": "ParticleSystem",
        "main": {"duration": 0.7, "loop": false, "startSize": [0.1, 0.2], "drag": 1.5},
        "emission": {"rateOverTime": 0, "bursts": [{"time": 0.25, "count": 9, "cycles": 2, "interval": 0.3}]},
        "shape": {"shape": "Circle", "radius": 0.4, "direction": [1, 0]},
        "colorOverLifetime": {"start": "#FF0000", "end": "#0000FF80"}})");
    ASSERT_TRUE(result.ok()) << result.error;
    const GameObject* original = world.findObject("Tap");
    const GameObject* copy = instantiate(*original);
    ASSERT_NE(copy, nullptr);
    const auto* a = original->getComponent<ParticleSystem>();
    const auto* b = copy->getComponent<ParticleSystem>();
    ASSERT_NE(b, nullptr);
    // Comparing with the original shows only that the two agree. The checks against plain numbers
    // further down also prove that the value was loaded, since a setting lost before the copy
    // would match on both sides.
    EXPECT_FLOAT_EQ(b->main.duration, a->main.duration);
    EXPECT_EQ(b->main.loop, a->main.loop);
    EXPECT_FLOAT_EQ(b->main.startSize.low, 0.1F);
    EXPECT_FLOAT_EQ(b->main.startSize.high, 0.2F);
    EXPECT_FLOAT_EQ(b->main.drag, 1.5F);
    // The burst list must arrive with its entries, and its size is checked before the first one is
    // read.
    ASSERT_EQ(b->emission.bursts.size(), 1U);
    EXPECT_EQ(b->emission.bursts[0].count, 9);
    EXPECT_FLOAT_EQ(b->emission.bursts[0].interval, 0.3F);
    EXPECT_EQ(b->shape.shape, EmitterShape::Circle);
    EXPECT_EQ(b->shape.direction, (Vec2{1, 0}));
    EXPECT_EQ(b->colorOverLifetime.end, a->colorOverLifetime.end);
}

TEST_F(ParticleDataTest, OperationsByNamePlayAndStop) {
    ASSERT_TRUE(load(R"({"type": "ParticleSystem", "main": {"playOnAwake": false}})").ok());
    auto* effect = world.findObject("Tap")->getComponent<ParticleSystem>();
    EXPECT_TRUE(effect->callOperation("Play"));
    EXPECT_TRUE(effect->isPlaying());
    // No time passes in this test, so playing adds no particles of its own and the count is
    // exactly what Emit asked for.
    EXPECT_TRUE(effect->callOperation("Emit", 4));
    EXPECT_EQ(effect->particleCount(), 4);
    EXPECT_TRUE(effect->callOperation("Stop"));
    EXPECT_FALSE(effect->isPlaying());
    EXPECT_EQ(effect->particleCount(), 4);
    // The optional argument makes Stop clear as well; without it, the four live particles were
    // kept.
    EXPECT_TRUE(effect->callOperation("Stop", true));
    EXPECT_EQ(effect->particleCount(), 0);
}

// The game's own effects, as scenes copy them.
TEST(EffectTemplatesTest, EveryEffectLoadsAndShowsParticlesWithinASecond) {
    AssetCatalog catalog(SPROUT_ASSET_DIR);
    catalog.addFileKind("sprite", "sprites", {".svg", ".png"});
    SpriteLibrary sprites(catalog);
    World world;
    SceneLoader loader(world, catalog);
    world.setService(&sprites);
    world.setService(&loader);
    // Has to come before the first template is instantiated, because component types are looked up
    // by name while a template is being built.
    registerGraphicsComponents(world.types());
    for (const char* name :
         {"effects/water", "effects/fire", "effects/sparkles", "effects/bubbles", "effects/grains"}) {
        SCOPED_TRACE(name);
        log::clearCapture();
        GameObject* effect_object = loader.instantiate(TemplateName{name});
        ASSERT_NE(effect_object, nullptr);
        // The effect may sit on a child of the template's root object.
        auto* effect = effect_object->getComponentInChildren<ParticleSystem>();
        ASSERT_NE(effect, nullptr);
        EXPECT_FALSE(effect->sprite.isNone());
        // An effect without a sprite would fall back to plain dots, and a misspelt name would
        // otherwise go unnoticed until drawing.
        EXPECT_NE(sprites.find(effect->sprite), nullptr);
        // Covers templates that do not play on their own; for one that is already emitting, the
        // call changes nothing.
        effect->play();
        // Steps this effect directly, 60 times 1/60 of a second, without running the world. The
        // count is taken after the last step, so particles must still be alive at the end of that
        // second.
        for (int frame = 0; frame < 60; ++frame) effect->simulate(1.0F / 60.0F);
        EXPECT_GT(effect->particleCount(), 0);
        EXPECT_LE(effect->particleCount(), effect->main.maxParticles);
    }
}

}  // namespace
}  // namespace sprout::testing
