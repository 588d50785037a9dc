// sprout: the game's executable. Opens a window by default; --headless runs without one.
#include <CLI/CLI.hpp>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>

#include "engine/app/engine.h"
#include "engine/log/log.h"
#include "engine/platform/cache_folder.h"
#include "engine/platform/font_library.h"
#include "engine/platform/frame_loop.h"
#include "engine/platform/process_measures.h"
#include "engine/platform/threads.h"
#include "engine/scene/scene_dump.h"
#include "engine/scene/scene_loader.h"
#include "game/register_game.h"
#include "game/world_state/world_memory.h"

namespace {

struct Flags {
    bool headless = false;
    std::string scene;
    long long frames = -1;
    std::string script;
    std::string dump;
    std::string screenshot;
    std::string size = "1920x1080";
    std::string settings;
    std::string log_file;
    std::string log_level = "warning";
    uint64_t seed = 1;
    bool stats = false;
    bool fresh = false;
    std::string assets = SPROUT_ASSET_DIR;
    std::string ads = "fill";
    bool timings = false;
    std::string frame_costs;
    bool fullscreen = false;
};

// Splits at the first lower-case x and requires each half to be a number to its end. "1920x1080"
// has cross 4, and both halves use 4 characters; "1920x1080px" fails, as stoi stops after 4 of 6.
// On failure width and height may already be changed.
bool parseSize(const std::string& text, int& width, int& height) {
    const size_t cross = text.find('x');
    if (cross == std::string::npos) return false;
    try {
        size_t used = 0;
        width = std::stoi(text.substr(0, cross), &used);
        if (used != cross) return false;
        height = std::stoi(text.substr(cross + 1), &used);
        if (used != text.size() - cross - 1) return false;
    } catch (const std::exception&) {
        // stoi throws for an empty or non-numeric half, as in "x1080", and for a number too large
        // for an int.
        return false;
    }
    return width >= 16 && height >= 16 && width <= 8192 && height <= 8192;
}

int fail(const std::string& message) {
    std::cerr << "sprout: " << message << "\n";
    return 2;
}

// The start-up phases once the first frame is shown; the frame costs and peak memory at the end.
void printTimings(const sprout::Engine& engine, bool startupOnly) {
    if (startupOnly) {
        std::cout << sprout::formatStartup(engine.startupPhases()) << std::flush;
        return;
    }
    constexpr double kFrameLimitMilliseconds = 4.0;
    const auto& frames = engine.frameCosts();
    std::cout << sprout::formatFrames(sprout::summariseFrames(frames, kFrameLimitMilliseconds),
                                      kFrameLimitMilliseconds, "Whole frames")
              << sprout::formatFrames(sprout::summariseFrames(frames, kFrameLimitMilliseconds,
                                                              sprout::FrameMeasure::WithoutPixelFill),
                                      kFrameLimitMilliseconds, "Without the pixel fill (a GPU's work)")
              << "Peak memory: " << sprout::platform::peakResidentBytes() / (1024LL * 1024) << " MB\n"
              << std::flush;
}

// One run of the game: its frames, then what the flags ask for at the end.
struct Session {
    Session(const sprout::EngineOptions& options, Flags run_flags)
        : engine(options), flags(std::move(run_flags)) {}

    // False after the last frame, once the end's files are written.
    bool runFrame() {
        if (engine.quitRequested() || (flags.frames >= 0 && frame >= flags.frames)) return finish();
        engine.runFrame();
        ++frame;
        if (flags.timings && !startup_printed && engine.isFirstFrameDrawn()) {
            printTimings(engine, true);
            startup_printed = true;
        }
        // Without --frames a run with a script ends with it, in a window too; a headless run without
        // one ends after ten seconds of game time.
        if (flags.frames < 0 &&
            (flags.script.empty() ? flags.headless && frame >= 600 : engine.scriptFinished()))
            return finish();
        return true;
    }

    bool finish() {
        if (!flags.screenshot.empty() && !engine.saveScreenshot(flags.screenshot)) {
            status = fail("cannot write the screenshot " + flags.screenshot);
            return false;
        }
        if (!flags.dump.empty()) {
            std::ofstream out(flags.dump);
            if (!out) {
                status = fail("cannot write the dump file " + flags.dump);
                return false;
            }
            out << sprout::dumpWorld(engine.world()).dump(2) << "\n";
        }
        if (flags.timings) printTimings(engine, false);
        if (!flags.frame_costs.empty()) {
            std::ofstream out(flags.frame_costs);
            if (!out) {
                status = fail("cannot write the frame costs file " + flags.frame_costs);
                return false;
            }
            out << sprout::formatFrameTable(engine.frameCosts());
        }
        // Quitting keeps the place on screen, after the end's files show it as it was.
        memory.reset();
        return false;
    }

    sprout::Engine engine;
    std::unique_ptr<sprout::game::WorldMemory> memory;  // goes before the engine it keeps
    const Flags flags;
    long long frame = 0;
    bool startup_printed = false;
    int status = EXIT_SUCCESS;
};

int run(int argc, char** argv) {
    const double main_reached = sprout::platform::millisecondsSinceProcessStart();
    // Text needs SDL2_ttf and its tree (FreeType, HarfBuzz, GLib): opened beside the window, not before.
    sprout::platform::font::openLibraryAhead();
    CLI::App app{"Sprout Street: a pretend-play game for young children."};
    Flags flags;
    app.add_flag("--headless", flags.headless,
                 "Run without a window or audio device, at a fixed 1/60 s step");
    app.add_option("--scene", flags.scene, "First scene, by build index or by name (default: build index 0)");
    // A day of frames at 60 a second bounds a run that would otherwise never end.
    app.add_option("--frames", flags.frames, "Stop after this many frames")
        ->check(CLI::Range(0LL, 5184000LL));
    app.add_option("--script", flags.script, "Play scripted input from this file")->check(CLI::ExistingFile);
    app.add_option("--dump", flags.dump, "When the run ends, write the live scene tree to this JSON file");
    app.add_option("--screenshot", flags.screenshot,
                   "When the run ends, write what the player sees to this PNG");
    app.add_option("--size", flags.size,
                   "Window (shrunk to fit the screen, keeping its shape) or headless screen size in pixels, "
                   "WxH (default 1920x1080)");
    app.add_flag("--fullscreen", flags.fullscreen, "Open the window over the whole screen");
    app.add_option("--settings", flags.settings,
                   "Settings store file (default: $SPROUT_SETTINGS, then the user folder)");
    app.add_option("--log", flags.log_file, "Also write the log to this file");
    app.add_option("--log-level", flags.log_level,
                   "Lowest level shown on the console: info, warning (default) or error; the --log file "
                   "keeps every line")
        ->check(CLI::IsMember({"info", "information", "warning", "warn", "error"}));
    app.add_option("--seed", flags.seed, "Seed of the random numbers (runs with one seed play the same)");
    app.add_flag("--stats", flags.stats, "Show frame time, update time, draw time and sprites drawn");
    app.add_option("--assets", flags.assets, "The assets folder")->check(CLI::ExistingDirectory);
    app.add_option("--ads", flags.ads, "How the simulated ad service answers: fill, nofill, offline or slow")
        ->check(CLI::IsMember({"fill", "nofill", "offline", "slow"}));
    app.add_flag("--fresh", flags.fresh,
                 "Open every place as its scene file says, ignoring (and keeping) what the town remembers");
    app.add_flag("--timings", flags.timings,
                 "Print the start-up phases, and at the end each frame's CPU time (mean, p99, worst, "
                 "frames over 4 ms) and peak memory");
    app.add_option("--frame-costs", flags.frame_costs,
                   "Write every frame's costs to this CSV file when the run ends (measures as --timings)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == 0) return app.exit(error);
        return fail(error.what());
    }

    sprout::log::Level level = sprout::log::Level::Warning;
    sprout::log::parseLevel(flags.log_level, level);
    sprout::log::setConsoleLevel(level);
    if (!flags.log_file.empty() && !sprout::log::openFile(flags.log_file)) {
        return fail("cannot write the log file " + flags.log_file);
    }

    sprout::EngineOptions options;
    options.assetFolder = flags.assets;
    options.headless = flags.headless;
    options.settingsPath = sprout::resolveSettingsPath(flags.settings);
    options.seed = flags.seed;
    options.showStats = flags.stats;
    sprout::platform::parseSimulatedAdBehaviour(flags.ads, options.ads);
    options.timings = flags.timings || !flags.frame_costs.empty();
    options.fullscreen = flags.fullscreen;
    // A headless run draws only for its screenshot, unless it is there to measure the drawing.
    options.drawEachFrame = !flags.headless || options.timings || flags.stats;
    options.rasterThreads = sprout::platform::threadsAvailable() ? 3 : 0;
    if (const auto cache = sprout::platform::userCacheFolder(); !cache.empty())
        options.rasterCacheFolder = cache / "rasters";
    if (!parseSize(flags.size, options.width, options.height)) {
        return fail("--size expects WxH in pixels, such as 1920x1080, not \"" + flags.size + "\"");
    }

    // The run lives on the heap: in a browser the frames go on after this function has returned.
    auto session = std::make_shared<Session>(options, flags);
    sprout::Engine& engine = session->engine;
    if (flags.timings) engine.addStartupPhase("process start to main", main_reached);
    sprout::game::registerGameComponents(engine.world().types());
    std::string error;
    if (!engine.open(error)) return fail(error);
    // Hooked before the first scene opens, so that it too comes back as it was left.
    session->memory = std::make_unique<sprout::game::WorldMemory>(
        engine.world(), sprout::game::WorldMemoryOptions{.fresh = flags.fresh});
    if (!engine.loadFirstScene(flags.scene, error)) return fail(error);
    if (!flags.script.empty()) {
        std::string text;
        if (!sprout::readTextFile(flags.script, text, error) ||
            !engine.playScript(text, flags.script, error)) {
            return fail(error);
        }
    }
    sprout::platform::runFrameLoop([session] { return session->runFrame(); });
    return session->status;
}

}  // namespace

int main(int argc, char** argv) {
    // Anything thrown past the frame loop is a fault of ours: say so in one line rather than abort.
    try {
        return run(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "sprout: unexpected failure: " << error.what() << "\n";
    } catch (...) {
        std::cerr << "sprout: unexpected failure\n";
    }
    return EXIT_FAILURE;
}
