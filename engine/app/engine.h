// The engine: owns the world and every system, and runs exactly one frame per call, so that a
// browser can drive it from its animation callback and tests can step it.
//
// One frame, in this order:
//   1. time advances (the fixed step in headless runs, the measured frame time otherwise)
//   2. input is read (window events or the scripted source); UI input is handled before the scene's
//   3. physics steps, with their trigger reports; then presses on colliders
//   4. world.runStarts(), world.runUpdates()
//   5. timed calls and routines that are due
//   6. tweens advance (completion steps run here), then animators
//   7. audio, then drawing
//   8. destruction at the end of the frame, then a pending scene change
// Between 2 and 3 the ad service advances and delivers its events (always on this thread). While a
// full-screen ad pauses the app, a frame is only: time (the real clock and the frame count; game time
// stands still), input, the ad service with the pointer, drawing, step 8.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/timings.h"
#include "engine/core/core.h"
#include "engine/platform/simulated_ad_service.h"
#include "engine/render/render.h"
#include "engine/scene/scene.h"
#include "engine/settings/settings.h"

namespace sprout {

struct EngineOptions {
    std::filesystem::path assetFolder;
    bool headless = false;     // no window, no audio device, fixed time step
    std::string settingsPath;  // the store file; resolved from flag, environment, user folder
    uint64_t seed = 1;
    int width = 1920;  // window or offscreen size in pixels
    int height = 1080;
    bool showStats = false;
    bool render = true;  // false: nothing is drawn (tests); the screen size still holds
    // False: frames are not drawn (a headless run that wants no pictures, a random-play tool), and
    // sprites ask for no rasters; saveScreenshot still draws the state it is called in.
    bool drawEachFrame = true;
    bool fullscreen = false;  // the window covers the whole screen
    bool fitToScreen = true;  // a window larger than the screen shrinks to fit it, keeping its shape
    // Records start-up phases and every frame's cost (see timings()).
    bool timings = false;
    // A large scene's start-up work (learning what it holds) is done a share a frame while it stands still
    // and undrawn; false does it all in its first frame, so that tests count frames as the scene runs.
    bool spreadStartingWork = true;
    // Threads that rasterise sprites while frames go on; 0 rasterises on the main thread as needed.
    int rasterThreads = 0;
    // Where rasters are kept between runs; empty keeps none.
    std::filesystem::path rasterCacheFolder;
    // The sound library files to render; empty means all of them.
    std::vector<std::string> soundLibraryFiles;
    // How the simulated advertising service answers (fill, no fill, offline, slow).
    platform::SimulatedAdBehaviour ads = platform::SimulatedAdBehaviour::Fill;
};

class Engine {
  public:
    explicit Engine(EngineOptions options);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    // Opens what the options ask for and reads the build list; false with a message on failure.
    bool open(std::string& error);
    // Loads the first scene by name or build index ("playground", "3"); empty means build index 0.
    bool loadFirstScene(const std::string& scene, std::string& error);
    void runFrame();
    // Draws the current state again and writes it to a PNG; false (logged) when it cannot.
    bool saveScreenshot(const std::string& path);
    // Plays scripted input from the next frame on; false with the parse error when it is refused.
    bool playScript(const std::string& text, const std::string& sourceName, std::string& error);
    bool scriptFinished() const;
    bool quitRequested() const { return quit_requested_; }
    void requestQuit() { quit_requested_ = true; }
    // The app leaves the foreground (minimised, hidden, sent to the background) or comes back: away,
    // sound holds where it is and no frame runs, so the game carries on where it was; the settings
    // store needs nothing, as every write is durable at once. The window's events call it.
    void setForeground(bool foreground);
    bool inForeground() const { return !in_background_; }

    // Readies a sprite's texture at the size it takes on screen at scale 1 and a clip's samples, so the
    // first frame that shows or plays them does not stall (loading screens call these).
    void prepareSprite(const std::string& sprite, float scale = 1.0F);
    void prepareClip(const std::string& clip);

    World& world() { return world_; }
    SceneManager& scenes() { return scenes_; }
    SceneLoader& loader() { return loader_; }
    SettingsStore& settings() { return settings_; }
    const AssetCatalog& assets() const { return catalog_; }
    const EngineOptions& options() const { return options_; }

    // Systems of other areas register themselves here as they are made (see engine.cpp).
    struct Systems;
    Systems& systems() { return *systems_; }

    // With the timings option: start-up phases so far, and the cost of every frame run.
    void addStartupPhase(const std::string& name, double atMilliseconds);
    const std::vector<StartupPhase>& startupPhases() const { return startup_; }
    // A scene that finishes starting over a few frames is first drawn after them, not in frame one.
    bool isFirstFrameDrawn() const { return first_frame_drawn_; }
    const std::vector<FrameCost>& frameCosts() const { return frame_costs_; }

  private:
    void registerServices();
    // What draws over the world: the UI, the ad service's ads, the stats when asked for.
    void setDrawOverlay();
    // Draws (when this run draws every frame), applies destruction and a pending scene change, keeps the
    // figures.
    // `drawn` false: the frame leaves the last picture on screen.
    void finishFrame(std::chrono::steady_clock::time_point frame_start, double cpu_start, FrameCost& cost,
                     bool drawn = true);
    void readInput();
    void pollWindowEvents();
    void routePresses();
    float nextFrameSeconds();
    void markStartup(const char* name);
    void drawFrame(FrameCost& cost);

    EngineOptions options_;
    std::vector<StartupPhase> startup_;
    std::vector<FrameCost> frame_costs_;
    bool first_frame_drawn_ = false;
    bool complete_next_draw_ = true;  // the first frame of a scene waits for its rasters
    // The frame the current scene began in: a little later, the tunes the last one played are let go.
    uint64_t scene_start_frame_ = 0;
    World world_;
    AssetCatalog catalog_;
    SceneLoader loader_;
    SceneManager scenes_;
    SettingsStore settings_;
    std::unique_ptr<Systems> systems_;
    bool quit_requested_ = false;
    bool in_background_ = false;

    uint64_t last_counter_ = 0;
};

// The settings store of a world's engine (a service); nullptr when none is registered.
SettingsStore* settingsOf(World& world);

}  // namespace sprout
