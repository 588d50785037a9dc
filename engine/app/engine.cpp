// The frame loop and the ownership of the systems.
#include "engine/app/engine.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <map>
#include <optional>

#include "engine/animation/animation.h"
#include "engine/animation/animator_system.h"
#include "engine/audio/audio_source.h"
#include "engine/graphics/graphics.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/physics/physics.h"
#include "engine/platform/app_presence.h"
#include "engine/platform/link_opener.h"
#include "engine/platform/memory_release.h"
#include "engine/platform/process_measures.h"
#include "engine/platform/sdl_input.h"
#include "engine/platform/threads.h"
#include "engine/platform/window.h"
#include "engine/render/render.h"
#include "engine/scene/scene_dump.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui.h"

namespace sprout {

struct Engine::Systems {
    Systems(World& world, const AssetCatalog& catalog, const EngineOptions& options)
        : sprites(catalog),
          draw(sprites),
          physics(world),
          presses(physics),
          animators(options.assetFolder / "animations"),
          audio((options.assetFolder / "sounds").string(), options.headless, libraryOf(options),
                /*openDeviceLater=*/!options.headless),
          ads(options.ads),
          links(options.headless ? platform::LinkOpener::Mode::RecordOnly
                                 : platform::LinkOpener::Mode::SystemOpener) {
        // Nobody taps a headless run: its full-screen ads close themselves once they may.
        ads.setClosesByItself(options.headless);
    }

    static audio::SoundLibraryDefinition libraryOf(const EngineOptions& options) {
        audio::SoundLibraryDefinition definition;
        if (!options.soundLibraryFiles.empty()) definition.files = options.soundLibraryFiles;
        // A scene plays one tune: each is rendered when first asked for, not all six at start.
        definition.renderOnFirstUseFrom = 20.0F;
        // With a real clock a tune may start a few frames late; headless runs stay exact.
        definition.renderLaterInBackground = !options.headless && platform::threadsAvailable();
        if (!platform::threadsAvailable()) definition.threadCount = 1;
        // ... and only once the first frame is up, so its pictures are not kept waiting for sounds.
        definition.holdBackgroundRendering = true;
        // The files are parsed while the window opens; the first scene's load waits for them.
        definition.loadInBackground = !options.headless && platform::threadsAvailable();
        // Nobody hears a headless run (tests, scripted and random play): it renders only what it plays.
        definition.renderEveryClipOnFirstUse = options.headless;
        return definition;
    }

    SpriteLibrary sprites;
    DrawSystem draw;
    Input input;
    ScriptedInput script;
    PhysicsWorld physics;
    PointerPressRouter presses;
    TweenRunner tweens;
    AnimatorSystem animators;
    UiSystem ui;
    AudioSystem audio;
    platform::SimulatedAdService ads;
    platform::LinkOpener links;
    platform::Window window;
    // Empty until `open` has made a window; `readInput` uses that to tell whether there are window
    // events to poll.
    std::optional<platform::SdlInputSource> window_input;
    render::Renderer renderer;
    render::FrameStats stats;
};

namespace {

// The depth a press on a collider is routed by: the object's first sprite, as the player sees it.
DepthKey depthOf(const GameObject& object) {
    if (const auto* sprite = object.getComponentInChildren<SpriteRenderer>(true)) {
        return {sortingLayerIndex(sprite->sortingLayerName), sprite->sortingOrder};
    }
    // An object without a sprite gets the default depth.
    return {};
}

// Sprite, colour and alpha tracks of animation clips write the object's sprite renderer.
AnimationRenderHooks renderHooksForAnimation() {
    AnimationRenderHooks hooks;
    hooks.setSprite = [](GameObject& object, const std::string& sprite) {
        // An object without a sprite renderer is passed over silently, here and in the two hooks
        // below.
        if (auto* renderer = object.getComponent<SpriteRenderer>()) renderer->sprite = SpriteName{sprite};
    };
    hooks.setColor = [](GameObject& object, Color colour) {
        if (auto* renderer = object.getComponent<SpriteRenderer>()) renderer->color = colour;
    };
    hooks.setAlpha = [](GameObject& object, float alpha) {
        // Changes only the alpha, while the colour hook replaces all four channels. If a clip has
        // both tracks for one object, the later one in the clip decides the alpha.
        if (auto* renderer = object.getComponent<SpriteRenderer>()) renderer->color.a = alpha;
    };
    return hooks;
}

float millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      catalog_(options_.assetFolder),
      loader_(world_, catalog_),
      scenes_(loader_, catalog_),
      settings_(SettingsStore::open(options_.settingsPath)) {
    markStartup("settings");
    scenes_.setWorkerThreads(platform::threadsAvailable());
    platform::releaseLargeBlocksWhenFreed();
    // Lines written while the game runs say in which frame they happened.
    log::setFrameSource([this] { return world_.time().frameCount; });
    catalog_.addFileKind("sprite", "sprites", {".svg", ".png"});
    catalog_.addFileKind("animator", "animations", {".controller.json"});
    world_.random().seed(options_.seed);
    registerServices();
    systems_ = std::make_unique<Systems>(world_, catalog_, options_);
    markStartup("sound library and systems");
    const audio::SoundLibrary& library = systems_->audio.library();
    catalog_.addNamedKind("clip", [&library](const std::string& name) { return library.contains(name); });
    AnimationLibrary& animations = systems_->animators.library();
    catalog_.addNamedKind("animation",
                          [&animations](const std::string& name) { return animations.hasClip(name); });
    // A scene read ahead brings its animation controllers along, parsed on the worker by a library of
    // its own: the animators that wake when the scene is built then parse nothing.
    scenes_.addAheadReader([catalog = &catalog_, library = &animations, folder = animations.folder()](
                               const ParsedScene& parsed) -> std::function<void()> {
        AnimationLibrary reading(folder);
        std::map<std::string, std::shared_ptr<const AnimatorController>> read;
        forEachString(parsed, [&](const std::string& text) {
            if (read.contains(text) || !catalog->exists("animator", text)) return;
            std::string error;
            read[text] = reading.loadController(text, error);  // a fault is reported where it is used
        });
        if (read.empty()) return {};
        return [library, read = std::move(read)] {
            for (const auto& [name, controller] : read) library->adoptController(name, controller);
        };
    });
    registerGraphicsComponents(world_.types());
    registerPhysicsComponents(world_.types());
    registerAudioComponents(world_.types());
    registerAnimationComponents(world_.types());
    registerUiComponents(world_.types());
    Systems& systems = *systems_;
    world_.setService(&systems.sprites);
    world_.setService(&systems.draw);
    world_.setService(&systems.input);
    world_.setService(&systems.physics);
    world_.setService(&systems.tweens);
    world_.setService(&systems.audio);
    world_.setService(&systems.animators);
    world_.setService(&systems.ui);
    world_.setService<platform::AdService>(&systems.ads);
    world_.setService(&systems.ads);
    world_.setService(&systems.links);
    systems.ui.attachTo(systems.draw);
    setDrawOverlay();
    systems.animators.setRenderHooks(renderHooksForAnimation());
    systems.draw.setScreen({options_.width, options_.height, 1.0F});
    systems.physics.setLocalBoundsProvider([](const GameObject& object) -> std::optional<Rect> {
        if (const auto* sprite = object.getComponent<SpriteRenderer>()) return sprite->localRect();
        return std::nullopt;
    });
    systems.presses.setDepthFunction(depthOf);
}

Engine::~Engine() {
    log::setFrameSource({});
    // Components may reach systems while they go: free the scene before the systems.
    world_.unloadScene();
    for (GameObject* root : std::vector<GameObject*>(world_.roots())) world_.destroy(*root);
    world_.flushDestroyed();
}

void Engine::markStartup(const char* name) {
    if (options_.timings) startup_.push_back({name, platform::millisecondsSinceProcessStart()});
}

void Engine::addStartupPhase(const std::string& name, double atMilliseconds) {
    const auto later = std::find_if(startup_.begin(), startup_.end(), [&](const StartupPhase& phase) {
        return phase.at_milliseconds > atMilliseconds;
    });
    startup_.insert(later, {name, atMilliseconds});
}

void Engine::registerServices() {
    world_.setService(&loader_);
    world_.setService(&scenes_);
    world_.setService(&settings_);
    world_.setService(this);
}

bool Engine::open(std::string& error) {
    if (!std::filesystem::is_directory(options_.assetFolder)) {
        error = "The assets folder " + options_.assetFolder.string() + " does not exist";
        return false;
    }
    if (!scenes_.loadBuildList(error)) return false;
    Systems& systems = *systems_;
    if (!options_.render) return true;
    if (options_.headless) {
        if (!systems.renderer.openOffscreen(options_.width, options_.height)) {
            error = "Cannot make an offscreen canvas of " + std::to_string(options_.width) + "x" +
                    std::to_string(options_.height);
            return false;
        }
    } else {
        platform::WindowDefinition definition;
        definition.width = options_.width;
        definition.height = options_.height;
        definition.fullscreen = options_.fullscreen;
        definition.fit_to_screen = options_.fitToScreen;
        if (!systems.window.open(definition) || !systems.renderer.openWindow(systems.window)) {
            error = "Cannot open a window (see the log above); --headless runs without one";
            return false;
        }
        systems.window_input.emplace(systems.window.sdlWindow());
    }
    systems.renderer.setMeasuringFill(options_.timings);
    systems.draw.setScreen({systems.renderer.pixelWidth(), systems.renderer.pixelHeight(),
                            options_.headless ? 1.0F : systems.window.displayDensity()});
    if (options_.rasterThreads > 0)
        systems.renderer.startRasterWorkers(options_.rasterThreads, options_.rasterCacheFolder);
    markStartup(options_.headless ? "offscreen canvas" : "window");
    return true;
}

bool Engine::playScript(const std::string& text, const std::string& sourceName, std::string& error) {
    InputScriptParse parsed = parseInputScript(text, sourceName, world_.time().fixedStep);
    if (!parsed.script) {
        error = parsed.error;
        return false;
    }
    InputScriptScene scene;
    scene.world = &world_;
    World* world = &world_;
    scene.worldToScreen = [world](Vec3 point) -> std::optional<Vec2> {
        const Camera* camera = Camera::main(*world);
        if (camera == nullptr) return std::nullopt;
        const Vec3 screen = camera->worldToScreenPoint(point);
        return Vec2{screen.x, screen.y};
    };
    scene.dump = [world](const std::string& file, std::string& error) {
        std::ofstream out(file);
        if (out) out << dumpWorld(*world).dump(2) << "\n";
        if (out) return true;
        error = "cannot write the dump file " + file;
        return false;
    };
    systems_->script.play(std::move(*parsed.script), std::move(scene), world_.time().frameCount + 1);
    return true;
}

bool Engine::scriptFinished() const {
    const Systems& systems = *systems_;
    // No script at all counts as finished.
    return !systems.script.isPlaying() || systems.script.finished(world_.time().frameCount);
}

bool Engine::loadFirstScene(const std::string& scene, std::string& error) {
    std::string name = scene;
    if (name.empty() || std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        size_t index = 0;
        if (!name.empty() && std::from_chars(name.data(), name.data() + name.size(), index).ec != std::errc())
            index = SIZE_MAX;  // too many digits for any build list
        if (index >= scenes_.buildList().size()) {
            error = "No scene with build index " + (name.empty() ? std::string("0") : name) +
                    " (the build list has " + std::to_string(scenes_.buildList().size()) + ")";
            return false;
        }
        name = scenes_.buildList()[index];
    }
    if (!catalog_.exists("scene", name)) {
        error = "No scene named \"" + name + "\" in " + (catalog_.root() / "scenes").string();
        return false;
    }
    if (!scenes_.loadNow(name)) {
        error = "The scene \"" + name + "\" could not be loaded (see the log above)";
        return false;
    }
    complete_next_draw_ = true;
    markStartup("scene load");
    return true;
}

bool Engine::saveScreenshot(const std::string& path) {
    Systems& systems = *systems_;
    if (!systems.renderer.isOpen()) return false;
    systems.renderer.setWholeRasters(true);
    systems.draw.drawFrame(world_, systems.renderer, true);
    systems.renderer.setWholeRasters(false);
    return systems.renderer.savePng(path);
}

float Engine::nextFrameSeconds() {
    if (options_.headless) return world_.time().fixedStep;
    const uint64_t now = SDL_GetPerformanceCounter();
    if (!scriptFinished()) {
        // A script counts frames, and a frame of a script is one fixed step of game time, as it is
        // headless: the window's slow first frames must not make a tap a long press, nor make a
        // scripted step meet a scene further on than it does headless.
        const uint64_t frequency = SDL_GetPerformanceFrequency();
        const auto step = static_cast<uint64_t>(world_.time().fixedStep * static_cast<float>(frequency));
        // A person watching sees it at its own speed: a frame quicker than a step waits for the rest.
        if (systems_->window_input && last_counter_ != 0 && now - last_counter_ < step)
            SDL_Delay(static_cast<uint32_t>((step - (now - last_counter_)) * 1000 / frequency));
        last_counter_ = SDL_GetPerformanceCounter();
        return world_.time().fixedStep;
    }
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    const float elapsed = last_counter_ == 0
                              ? world_.time().fixedStep
                              : static_cast<float>(now - last_counter_) / static_cast<float>(frequency);
    last_counter_ = now;
    // A long stall (a debugger, a window drag) must not make everything jump.
    return std::clamp(elapsed, 0.0F, 0.1F);
}

void Engine::readInput() {
    Systems& systems = *systems_;
    pollWindowEvents();
    if (systems.script.isPlaying()) systems.script.queueDue(world_.time().frameCount, systems.input);
    systems.input.beginFrame();
}

void Engine::pollWindowEvents() {
    Systems& systems = *systems_;
    if (systems.window_input) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            if (event.type == SDL_QUIT) quit_requested_ = true;
            // The input source cancels what is down on the way out, so a drag ends as a release.
            systems.window_input->handleEvent(event);
            if (const std::optional<bool> foreground = platform::foregroundChangeOf(event))
                setForeground(*foreground);
        }
        const std::vector<InputEvent> events = systems.window_input->takeEvents();
        systems.input.queueEvents(events);
    }
}

void Engine::routePresses() {
    Systems& systems = *systems_;
    const Input& input = systems.input;
    PointerFrame pointer;
    pointer.wentDown = input.mouseButtonDown(0);
    pointer.held = input.mouseButton(0);
    pointer.wentUp = input.mouseButtonUp(0);
    if (const Camera* camera = Camera::main(world_))
        pointer.worldPoint = camera->screenToWorldPoint(input.mousePosition()).xy();
    pointer.overUi = systems.ui.pressBeganOverUi() || systems.ui.isPointerOverUi();
    systems.presses.route(pointer);
}

void Engine::drawFrame(FrameCost& cost) {
    Systems& systems = *systems_;
    const auto draw_start = std::chrono::steady_clock::now();
    const render::RasterStats before = systems.renderer.rasterStats();
    if (options_.showStats) setDrawOverlay();  // the overlay keeps a copy of the last frame's figures
    systems.stats.sprites_drawn = systems.draw.drawFrame(world_, systems.renderer, complete_next_draw_);
    complete_next_draw_ = false;
    systems.renderer.endFrame();
    systems.stats.draw_milliseconds = millisecondsSince(draw_start);
    const render::RasterStats& after = systems.renderer.rasterStats();
    cost.draw_milliseconds = systems.stats.draw_milliseconds;
    cost.fill_milliseconds = systems.renderer.lastFrameCounts().fill_milliseconds;
    cost.rasters = static_cast<int>(after.made - before.made);
    cost.raster_milliseconds = after.upload_milliseconds - before.upload_milliseconds;
    if (!first_frame_drawn_) {
        first_frame_drawn_ = true;
        markStartup("first frame drawn and shown");
        systems.audio.openDevice();
        systems.audio.library().startBackgroundRendering();
    }
}

void Engine::setForeground(bool foreground) {
    if (in_background_ == !foreground) return;
    in_background_ = !foreground;
    if (in_background_) scenes_.reportLeaving();
    systems_->audio.mixer().setPaused(in_background_);
    // The time away is no frame time: the first frame back takes one fixed step.
    if (foreground) last_counter_ = 0;
    log::info(foreground ? "Back in the foreground" : "In the background");
}

void Engine::runFrame() {
    if (in_background_) {
        // Nothing is drawn or moved while away; wait for the window's events that bring it back.
        SDL_WaitEventTimeout(nullptr, 100);
        pollWindowEvents();
        if (in_background_) return;
    }
    const auto frame_start = std::chrono::steady_clock::now();
    const double cpu_start = options_.timings ? platform::threadCpuMilliseconds() : 0.0;
    World& world = world_;
    Systems& systems = *systems_;
    FrameCost cost;
    cost.frame = world.time().frameCount + 1;
    const float frame_seconds = nextFrameSeconds();
    if (scenes_.hasStartingWork()) {
        // A large scene finishing its start-up work a share a frame: it stands still and undrawn (the
        // screen keeps the last picture), and what is pressed meanwhile is let go.
        world.time().advanceStandingStill(frame_seconds);
        readInput();
        scenes_.runStartingWork();
        finishFrame(frame_start, cpu_start, cost, false);
        return;
    }
    // Time first: scripted input counts the frame it is read in.
    if (systems.ads.isAppPaused()) {
        world.time().advanceStandingStill(frame_seconds);
    } else {
        world.time().advance(frame_seconds);
    }
    readInput();
    // Ad events reach the game here, on the main thread, before anything of the frame runs.
    systems.ads.update(frame_seconds);
    if (systems.ads.isAppPaused()) {
        // A full-screen ad covers the app: it takes the touches and the game stands still under it.
        const Input& input = systems.input;
        const Vec2 screen{static_cast<float>(systems.draw.screen().width),
                          static_cast<float>(systems.draw.screen().height)};
        systems.ads.handlePointer(input.mouseButtonDown(0), input.mouseButtonUp(0),
                                  topLeftFromScreen(input.mousePosition().xy(), screen.y), screen);
        finishFrame(frame_start, cpu_start, cost);
        return;
    }
    systems.ui.processPointer(pointerStateOf(systems.input));
    systems.physics.step(world.time());
    routePresses();
    world.runStarts();
    scenes_.reportStartsRun();
    if (!options_.spreadStartingWork) {
        while (!scenes_.runStartingWork()) {
        }
    }
    if (!scenes_.runStartingWork()) {
        finishFrame(frame_start, cpu_start, cost, false);
        return;
    }
    world.runUpdates();
    world.scheduler().tick(world.time());
    systems.tweens.advance(world.time());
    systems.animators.advance(world.time());
    systems.audio.advance(world.time());
    finishFrame(frame_start, cpu_start, cost);
}

void Engine::setDrawOverlay() {
    Systems& systems = *systems_;
    UiSystem* ui = &systems.ui;
    const platform::SimulatedAdService* ads = &systems.ads;
    const DrawSystem* draw = &systems.draw;
    const bool show_stats = options_.showStats;
    const render::FrameStats stats = systems.stats;
    systems.draw.setOverlay(
        [ui, ads, draw, show_stats, stats](render::Renderer& renderer, render::DrawList& list) {
            ui->appendDrawCommands(&renderer, list);
            ads->appendDrawCommands(
                list, {static_cast<float>(draw->screen().width), static_cast<float>(draw->screen().height)});
            if (show_stats) render::appendStatsOverlay(list, stats);
        });
}

void Engine::finishFrame(std::chrono::steady_clock::time_point frame_start, double cpu_start, FrameCost& cost,
                         bool drawn) {
    World& world = world_;
    Systems& systems = *systems_;
    const float update_ms = millisecondsSince(frame_start);
    cost.update_milliseconds = update_ms;
    if (drawn && systems.renderer.isOpen() && options_.drawEachFrame) drawFrame(cost);
    world.flushDestroyed();
    const auto change_start = std::chrono::steady_clock::now();
    if (scenes_.applyPendingLoad()) {
        cost.scene_changed = true;
        complete_next_draw_ = true;
        systems.renderer.beginScene();
        scene_start_frame_ = world.time().frameCount;
    }
    // Half a second in, the new scene's sources have asked for their clips.
    constexpr uint64_t kSceneSettlingFrames = 30;
    if (scene_start_frame_ != 0 && world.time().frameCount == scene_start_frame_ + kSceneSettlingFrames)
        systems.audio.library().releaseUnused();
    cost.scene_change_milliseconds = millisecondsSince(change_start);
    systems.stats.update_milliseconds = update_ms;
    systems.stats.frame_milliseconds = millisecondsSince(frame_start);
    if (options_.timings) {
        cost.cpu_milliseconds = platform::threadCpuMilliseconds() - cpu_start;
        frame_costs_.push_back(cost);
    }
}

void Engine::prepareSprite(const std::string& sprite, float scale) {
    Systems& systems = *systems_;
    const SpriteInfo* info = systems.sprites.find(sprite);
    if (info == nullptr || !info->is_svg || !systems.renderer.isOpen()) return;
    // The pixels of one world unit with the usual camera (10 units high), as a sprite renderer reckons.
    const float pixels_per_unit = static_cast<float>(systems.draw.screen().height) / 10.0F * scale;
    const Vec2 world_size = info->worldSize();
    const int raster = render::rasterSizeFor(std::max(world_size.x, world_size.y) * pixels_per_unit);
    const float longest = std::max(info->pixel_size.x, info->pixel_size.y);
    // Ahead of need: the raster workers make it while the loading bar fills.
    systems.renderer.requestSvg(info->file.string(),
                                info->pixel_size * (static_cast<float>(raster) / longest), false);
}

void Engine::prepareClip(const std::string& clip) {
    systems_->audio.library().renderAhead(clip);
}

SettingsStore* settingsOf(World& world) {
    return world.findService<SettingsStore>();
}

}  // namespace sprout
