// The game's own sound library, as shipped: it loads without a single error, has every clip the
// game plays, and every clip obeys the level rules (heard with the eyes: levels, DC, silent ends,
// seamless loops). A few clips also go out to WAV files and back, as a person would listen to them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/audio/audio.h"
#include "engine/log/log.h"

namespace sprout::audio {
namespace {

// Checked in one direction only: a name here that the library lacks fails, while a library clip
// not listed here passes. A clip the game starts to play must be added by hand.
const char* const kExpectedClips[] = {
    "ui_click",        "ui_pop",          "pickup_soft",       "pickup_wood",      "pickup_metal",
    "pickup_cloth",    "pickup_glass",    "placed_soft",       "placed_wood",      "placed_metal",
    "placed_cloth",    "placed_glass",    "door_open",         "door_close",       "locker_open",
    "locker_close",    "fridge_open",     "fridge_close",      "switch_click",     "lamp_on",
    "lamp_off",        "tap_water",       "fire_crackle",      "lift_bell",        "lift_doors",
    "vending_machine", "printer",         "sweeping",          "juicer",           "pouring_grains",
    "guitar_strum",    "magic_sparkle",   "dart_throw",        "dart_hit",         "hit_effect",
    "cheer_1",         "cheer_2",         "cheer_3",           "cheer_4",          "laugh",
    "laugh_joker",     "cooking_sizzle",  "cash_register",     "liquid_pour",      "knife_chop",
    "chalk_write",     "ball_bounce",     "net_swish",         "skeleton_rattle",  "ghost_whoo",
    "window_open",     "window_close",    "trolley_roll",      "voice_girl_1",     "voice_girl_2",
    "voice_girl_3",    "voice_girl_4",    "voice_boy_1",       "voice_boy_2",      "voice_boy_3",
    "voice_boy_4",     "voice_mum_1",     "voice_mum_2",       "voice_mum_3",      "voice_mum_4",
    "voice_grandpa_1", "voice_grandpa_2", "voice_grandpa_3",   "voice_grandpa_4",  "music_menu",
    "music_map",       "music_home",      "music_supermarket", "music_restaurant", "music_school",
};

// Rendering the library takes a moment; every case here shares one.
class ShippedLibrary : public ::testing::Test {
  protected:
    // Runs once before the first test of the suite. The result is kept rather than asserted, so
    // that the first test can report it together with the library's own error lines.
    static void SetUpTestSuite() {
        log::clearCapture();
        library = std::make_unique<SoundLibrary>();
        loaded = library->load(std::string(SPROUT_ASSET_DIR) + "/sounds");
    }
    // Frees the library when the suite ends instead of leaving it to the destruction of statics at
    // program exit.
    static void TearDownTestSuite() { library.reset(); }

    // Shared by the whole suite, so a test must leave its clips as they are. Tests that load or
    // release clips use a library of their own.
    static inline std::unique_ptr<SoundLibrary> library;
    static inline bool loaded = false;
};

TEST_F(ShippedLibrary, LoadsWithoutErrorsAndHoldsEveryClipTheGamePlays) {
    EXPECT_TRUE(loaded);
    // Each error becomes its own failure, so one run shows them all.
    for (const std::string& error : library->errors()) ADD_FAILURE() << error;
    for (const char* name : kExpectedClips) EXPECT_TRUE(library->contains(name)) << name;
}

TEST_F(ShippedLibrary, EveryClipSoundsAtAGentleLevelWithoutDcOrClicks) {
    for (const std::string& name : library->names()) {
        SCOPED_TRACE(name);
        const ClipPointer clip = library->find(name);
        const LevelReport report = measureLevels(clip->floatSamples());
        EXPECT_GT(report.peak, 0.2F);
        EXPECT_LT(report.peak, 0.9F);
        EXPECT_GT(report.rms, 0.01F);
        EXPECT_LT(std::fabs(report.dcOffset), 2e-3F);
        EXPECT_GT(clip->durationSeconds(), 0.02);
        if (!clip->loops) {
            EXPECT_LT(clip->durationSeconds(), 6.0);
            for (size_t index : {size_t{0}, size_t{1}, clip->samples.size() - 2, clip->samples.size() - 1}) {
                EXPECT_EQ(clip->samples[index], 0) << "sample " << index;
            }
        }
    }
}

TEST_F(ShippedLibrary, LoopsRunOnIntoTheirStartWithoutAJump) {
    for (const std::string& name : library->names()) {
        const ClipPointer clip = library->find(name);
        if (!clip->loops) continue;
        SCOPED_TRACE(name);
        const std::vector<float> samples = clip->floatSamples();
        // The seam is one more pair of neighbours: compare it with the steps inside the clip.
        std::vector<float> steps;
        for (size_t index = 2; index < samples.size(); index += 2)
            steps.push_back(std::fabs(samples[index] - samples[index - 2]));
        const auto largeStep = steps.begin() + static_cast<long>(steps.size() * 999 / 1000);
        std::nth_element(steps.begin(), largeStep, steps.end());
        const float typicalLargeStep = *largeStep;
        for (int side = 0; side < 2; ++side) {
            const float seam = std::fabs(samples[static_cast<size_t>(side)] -
                                         samples[samples.size() - 2 + static_cast<size_t>(side)]);
            EXPECT_LE(seam, typicalLargeStep) << "side " << side;
        }
        if (name.rfind("music_", 0) == 0) {
            EXPECT_GE(clip->durationSeconds(), 30.0);
        }
    }
}

TEST_F(ShippedLibrary, ClipsWrittenToWaveFilesReadBackTheSame) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "sprout_sounds";
    std::filesystem::create_directories(folder);
    for (const char* name : {"ui_click", "door_open", "voice_girl_1", "cheer_2", "tap_water"}) {
        SCOPED_TRACE(name);
        const ClipPointer clip = library->find(name);
        const std::string path = (folder / (std::string(name) + ".wav")).string();
        ASSERT_TRUE(saveClipFile(*clip, path));
        const ClipPointer heard = loadClipFile(path);
        ASSERT_EQ(heard->frameCount(), clip->frameCount());
        const LevelReport original = measureLevels(clip->floatSamples());
        const LevelReport reread = measureLevels(heard->floatSamples());
        EXPECT_NEAR(reread.peak, original.peak, 1e-4F);
        EXPECT_NEAR(reread.rms, original.rms, 1e-4F);
    }
}

TEST_F(ShippedLibrary, RendersTheSameClipsOnOneThreadAsOnSeveral) {
    SoundLibrary single;
    ASSERT_TRUE(single.load(std::string(SPROUT_ASSET_DIR) + "/sounds", {.threadCount = 1}));
    // The order of the names must match too, not just the set.
    ASSERT_EQ(single.names(), library->names());
    // Samples are compared for exact equality, so a clip's sound may not depend on which thread
    // renders it or in what order.
    for (const std::string& name : single.names())
        EXPECT_EQ(single.find(name)->samples, library->find(name)->samples) << name;
}

// A window's library holds its background rendering back until the first frame is up: a clip asked
// for before that is handed out at once and rendered from then on, and starting (twice, or after a
// find) loses and repeats nothing.
TEST_F(ShippedLibrary, BackgroundRenderingHeldUntilStartedGivesTheSameClips) {
    const SoundLibraryDefinition held{.files = {"effects.json", "shell.json"},
                                      .renderLaterInBackground = true,
                                      .holdBackgroundRendering = true};
    SoundLibrary askedFirst;
    ASSERT_TRUE(askedFirst.load(std::string(SPROUT_ASSET_DIR) + "/sounds", held));
    EXPECT_TRUE(askedFirst.contains("ui_click")) << "known while held";
    const ClipPointer asked = askedFirst.find("ui_click");
    askedFirst.startBackgroundRendering();
    askedFirst.finishRendering();
    EXPECT_TRUE(asked->isReady());
    EXPECT_EQ(asked->samples, library->find("ui_click")->samples);

    SoundLibrary startedFirst;
    ASSERT_TRUE(startedFirst.load(std::string(SPROUT_ASSET_DIR) + "/sounds", held));
    startedFirst.startBackgroundRendering();
    startedFirst.startBackgroundRendering();
    startedFirst.finishRendering();
    ASSERT_EQ(startedFirst.names(), askedFirst.names());
    for (const std::string& name : startedFirst.names()) {
        EXPECT_EQ(startedFirst.find(name)->samples, library->find(name)->samples) << name;
        EXPECT_EQ(askedFirst.find(name)->samples, library->find(name)->samples) << name;
    }
}

TEST_F(ShippedLibrary, MusicLeftForFirstUseIsRenderedWhenAskedForAndAfterRelease) {
    SoundLibrary later;
    // Puts off rendering long clips: music_home waits for its first use, while the short ui_click
    // is rendered during the load. Names are known from the start in both cases, so names() and
    // contains() need no rendering.
    ASSERT_TRUE(later.load(std::string(SPROUT_ASSET_DIR) + "/sounds", {.renderOnFirstUseFrom = 20.0F}));
    EXPECT_EQ(later.names(), library->names());
    EXPECT_TRUE(later.contains("music_home"));
    // Cleared right before the lookup, so the single line expected below belongs to this
    // rendering.
    log::clearCapture();
    const ClipPointer first = later.find("music_home");
    EXPECT_EQ(first->samples, library->find("music_home")->samples);
    ASSERT_EQ(log::capturedLines().size(), 1U);
    // Only the beginning is compared, because the time that follows it differs from run to run.
    EXPECT_EQ(log::capturedLines()[0].text.rfind("Audio: rendered \"music_home\" on first use in ", 0), 0U);
    EXPECT_EQ(later.find("music_home"), first);  // kept once rendered
    later.release("music_home");
    later.release("ui_click");  // rendered at load: release leaves it
    // The variable first still holds the released clip, so its memory cannot be reused and a
    // different pointer proves a new rendering. Equal samples then show that rendering again gives
    // the same sound.
    const ClipPointer again = later.find("music_home");
    EXPECT_NE(again, first);
    EXPECT_EQ(again->samples, first->samples);
    EXPECT_EQ(later.find("ui_click"), later.find("ui_click"));
}

// Leaving a scene lets go of its tune once nothing plays it; a tune still held, and the clips
// rendered at load, stay.
TEST_F(ShippedLibrary, ReleasingUnusedClipsForgetsOnlyTunesNothingHolds) {
    SoundLibrary later;
    ASSERT_TRUE(later.load(std::string(SPROUT_ASSET_DIR) + "/sounds", {.renderOnFirstUseFrom = 20.0F}));
    const std::weak_ptr<const Clip> click = later.find("ui_click");
    const std::weak_ptr<const Clip> menu = later.find("music_menu");  // played and let go
    ClipPointer playing = later.find("music_map");
    const std::vector<int16_t> samples = playing->samples;
    later.releaseUnused();
    EXPECT_TRUE(menu.expired());
    EXPECT_EQ(later.find("music_map"), playing) << "still held by whoever plays it";
    EXPECT_FALSE(click.expired()) << "rendered at load: kept";

    const std::weak_ptr<const Clip> map = playing;
    playing.reset();
    later.releaseUnused();
    EXPECT_TRUE(map.expired());
    EXPECT_EQ(later.find("music_map")->samples, samples) << "rendered anew when asked for again";
}

TEST_F(ShippedLibrary, MusicRenderedAheadOnItsOwnThreadIsTheSameClip) {
    SoundLibrary later;
    ASSERT_TRUE(later.load(std::string(SPROUT_ASSET_DIR) + "/sounds", {.renderOnFirstUseFrom = 20.0F}));
    later.renderAhead("music_map");
    later.renderAhead("music_map");  // asked twice, rendered once
    later.renderAhead("ui_click");   // rendered at load: nothing to do
    later.renderAhead("no_such_clip");
    log::clearCapture();
    const ClipPointer ahead = later.find("music_map");
    EXPECT_EQ(ahead->samples, library->find("music_map")->samples);
    EXPECT_FALSE(log::captured(log::Level::Error,
                               "Audio: no clip named \"no_such_clip\" in the sound library; using silence"));
    EXPECT_EQ(later.find("music_map"), ahead);
}

// With a window, sounds render in the background from load on: a scene that plays one as it starts
// gets the clip at once, and it is the same sound once its samples are whole.
TEST_F(ShippedLibrary, ClipsRenderingInTheBackgroundAreHandedOutAtOnceAndFilledWhole) {
    SoundLibrary background;
    ASSERT_TRUE(background.load(std::string(SPROUT_ASSET_DIR) + "/sounds",
                                {.renderOnFirstUseFrom = 20.0F, .renderLaterInBackground = true}));
    EXPECT_EQ(background.names(), library->names());
    std::vector<ClipPointer> handed;
    for (const char* name : {"ui_click", "door_open", "voice_girl_1"}) {
        EXPECT_TRUE(background.contains(name)) << name;
        handed.push_back(background.find(name));
        EXPECT_EQ(background.find(name), handed.back()) << name << ": one clip however often asked for";
    }
    background.unload();  // waits for the background run
    for (const ClipPointer& clip : handed) {
        EXPECT_TRUE(clip->isReady()) << clip->name;
        EXPECT_EQ(clip->samples, library->find(clip->name)->samples) << clip->name;
    }
}

TEST_F(ShippedLibrary, UnknownNameGivesSilenceAndOneLine) {
    log::clearCapture();
    const ClipPointer first = library->find("tuba_solo");
    const ClipPointer second = library->find("tuba_solo");
    EXPECT_EQ(first, second);
    EXPECT_EQ(measureLevels(first->floatSamples()).peak, 0.0F);
    EXPECT_EQ(log::capturedCount("Audio: no clip named \"tuba_solo\" in the sound library; using silence"),
              1U);
}

TEST(SoundLibraryFiles, MissingFolderIsReportedPerFile) {
    log::clearCapture();
    SoundLibrary library;
    // Naming a single file makes the expected count exactly one. The error must hold the folder
    // and file name joined, so a reader sees which path was tried.
    EXPECT_FALSE(library.load("/nonexistent/sounds", {.files = {"effects.json"}}));
    ASSERT_EQ(library.errors().size(), 1U);
    EXPECT_NE(library.errors()[0].find("/nonexistent/sounds/effects.json"), std::string::npos)
        << library.errors()[0];
    EXPECT_TRUE(library.names().empty());
}

// A window parses its sound files while it opens: the library it ends with, and the errors it reports
// (in the log once, from the main thread), are the same as when parsed on the spot.
TEST(SoundLibraryFiles, ReadInTheBackgroundGivesTheSameClipsAndTheSameErrors) {
    const std::string folder = std::string(SPROUT_ASSET_DIR) + "/sounds";
    SoundLibrary onTheSpot;
    ASSERT_TRUE(onTheSpot.load(folder, {.files = {"shell.json"}}));
    SoundLibrary behind;
    behind.load(folder, {.files = {"shell.json"}, .loadInBackground = true});
    ASSERT_EQ(behind.names(), onTheSpot.names());
    for (const std::string& name : onTheSpot.names())
        EXPECT_EQ(behind.find(name)->samples, onTheSpot.find(name)->samples) << name;

    log::clearCapture();
    SoundLibrary missing;
    EXPECT_FALSE(missing.load("/nonexistent/sounds", {.files = {"effects.json"}, .loadInBackground = true}));
    ASSERT_EQ(missing.errors().size(), 1U);
    EXPECT_NE(missing.errors()[0].find("/nonexistent/sounds/effects.json"), std::string::npos);
    EXPECT_EQ(log::capturedCount(missing.errors()[0]), 1U);
    EXPECT_TRUE(missing.names().empty());

    // Let go while still reading: the reading ends before the library goes.
    SoundLibrary leftAtOnce;
    leftAtOnce.load(folder, {.files = {"shell.json"}, .loadInBackground = true});
}

}  // namespace
}  // namespace sprout::audio
