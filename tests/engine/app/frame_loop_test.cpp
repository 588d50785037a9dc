// The frame loop: the order of a frame's steps, scripted input reaching the scene, scene changes after
// the frame, and the dump of the live tree.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/app/engine.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"

namespace sprout {
namespace {

// One list for the whole process, so the callbacks below can write to it without capturing
// anything. It outlives each test and each engine, so whoever checks it has to clear it first.
std::vector<std::string>& journal() {
    static std::vector<std::string> entries;
    return entries;
}

// Writes down each step of the frame it sees, in order.
struct Witness : Component, PointerReceiver {
    void start() override { journal().push_back("start"); }
    // Notes whether the pointer was already down when update ran, which shows that input is taken
    // in before the components update.
    void update() override {
        const Input& input = inputOf(world());
        journal().push_back(input.mouseButtonDown(0) ? "update (pointer down)" : "update");
        // Without this flag each update would queue another pair of callbacks, and the journal
        // would grow with every frame instead of showing them once.
        if (!scheduled_) {
            scheduled_ = true;
            // With no delay the call is due at once, so it runs later in the same frame. The tween
            // call below is queued the same way, and their order in the journal is the order in
            // which the frame runs the two systems.
            world().scheduler().addTimedCallback(
                &gameObject(), [] { journal().push_back("timed call"); }, 0.0F, world().time());
            tweensOf(world()).delayedCall(&gameObject(), 0.0F, [] { journal().push_back("tween"); });
        }
    }
    void onPointerDown() override { journal().push_back("press on collider"); }
    bool scheduled_ = false;
};

// An assets folder of the test's own: two small scenes, and the game's sounds.
std::filesystem::path makeAssets() {
    // The process id keeps test programs running side by side out of each other's folders. Tests
    // within one process get the same folder, so each removes it when done.
    auto folder =
        std::filesystem::temp_directory_path() / ("sprout-frame-loop-assets-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "scenes");
    std::error_code ignored;
    // Passing an error code keeps a link that already exists from throwing. Because it is a link,
    // the remove_all at the end of a test takes away the link and leaves the real sounds alone.
    std::filesystem::create_directory_symlink(std::filesystem::path(SPROUT_ASSET_DIR) / "sounds",
                                              folder / "sounds", ignored);
    // The stream is a temporary, so the file is written out and closed before the next line runs.
    auto write = [&](const char* name, const char* text) { std::ofstream(folder / "scenes" / name) << text; };
    // The order here gives the scene numbers: loadScene(1) opens "second". "watched" is not listed
    // and is loaded by name.
    write("build.json", R"({"scenes": ["first", "second"]})");
    write("first.json", R"({"objects": [{"name": "Box"}]})");
    write("second.json", R"({"objects": [{"name": "Garden"}]})");
    write("watched.json", R"({"objects": [{"name": "Box", "components": [{"type": "Witness"}]}]})");
    return folder;
}

class FrameLoopTest : public ::testing::Test {
  protected:
    // options() runs before engine_ exists and reads assets_ and settings_. That works because
    // members are built in the order they are declared, so both paths must stay declared above
    // engine_.
    FrameLoopTest() : assets_(makeAssets()), engine_(options()) {
        // The type must be known before a scene that names "Witness" is built.
        engine_.world().types().add<Witness>("Witness");
        std::string error;
        EXPECT_TRUE(engine_.open(error)) << error;
        journal().clear();
        log::setConsoleEnabled(false);
    }
    ~FrameLoopTest() override {
        std::filesystem::remove(settings_);
        std::filesystem::remove_all(assets_);
    }

    EngineOptions options() {
        EngineOptions options;
        options.assetFolder = assets_;
        options.headless = true;
        options.render = false;
        options.settingsPath = settings_.string();
        options.soundLibraryFiles = {"effects.json"};
        return options;
    }
    // Builds the objects first and lets them go only once the build has succeeded. Their start()
    // has not run on return: it comes in the next frame, after that frame's pointer press.
    void load(const std::string& text) {
        const BuildResult built = engine_.loader().buildSceneText(text, "frame loop scene");
        ASSERT_TRUE(built.ok()) << built.error;
        engine_.loader().release(built);
    }

    std::filesystem::path assets_;
    std::filesystem::path settings_ = std::filesystem::temp_directory_path() /
                                      ("sprout-frame-loop-" + std::to_string(::getpid()) + ".sqlite");
    Engine engine_;
};

// The collider lies around the world's origin, so the script's "press world 0 0" lands on the box.
constexpr const char* kScene = R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
    {"name": "Box", "components": [{"type": "BoxCollider2D", "size": [2, 2]}, {"type": "Witness"}]}]})";

TEST_F(FrameLoopTest, OneFrameRunsItsStepsInTheDocumentedOrder) {
    load(kScene);
    std::string error;
    // Only one frame is run below, so the script gets as far as the press and the release never
    // comes into play.
    ASSERT_TRUE(engine_.playScript("press world 0 0\nwait 1 frames\nrelease\n", "<test>", error)) << error;
    engine_.runFrame();
    // The press reaches the collider even before start(), so a component can receive a pointer
    // event before its start has run.
    EXPECT_EQ(journal(), (std::vector<std::string>{"press on collider", "start", "update (pointer down)",
                                                   "timed call", "tween"}));
    EXPECT_EQ(engine_.world().time().frameCount, 1U);
    EXPECT_FLOAT_EQ(engine_.world().time().deltaTime, 1.0F / 60.0F);
}

TEST_F(FrameLoopTest, ASceneChangeHappensAfterTheFrameThatAskedForIt) {
    load(kScene);
    engine_.runFrame();
    engine_.scenes().loadScene(1);
    // loadScene only notes the request: the old scene is still whole right after the call, and
    // goes at the end of the next frame.
    EXPECT_NE(engine_.world().findObject("Box"), nullptr);
    engine_.runFrame();
    EXPECT_EQ(engine_.world().findObject("Box"), nullptr);
    EXPECT_NE(engine_.world().findObject("Garden"), nullptr);
    EXPECT_EQ(engine_.scenes().activeSceneName(), "second");
}

TEST_F(FrameLoopTest, TheDumpShowsObjectsComponentsAndReferencesByPath) {
    load(kScene);
    engine_.runFrame();
    const nlohmann::json dump = dumpWorld(engine_.world());
    EXPECT_EQ(dump["frame"], 1);
    const auto& objects = dump["objects"];
    // Objects come in the order the scene lists them: the camera at 0, the box at 1.
    ASSERT_EQ(objects.size(), 2U);
    EXPECT_EQ(objects[1]["path"], "Box");
    EXPECT_EQ(objects[1]["components"][0]["type"], "BoxCollider2D");
    EXPECT_EQ(objects[1]["components"][0]["fields"]["size"], nlohmann::json({2.0, 2.0}));
    EXPECT_EQ(objects[0]["worldPosition"], nlohmann::json({0.0, 0.0, -10.0}));
}

TEST_F(FrameLoopTest, AMalformedScriptIsRefusedWithItsLine) {
    std::string error;
    EXPECT_FALSE(engine_.playScript("wait 2 frames\npress here\n", "taps.txt", error));
    // rfind from position 0 can match only at the very start, so this asks whether the message
    // begins with the file and line. The first line of the script is valid, so 2 is the line at
    // fault.
    EXPECT_EQ(error.rfind("taps.txt:2:", 0), 0U) << error;
}

// Start-up work a scene's `started` hook leaves (three shares here): spread, one share a frame while the
// scene stands still (no update, no game time) and undrawn, and the scene runs on once all are done;
// not spread, all of it in the scene's first frame, before its first update.
TEST(FrameLoopStartingWork, ASceneStandsStillUntilItsStartingWorkIsDoneOrDoesItAllAtOnce) {
    log::setConsoleEnabled(false);
    const auto assets = makeAssets();
    const auto settings = std::filesystem::temp_directory_path() /
                          ("sprout-starting-work-" + std::to_string(::getpid()) + ".sqlite");
    // The same journal is expected both ways; only the number of frames it is spread over differs.
    const std::vector<std::string> first_frames = {"start",  "share",      "share", "share",
                                                   "update", "timed call", "tween"};
    // Spread: frames 1 to 3 do one share each and frame 4 brings the first update. Game time moves
    // in frame 1, stands still in 2 and 3 and moves again in 4, which makes two steps. At once:
    // everything falls in frame 1, with one step.
    const struct {
        bool spread;
        int frames_to_first_update;
        int steps_of_game_time;  // by then
    } cases[] = {{true, 4, 2}, {false, 1, 1}};
    for (const auto& item : cases) {
        SCOPED_TRACE(item.spread ? "spread" : "at once");
        EngineOptions options;
        options.assetFolder = assets;
        options.headless = true;
        options.render = false;
        options.settingsPath = settings.string();
        options.soundLibraryFiles = {"effects.json"};
        options.spreadStartingWork = item.spread;
        Engine engine(options);
        engine.world().types().add<Witness>("Witness");
        std::string error;
        ASSERT_TRUE(engine.open(error)) << error;
        SceneManager& scenes = engine.scenes();
        SceneLifeHooks hooks;
        hooks.started = [&scenes](const std::string&) {
            // Called again until it returns true, here on the third call. The count lives in the
            // closure, so each start of a scene begins again from zero.
            scenes.addStartingWork([shares = 0]() mutable {
                journal().push_back("share");
                return ++shares == 3;
            });
        };
        // Set before the load, so that the hook is in place when the watched scene starts.
        scenes.setLifeHooks(hooks);
        ASSERT_TRUE(scenes.loadNow("watched"));
        // The journal still holds the entries of the case before, so it is emptied before the
        // frames that count.
        journal().clear();
        const Time& time = engine.world().time();
        double started_at = -1.0;
        // Runs the frames before the first update: 1 to 3 when spread, none at all when the work
        // is done at once. The time is noted after frame 1, since that frame still moves the
        // clock.
        for (int frame = 1; frame < item.frames_to_first_update; ++frame) {
            engine.runFrame();
            if (frame == 1) started_at = time.time;
            EXPECT_EQ(time.time, started_at) << "frame " << frame << " stands still";
            EXPECT_TRUE(std::find(journal().begin(), journal().end(), "update") == journal().end());
        }
        engine.runFrame();
        EXPECT_EQ(journal(), first_frames);
        // Frames that stand still are counted as well: four frames, though only two steps of game
        // time.
        EXPECT_EQ(time.frameCount, static_cast<uint64_t>(item.frames_to_first_update));
        EXPECT_NEAR(time.time, item.steps_of_game_time * time.fixedStep, 1e-6);
        EXPECT_FALSE(scenes.hasStartingWork());
        // A load drops what a scene left undone.
        scenes.addStartingWork([] { return false; });
        ASSERT_TRUE(scenes.loadNow("watched"));
        EXPECT_FALSE(scenes.hasStartingWork());
    }
    std::filesystem::remove(settings);
    std::filesystem::remove_all(assets);
}

// A script counts frames: each of its frames is one fixed step of game time in a window as headless, so
// a tap stays a tap however slowly the window's first frames come; after it the window keeps real time.
TEST(FrameLoopClock, AScriptedFrameIsOneFixedStepInAWindowAsHeadless) {
    log::setConsoleEnabled(false);
    const auto assets = makeAssets();
    const auto settings = std::filesystem::temp_directory_path() /
                          ("sprout-frame-clock-" + std::to_string(::getpid()) + ".sqlite");
    for (const bool headless : {true, false}) {
        SCOPED_TRACE(headless ? "headless" : "in a window");
        EngineOptions options;
        options.assetFolder = assets;
        options.headless = headless;
        options.render = false;
        options.settingsPath = settings.string();
        options.soundLibraryFiles = {"effects.json"};
        Engine engine(options);
        std::string error;
        ASSERT_TRUE(engine.open(error) && engine.loadFirstScene("first", error)) << error;
        engine.runFrame();
        engine.runFrame();  // the real clock is running now
        // "at frame 3" counts from the start of the script, not of the engine, which has already
        // run two frames.
        ASSERT_TRUE(engine.playScript("at frame 3 tap 10 10\nwait 4 frames\n", "<test>", error)) << error;
        const Time& time = engine.world().time();
        // Taken after the two warm-up frames, since in a window their length is whatever the real
        // clock gave.
        const double before = time.time;
        int frames = 0;
        // The limit of 100 ends the loop if the script never finishes; the count below then fails
        // instead of the test hanging.
        while (!engine.scriptFinished() && frames < 100) {
            engine.runFrame();
            ++frames;
            EXPECT_FLOAT_EQ(time.deltaTime, time.fixedStep) << "script frame " << frames;
        }
        EXPECT_EQ(frames, 9) << "script frames 0 to 8";
        EXPECT_NEAR(time.time - before, frames * time.fixedStep, 1e-6);
        engine.runFrame();
        // Headless frames keep the fixed step after the script too, so only the window can show a
        // difference.
        if (!headless) {
            EXPECT_NE(time.deltaTime, time.fixedStep) << "once the script ends, the real clock";
        }
    }
    std::filesystem::remove(settings);
    std::filesystem::remove_all(assets);
}

// A run that wants no pictures (a headless tool playing at random) skips drawing, yet a screenshot
// asked for still shows the frame it is taken in.
TEST(FrameLoopDrawing, FramesAreDrawnOnlyWhenAskedAndScreenshotsAlways) {
    log::setConsoleEnabled(false);
    const auto assets = makeAssets();
    const auto settings = std::filesystem::temp_directory_path() /
                          ("sprout-frame-drawing-" + std::to_string(::getpid()) + ".sqlite");
    for (const bool drawEachFrame : {true, false}) {
        EngineOptions options;
        options.assetFolder = assets;
        options.headless = true;
        options.width = 64;
        options.height = 48;
        options.settingsPath = settings.string();
        options.soundLibraryFiles = {"effects.json"};
        options.drawEachFrame = drawEachFrame;
        options.timings = true;
        Engine engine(options);
        std::string error;
        ASSERT_TRUE(engine.open(error) && engine.loadFirstScene("first", error)) << error;
        for (int frame = 0; frame < 3; ++frame) engine.runFrame();
        const auto& phases = engine.startupPhases();
        // Looked up before the screenshot is taken, so a picture drawn for that cannot pass for a
        // frame drawn by the loop.
        const bool drawn = std::any_of(phases.begin(), phases.end(), [](const StartupPhase& phase) {
            return phase.name == "first frame drawn and shown";
        });
        EXPECT_EQ(drawn, drawEachFrame);
        // Three frames were run and each has its cost recorded, drawn or not.
        EXPECT_EQ(engine.frameCosts().size(), 3U);
        const auto picture = std::filesystem::temp_directory_path() /
                             ("sprout-frame-drawing-" + std::to_string(::getpid()) + ".png");
        EXPECT_TRUE(engine.saveScreenshot(picture.string())) << "drawing each frame: " << drawEachFrame;
        EXPECT_GT(std::filesystem::file_size(picture), 0U);
        // Removed within the loop, so the second case cannot pass on the picture the first one
        // left.
        std::filesystem::remove(picture);
    }
    std::filesystem::remove(settings);
    std::filesystem::remove_all(assets);
}

}  // namespace
}  // namespace sprout
