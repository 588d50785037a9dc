// Particle effects: emission by rate and bursts, lifetimes, stopping, cycles, shapes, spaces, drawing,
// determinism and scene data.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <variant>

#include "tests/engine/graphics/graphics_fixture.h"

namespace sprout::testing {
namespace {

// Tests that depend on time advance in whole frames of this length, which is also the default step
// of runFrames(), so a moment in an effect's life can be written as a number of frames. Checks
// tend to fall one frame past an event, for instance 31 frames for something due at 0.5 seconds,
// because summed float steps may end slightly short. Tests that need an exact number of particles
// switch playOnAwake off and call emit() instead.
constexpr float kFrame = 1.0F / 60.0F;

// Builds effects on inactive objects and activates them once configured, so that the start of play
// is under the test's control. The preset values make particles easy to count and locate, and each
// test overrides just what it studies.
class ParticleSystemTest : public GraphicsTest {
  protected:
    // An effect set up by `configure` before it is enabled, so playOnAwake sees the final settings.
    ParticleSystem& addEffect(const std::function<void(ParticleSystem&)>& configure, Vec3 position = {}) {
        GameObject& object = world.createObject("Effect");
        object.transform().setWorldPosition(position);
        object.setActive(false);
        ParticleSystem& effect = object.addComponent<ParticleSystem>();
        // A life of 10 seconds outlasts the tests that keep it, so their particle counts are
        // running totals of births. With no speed and no radius, particles appear exactly at the
        // emitter and stay there unless a test changes that.
        effect.main.startLifetime = {10, 10};
        effect.main.startSpeed = {0, 0};
        effect.main.startSize = {0.1F, 0.1F};
        effect.shape.radius = 0.0F;
        configure(effect);
        // Activation enables the component, and this is the moment when playOnAwake takes effect.
        object.setActive(true);
        return effect;
    }
};

TEST_F(ParticleSystemTest, EmitsAtItsRateEvenlyAtAnyFrameRate) {
    // At 1/30 of a second per frame, births every 0.05 seconds fall inside frames. If particles
    // were simply born at the frame's start, neighbours would lie 0.033 or 0.067 apart instead of
    // 0.05.
    for (const float frame : {1.0F / 30.0F, 1.0F / 60.0F, 1.0F / 144.0F}) {
        SCOPED_TRACE(frame);
        ParticleSystem& effect = addEffect([](ParticleSystem& e) {
            e.emission.rateOverTime = 20;
            e.main.startSpeed = {1, 1};
            e.shape.angle = 0;
        });
        // Rounds to 45, 90 or 216 frames. A plain cast could lose a whole frame when the float
        // division lands just under the integer. At 20 per second, 1.5 seconds yield 30 particles,
        // give or take one at the boundary.
        runFrames(static_cast<int>(std::lround(1.5F / frame)), frame);
        EXPECT_NEAR(effect.particleCount(), 30, 1);
        // Born at even moments and aged since, they lie evenly along the stream 1/20 unit apart.
        std::vector<float> heights;
        for (const Particle& particle : effect.particles()) heights.push_back(particle.position.y);
        // With speed 1 and no spread, height equals age. Sorting removes any dependence on the
        // order in which the effect stores its particles.
        std::sort(heights.begin(), heights.end());
        for (size_t i = 1; i < heights.size(); ++i) EXPECT_NEAR(heights[i] - heights[i - 1], 0.05F, 1e-3);
        world.destroy(effect.gameObject());
        world.flushDestroyed();
    }
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetime) {
    ParticleSystem& effect = addEffect([](ParticleSystem& e) {
        e.emission.rateOverTime = 10;
        e.main.startLifetime = {0.5F, 0.5F};
    });
    // Three seconds is six lifetimes, long enough for births and deaths to balance at 10 * 0.5 = 5
    // particles.
    runFrames(180);
    EXPECT_NEAR(effect.particleCount(), 5, 1);  // the last half second's worth
    // Strictly below the lifetime: a particle that reaches it is removed in that same update.
    for (const Particle& particle : effect.particles()) EXPECT_LT(particle.age, 0.5F);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndLetsLiveParticlesFinish) {
    ParticleSystem& effect = addEffect([](ParticleSystem& e) {
        e.emission.rateOverTime = 10;
        e.main.startLifetime = {1, 1};
    });
    runFrames(60);
    const int alive = effect.particleCount();
    EXPECT_NEAR(alive, 10, 1);
    effect.stop();
    // After stop(), isPlaying() is false at once although particles remain; isAlive() is the one
    // that still counts them. An effect that runs out by itself behaves differently, as the
    // one-off test below shows.
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_FALSE(effect.isEmitting());
    EXPECT_TRUE(effect.isAlive());
    runFrames(30);
    EXPECT_GT(effect.particleCount(), 0);
    EXPECT_LT(effect.particleCount(), alive);
    // Together with the 30 frames before, this is one frame more than the one-second lifetime, so
    // that even the youngest particle has expired despite rounding.
    runFrames(31);
    EXPECT_EQ(effect.particleCount(), 0);
    EXPECT_FALSE(effect.isAlive());
}

// These particles live 10 seconds and the test runs for one, so a count of zero can come only from
// the clearing itself.
TEST_F(ParticleSystemTest, StopWithClearAndClearRemoveParticlesAtOnce) {
    ParticleSystem& effect = addEffect([](ParticleSystem& e) { e.emission.rateOverTime = 30; });
    runFrames(30);
    ASSERT_GT(effect.particleCount(), 0);
    effect.clear();
    EXPECT_EQ(effect.particleCount(), 0);
    EXPECT_TRUE(effect.isPlaying());  // clearing does not stop emission
    runFrames(30);
    ASSERT_GT(effect.particleCount(), 0);
    effect.stop(true);
    EXPECT_EQ(effect.particleCount(), 0);
    EXPECT_FALSE(effect.isAlive());
}

TEST_F(ParticleSystemTest, OneOffEffectEndsAfterItsDurationAndItsLastParticle) {
    ParticleSystem& effect = addEffect([](ParticleSystem& e) {
        e.main.loop = false;
        e.main.duration = 1.0F;
        e.main.startLifetime = {1.05F, 1.05F};
        e.emission.rateOverTime = 10;
    });
    // 61 frames are about 1.017 seconds: past the cycle's end at 1, but short of 1.05, when the
    // oldest particle may start to die.
    runFrames(61);
    EXPECT_NEAR(effect.particleCount(), 10, 1);  // every one born in the cycle still lives
    EXPECT_FALSE(effect.isEmitting());
    EXPECT_TRUE(effect.isPlaying());  // until its particles have died
    // Playback time stops at the duration and does not run on to 1.017.
    EXPECT_FLOAT_EQ(effect.playbackTime(), 1.0F);
    int previous = effect.particleCount();
    // The last possible birth is at 1 second and its death at 2.05. These frames bring the total
    // to 127, about 2.12 seconds, which leaves a small margin.
    for (int frame = 0; frame < 66; ++frame) {
        runFrames(1);
        EXPECT_LE(effect.particleCount(), previous);  // no more are born
        previous = effect.particleCount();
    }
    EXPECT_EQ(effect.particleCount(), 0);
    EXPECT_FALSE(effect.isPlaying());
}

TEST_F(ParticleSystemTest, BurstsFireAtTheirTimesInEveryCycle) {
    ParticleSystem& effect = addEffect([](ParticleSystem& e) {
        e.main.duration = 1.0F;
        e.emission.rateOverTime = 0;
        // A burst lists its time, count, cycles and interval.
        e.emission.bursts = {{0.0F, 5, 1, 0.1F},
                             {0.5F, 2, 3, 0.1F}};  // 5 at the start, 2 at 0.5, 0.6 and 0.7
    });
    // The totals are cumulative because nothing dies meanwhile. Frame 43 is just past 0.7 seconds:
    // 5 + 3 * 2 = 11. Frame 59 is still in the first cycle, frame 61 is in the second and adds its
    // opening 5, and by frame 119 the second cycle's three later bursts make it 22.
    const struct {
        int frames;
        int expected;
    } checkpoints[] = {{1, 5}, {31, 7}, {43, 11}, {59, 11}, {61, 16}, {119, 22}};
    int frames_run = 0;
    for (const auto& checkpoint : checkpoints) {
        // Checkpoints count frames from the start, so only the difference is run; they must stay
        // in ascending order.
        runFrames(checkpoint.frames - frames_run);
        frames_run = checkpoint.frames;
        EXPECT_EQ(effect.particleCount(), checkpoint.expected) << "after " << frames_run << " frames";
    }
}

TEST_F(ParticleSystemTest, PlayRestartsOnlyAnEffectThatIsNotEmitting) {
    ParticleSystem& effect = addEffect([](ParticleSystem& e) {
        e.main.loop = false;
        e.main.duration = 0.5F;
        e.emission.rateOverTime = 0;
        e.emission.bursts = {{0.0F, 3, 1, 0.1F}};
    });
    runFrames(12);
    EXPECT_EQ(effect.particleCount(), 3);
    effect.play();  // still emitting: no fresh burst
    runFrames(1);
    EXPECT_EQ(effect.particleCount(), 3);
    // Twelve frames before the call plus one after it: the clock was not reset.
    EXPECT_NEAR(effect.playbackTime(), 13 * kFrame, 1e-4);
    runFrames(30);
    // Its particles are still alive at this point, so play() has to decide by whether the effect
    // is emitting, not by whether any particles are left.
    EXPECT_FALSE(effect.isEmitting());
    effect.play();  // the cycle has ended: a fresh one, with its burst, and the old particles live on
    runFrames(1);
    EXPECT_EQ(effect.particleCount(), 6);
    // A stop without clearing keeps the six particles, and play() then begins a new cycle even
    // though the last one was cut short.
    effect.stop();
    effect.play();
    runFrames(1);
    EXPECT_EQ(effect.particleCount(), 9);
}

TEST_F(ParticleSystemTest, EffectWithoutPlayOnAwakeWaitsForPlayButEmitsByHand) {
    ParticleSystem& effect = addEffect([](ParticleSystem& e) {
        e.main.playOnAwake = false;
        e.main.maxParticles = 20;
    });
    runFrames(30);
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_EQ(effect.particleCount(), 0);
    effect.emit(3);
    EXPECT_EQ(effect.particleCount(), 3);
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_TRUE(effect.isAlive());
    // Three are alive already, so only 17 of the 50 fit. The surplus is dropped without replacing
    // older particles or raising an error.
    effect.emit(50);
    EXPECT_EQ(effect.particleCount(), 20);  // capped by maxParticles
}

TEST_F(ParticleSystemTest, DisablingStopsAndClearsAndEnablingPlaysAgain) {
    ParticleSystem& effect = addEffect([](ParticleSystem& e) { e.emission.rateOverTime = 30; });
    runFrames(30);
    ASSERT_GT(effect.particleCount(), 0);
    effect.gameObject().setActive(false);
    EXPECT_EQ(effect.particleCount(), 0);
    EXPECT_FALSE(effect.isPlaying());
    // No frame is run before the next check: activation alone restarts play.
    effect.gameObject().setActive(true);
    EXPECT_TRUE(effect.isPlaying());
}

TEST_F(ParticleSystemTest, StandsStillWhileTimeIsFrozen) {
    ParticleSystem& effect = addEffect([](ParticleSystem& e) {
        e.emission.rateOverTime = 30;
        e.main.startSpeed = {2, 2};
    });
    runFrames(30);
    // A copy, because the effect goes on owning and updating its own list during the frames that
    // follow.
    const std::vector<Particle> before = effect.particles();
    world.time().timeScale = 0.0F;
    runFrames(30);
    // Equal sizes show that emission is frozen as well; at 30 per second, half a second of running
    // time would have added about 15 particles.
    ASSERT_EQ(effect.particles().size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(effect.particles()[i].position, before[i].position);
}

// In local space the particle's motion is stored relative to the emitter, so gravity has to be
// turned back into that frame. Applied unturned, it would pull sideways under a 90 degree turn and
// upwards under 180.
TEST_F(ParticleSystemTest, GravityPullsWorldDownWhateverTheEmitterTurn) {
    for (const float turn : {0.0F, 90.0F, 180.0F}) {
        for (const ParticleSpace space : {ParticleSpace::World, ParticleSpace::Local}) {
            SCOPED_TRACE(::testing::Message()
                         << turn << (space == ParticleSpace::World ? " world" : " local"));
            ParticleSystem& effect = addEffect([space](ParticleSystem& e) {
                e.main.playOnAwake = false;
                e.main.gravityModifier = 1.0F;
                e.main.simulationSpace = space;
            });
            effect.transform().setLocalEulerAngles({0, 0, turn});
            effect.emit(1);
            runFrames(60);
            const Vec3 position = effect.worldPositionOf(effect.particles().front());
            EXPECT_NEAR(position.x, 0.0F, 1e-4);
            // The tolerance is wide because motion in steps of 1/60 second departs slightly from
            // the exact parabola. Sideways drift gets no such allowance.
            EXPECT_NEAR(position.y, -0.5F * kParticleGravity, 0.1F);  // half g t² after one second
            world.destroy(effect.gameObject());
            world.flushDestroyed();
        }
    }
}

TEST_F(ParticleSystemTest, WorldParticlesStayBehindAMovingEmitterAndLocalOnesFollowIt) {
    for (const ParticleSpace space : {ParticleSpace::World, ParticleSpace::Local}) {
        SCOPED_TRACE(space == ParticleSpace::World ? "world" : "local");
        ParticleSystem& effect = addEffect(
            [space](ParticleSystem& e) {
                e.main.playOnAwake = false;
                e.main.simulationSpace = space;
            },
            {1, 1, 0});
        // No frame runs after this, so the particle has not moved by itself and the positions can
        // be compared exactly.
        effect.emit(1);
        effect.transform().setWorldPosition({3, -2, 0});
        const Vec3 position = effect.worldPositionOf(effect.particles().front());
        EXPECT_EQ(position, space == ParticleSpace::World ? (Vec3{1, 1, 0}) : (Vec3{3, -2, 0}));
        world.destroy(effect.gameObject());
        world.flushDestroyed();
    }
}

// Each shape lists its kind, angle, radius, box size and direction. Particles are checked right
// after emit(), before any frame, so their position and velocity are those at birth. The small
// additions to the limits allow for float rounding.
TEST_F(ParticleSystemTest, ShapesPlaceAndAimParticlesInTheEmittersSpace) {
    const struct {
        const char* name;
        ParticleShape shape;
        float emitter_turn;
        std::function<void(const Particle&)> check;
    } cases[] = {
        {"cone fans within its angle from a base across the direction",
         {EmitterShape::Cone, 30.0F, 0.5F, {1, 1}, {1, 0}},
         0.0F,
         [](const Particle& p) {
             // The direction is +x, so the cone's base is a segment along y. The angle grows in
             // proportion to the offset from its middle: a particle born at y = 0.25, half way to
             // the edge, leaves at 15 degrees.
             EXPECT_NEAR(p.position.x, 0.0F, 1e-5);
             EXPECT_LE(std::fabs(p.position.y), 0.5F + 1e-5F);
             const float degrees = std::atan2(p.velocity.y, p.velocity.x) * kRadiansToDegrees;
             EXPECT_LE(std::fabs(degrees), 30.0F + 1e-3F);
             // Points at the base's edge leave at the full angle, fanning out (never crossing).
             EXPECT_NEAR(degrees, p.position.y / 0.5F * 30.0F, 1e-2);
         }},
        {"circle starts inside and moves outwards",
         {EmitterShape::Circle, 0.0F, 0.75F, {1, 1}, {0, 1}},
         0.0F,
         [](const Particle& p) {
             EXPECT_LE(p.position.xy().length(), 0.75F + 1e-5F);
             EXPECT_NEAR(p.velocity.length(), 2.0F, 1e-4);
             // A dot product that is not negative means the velocity never points back towards the
             // centre.
             EXPECT_GE(p.position.xy().dot(p.velocity.xy()), -1e-5F);
         }},
        {"box starts inside and goes its direction",
         {EmitterShape::Box, 10.0F, 0.0F, {2, 0.5F}, {0, -3}},
         0.0F,
         [](const Particle& p) {
             // The box is centred on the emitter, so a size of 2 by 0.5 reaches 1 and 0.25 to
             // either side.
             EXPECT_LE(std::fabs(p.position.x), 1.0F + 1e-5F);
             EXPECT_LE(std::fabs(p.position.y), 0.25F + 1e-5F);
             // Measured from straight down, the box's direction: a velocity of (0, -2) gives 0
             // degrees.
             const float degrees = std::atan2(p.velocity.x, -p.velocity.y) * kRadiansToDegrees;
             EXPECT_LE(std::fabs(degrees), 10.0F + 1e-3F);
         }},
        {"a turned emitter turns its shape (a tilted jar pours sideways)",
         {EmitterShape::Cone, 0.0F, 0.0F, {1, 1}, {0, -1}},
         90.0F,
         [](const Particle& p) {
             // The cone points down, and a quarter turn anticlockwise takes (0, -1) to (1, 0), so
             // the full speed of 2 goes into +x.
             EXPECT_NEAR(p.velocity.x, 2.0F, 1e-4);
             EXPECT_NEAR(p.velocity.y, 0.0F, 1e-4);
         }},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        ParticleSystem& effect = addEffect([&item](ParticleSystem& e) {
            e.main.playOnAwake = false;
            e.main.startSpeed = {2, 2};
            // In world space the stored velocity already includes the emitter's turn, which the
            // last case relies on.
            e.main.simulationSpace = ParticleSpace::World;
            e.shape = item.shape;
        });
        effect.transform().setLocalEulerAngles({0, 0, item.emitter_turn});
        // Placement is random, so many particles are drawn to probe the limits of each shape.
        effect.emit(200);
        for (const Particle& particle : effect.particles()) item.check(particle);
        world.destroy(effect.gameObject());
        world.flushDestroyed();
    }
}

TEST_F(ParticleSystemTest, SameSeedShowsTheSameParticlesAndAnotherSeedOthers) {
    // Each run gets a world of its own with its own random generator, seeded before the effect
    // exists so that no draw can come earlier. The simulation needs neither the sprite library nor
    // the draw system here.
    const auto run = [](uint64_t seed) {
        World other;
        other.random().seed(seed);
        GameObject& object = other.createObject("Effect");
        object.setActive(false);
        ParticleSystem& effect = object.addComponent<ParticleSystem>();
        // The ranges have real width, so differing random draws would show in the results. A range
        // with equal ends would hide them.
        effect.main.startLifetime = {0.5F, 1.5F};
        effect.main.startSpeed = {1, 3};
        effect.main.startSize = {0.1F, 0.3F};
        effect.main.startRotation = {0, 360};
        effect.rotationOverLifetime.speed = {-90, 90};
        effect.shape.shape = EmitterShape::Circle;
        effect.emission.rateOverTime = 40;
        object.setActive(true);
        for (int frame = 0; frame < 90; ++frame) {
            other.time().advance(kFrame);
            other.runStarts();
            other.runUpdates();
        }
        // Returned by value: the effect and its world are destroyed when the lambda ends.
        return effect.particles();
    };
    const std::vector<Particle> first = run(7);
    const std::vector<Particle> again = run(7);
    const std::vector<Particle> other = run(8);
    // Guards against a hollow success, since two empty lists would also be equal.
    ASSERT_GT(first.size(), 10U);
    ASSERT_EQ(first.size(), again.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].position, again[i].position);
        EXPECT_EQ(first[i].size, again[i].size);
        EXPECT_EQ(first[i].rotation, again[i].rotation);
    }
    ASSERT_FALSE(other.empty());
    EXPECT_NE(first.front().position, other.front().position);
}

TEST_F(ParticleSystemTest, DrawsSpritesOrDotsSizedAndTintedByAge) {
    openCanvas(216, 216);
    addCamera(1.0F);
    ParticleSystem& effect = addEffect(
        [](ParticleSystem& e) {
            e.main.playOnAwake = false;
            e.main.startLifetime = {2, 2};
            e.main.startSize = {0.5F, 0.5F};
            e.main.startColor = Color{1, 0, 0, 1};
            e.sizeOverLifetime = {1.0F, 0.0F};
            e.colorOverLifetime = {Color::white(), Color{1, 1, 1, 0}};
            e.sprite = SpriteName{"white_square"};
        },
        {0.5F, 0, 0});
    effect.emit(1);

    // A new particle: the sprite's full size, 54 pixels, centred at pixel (162, 108).
    Bounds lit = litBounds(drawFrame());
    EXPECT_NEAR(lit.width(), 54, 1);
    EXPECT_NEAR(lit.height(), 54, 1);
    // The bounds include their last pixel, hence the + 1: pixels 135 to 188 have their centre at
    // 162.
    EXPECT_NEAR((lit.min_x + lit.max_x + 1) / 2.0, 162.0, 1.0);

    // Half way through its life: half the size, half the alpha.
    runFrames(60);
    render::DrawList list = commands();
    ASSERT_EQ(list.size(), 1U);
    const auto* quad = std::get_if<render::Quad>(&list[0]);
    ASSERT_NE(quad, nullptr);
    // One second into a two-second life the size factor is 0.5, so 0.5 * 0.5 units * 108 gives 27
    // pixels.
    EXPECT_NEAR(quad->corners[1].x - quad->corners[0].x, 27.0F, 0.05F);
    EXPECT_NEAR(quad->tint.a, 0.5F, 1e-3);
    // Red stays at full strength while alpha halves, so the tint is not premultiplied.
    EXPECT_NEAR(quad->tint.r, 1.0F, 1e-6);

    // Without a sprite: a soft round dot of the same size, solid at its centre.
    effect.sprite = SpriteName{};
    list = commands();
    ASSERT_FALSE(list.empty());
    // The soft dot may take more than one command; the last one drawn is examined.
    const auto* dot = std::get_if<render::FilledCircle>(&list.back());
    ASSERT_NE(dot, nullptr);
    EXPECT_NEAR(dot->center.x, 162.0F, 1e-3);
    const render::Image image = drawFrame();
    // Half of full red over black is about 127, so 100 leaves some room. The dot is 27 pixels
    // wide, which puts a pixel 20 to the right of its centre well outside.
    EXPECT_GT(image.at(162, 108).r, 100);
    EXPECT_EQ(image.at(162 + 20, 108).r, 0);
}

TEST_F(ParticleSystemTest, SortsLikeOtherDrawablesByLayerAndOrder) {
    openCanvas(216, 216);
    addCamera(1.0F);
    addSprite("white_square", {}, Color{0, 0, 1, 1}).sortingOrder = 3;
    ParticleSystem& effect = addEffect([](ParticleSystem& e) {
        e.main.playOnAwake = false;
        e.main.startSize = {0.5F, 0.5F};
        e.main.startColor = Color{1, 0, 0, 1};
        e.sprite = SpriteName{"white_square"};
        e.sortingOrder = 2;
    });
    effect.emit(1);
    // Within the same layer, the sprite's order of 3 beats the effect's 2, although the effect was
    // made later.
    EXPECT_TRUE(pixelNear(drawFrame().at(108, 108), render::testing::kBlue));
    // Changing the layer alone brings the particle to the front: its order is still the lower one,
    // but the layer is compared first.
    effect.sortingLayerName = "Character_Layer";
    EXPECT_TRUE(pixelNear(drawFrame().at(108, 108), render::testing::kRed));
}

}  // namespace
}  // namespace sprout::testing
