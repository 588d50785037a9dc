// The two companions of placing: the instrument holder that makes a character play, and the object
// that tilts, pours and loops a sound while it is held.
#include <gtest/gtest.h>

#include "engine/graphics/particle_system.h"
#include "game/audio/register_sound.h"
#include "game/audio/sound_manager.h"
#include "game/core/interactable_event_handler.h"
#include "placing_fixture.h"

namespace sprout::test {
namespace {

// ---- The instrument holder.

const char* const kStage = R"(
    {"name": "Musician"},
    {"name": "Holder", "components": [{"type": "PlacingObjectDataEventHandler", "character": "Musician"}],
     "children": [{"name": "Point"}]})";

// Shared ground for the instrument tests: a musician with four animation states and a holder whose
// point is empty at first.
class InstrumentHolderTest : public PlacingFixture {
  protected:
    // The scene has to be loaded first, because the animator is put on the musician that it
    // creates.
    void SetUp() override {
        loadObjects(kStage);
        musician_ = &addAnimator("Musician", {"Idle", "Ideal Position", "PlayGuitar", "PlayBaja"});
    }
    // Puts a new object straight under the holder's point. Its name is all it has, and the name is
    // what the holder goes by.
    GameObject& place(const char* name) {
        return world().createObject(name, &find("Holder/Point")->transform());
    }
    Animator* musician_ = nullptr;
};

// An empty point alone is no reason to ask for the resting pose. Three steps pass and the musician
// is still in Idle, not in Ideal Position.
TEST_F(InstrumentHolderTest, AsksNothingBeforeTheFirstInstrument) {
    step(3);
    EXPECT_EQ(musician_->currentStateName(), "Idle");
}

struct InstrumentCase {
    const char* name;
    const char* expectedState;
};

class InstrumentTest : public InstrumentHolderTest, public ::testing::WithParamInterface<InstrumentCase> {};

// One step is enough for the holder to notice the child and start the matching state. A drum has
// no state to match, so the musician stays in Idle.
TEST_P(InstrumentTest, TheCharacterPlaysWhatLiesOnTheHolder) {
    place(GetParam().name);
    step();
    EXPECT_EQ(musician_->currentStateName(), GetParam().expectedState);
}

INSTANTIATE_TEST_SUITE_P(Instruments, InstrumentTest,
                         ::testing::Values(InstrumentCase{"Guitar", "PlayGuitar"},
                                           InstrumentCase{"Baja", "PlayBaja"},
                                           InstrumentCase{"Drum", "Idle"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The change from a held instrument to an empty point asks for Ideal Position a single time.
TEST_F(InstrumentHolderTest, TakingTheInstrumentAwayStopsThePlayingOnce) {
    GameObject& guitar = place("Guitar");
    step();
    guitar.transform().detach();
    step();
    EXPECT_EQ(musician_->currentStateName(), "Ideal Position");
    // Idle is set by hand as a marker. If the holder asked again on each step while it is empty,
    // the two steps below would push the musician back to Ideal Position.
    musician_->play("Idle");
    step(2);
    EXPECT_EQ(musician_->currentStateName(), "Idle") << "asked only once";
}

// The drum is placed before the next step, so the holder never sees an empty point and has no
// reason to stop the playing. An unknown name asks for nothing, and the guitar animation goes on.
TEST_F(InstrumentHolderTest, AnotherObjectLeavesTheInstrumentPlaying) {
    GameObject& guitar = place("Guitar");
    step();
    guitar.transform().detach();
    place("Drum");
    step();
    EXPECT_EQ(musician_->currentStateName(), "PlayGuitar")
        << "a drum is not an instrument the character plays";
}

// ---- Tilting while held.

const char* const kJar = R"(
    {"name": "Sound", "components": [{"type": "SoundManager", "effectSource": "Sound/Effects",
                                      "loopSource": "Sound/Loop"}],
     "children": [{"name": "Effects", "components": [{"type": "AudioSource", "playOnAwake": false}]},
                  {"name": "Loop", "components": [{"type": "AudioSource", "playOnAwake": false, "loop": true}]}]},
    {"name": "Jar", "rotation": 10,
     "components": [{"type": "SpriteRenderer", "sprite": "items/jar_grains"},
                    {"type": "Interactable"},
                    {"type": "InteractableEventHandler", "rotationAngle": 40, "grainPS": "Jar/Grains",
                     "soundToPlay": "pouring_grains"}],
     "children": [{"name": "Grains", "components": [{"type": "ParticleSystem", "main": {"playOnAwake": false}}]}]})";

// Loads the jar together with its sound objects and gives short access to the three things that
// change: the angle, the loop source and the grains.
class TiltTest : public PlacingFixture {
  protected:
    void SetUp() override {
        // The sound components are registered only if they are still missing, and before the load,
        // because the scene text names SoundManager as a type.
        if (world().types().find("SoundManager") == nullptr) game::registerSoundComponents(world().types());
        loadObjects(kJar);
    }
    float angle() { return find("Jar")->transform().worldEulerAngles().z; }
    const AudioSource& loop() { return *find("Sound/Loop")->getComponent<AudioSource>(); }
    const ParticleSystem& grains() { return *find("Jar/Grains")->getComponent<ParticleSystem>(); }
};

// Grains and sound start within StartAction, while the turn from 10 to 40 degrees takes half a
// second, hence the check in between. EndAction stops both at once and turns the jar back to the
// 10 degrees it had at first, not to 0.
TEST_F(TiltTest, TiltsPoursAndLoopsWhileHeldThenTurnsBack) {
    draggable("Jar").StartAction();
    EXPECT_TRUE(grains().isPlaying());
    EXPECT_EQ(loop().clip.name, "pouring_grains");
    EXPECT_TRUE(loop().isPlaying());
    stepSeconds(0.25F);
    EXPECT_GT(angle(), 10.0F);
    EXPECT_LT(angle(), 40.0F);
    stepSeconds(0.25F);
    EXPECT_NEAR(angle(), 40.0F, 1e-2F);

    draggable("Jar").EndAction();
    // What must end is the emission. Grains already in the air may still be falling, so isPlaying
    // would be the wrong question here.
    EXPECT_FALSE(grains().isEmitting());
    EXPECT_FALSE(loop().isPlaying());
    EXPECT_TRUE(loop().clip.isNone());
    stepSeconds(0.2F);
    EXPECT_NEAR(angle(), 10.0F, 1e-2F);
}

// The action is still started on the jar, but the disabled handler must not react. Half a second
// is the time a full tilt takes, so an unchanged 10 degrees means that none was begun.
TEST_F(TiltTest, ASwitchedOffHandlerNoLongerListens) {
    find("Jar")->getComponent<game::InteractableEventHandler>()->setEnabled(false);
    draggable("Jar").StartAction();
    stepSeconds(0.5F);
    EXPECT_NEAR(angle(), 10.0F, 1e-2F);
    EXPECT_FALSE(grains().isPlaying());
    EXPECT_TRUE(loop().clip.isNone());
}

}  // namespace
}  // namespace sprout::test
