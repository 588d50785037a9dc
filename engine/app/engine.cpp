// The frame loop and the ownership of the systems.
#include "engine/app/engine.h"

#include <SDL.h>

#include <algorithm>

#include "engine/graphics/graphics.h"
#include "engine/log/log.h"
#include "engine/platform/window.h"
#include "engine/render/render.h"

namespace sprout {

struct Engine::Systems {
    explicit Systems(const AssetCatalog& catalog) : sprites(catalog), draw(sprites) {}

    SpriteLibrary sprites;
    DrawSystem draw;
    platform::Window window;
    render::Renderer renderer;
};

Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      catalog_(options_.assetFolder),
      loader_(world_, catalog_),
      scenes_(loader_, catalog_),
      settings_(SettingsStore::open(options_.settingsPath)),
      systems_(std::make_unique<Systems>(catalog_)) {
    world_.random().seed(options_.seed);
    catalog_.addFileKind("sprite", "sprites", {".svg", ".png"});
    registerGraphicsComponents(world_.types());
    registerServices();
}

Engine::~Engine() = default;

void Engine::registerServices() {
    world_.setService(&loader_);
    world_.setService(&scenes_);
    world_.setService(&settings_);
    world_.setService(this);
    world_.setService(&systems_->sprites);
    world_.setService(&systems_->draw);
    systems_->draw.setScreen({options_.width, options_.height, 1.0F});
}

bool Engine::open(std::string& error) {
    if (!std::filesystem::is_directory(options_.assetFolder)) {
        error = "The assets folder " + options_.assetFolder.string() + " does not exist";
        return false;
    }
    if (!scenes_.loadBuildList(error)) return false;
    Systems& systems = *systems_;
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
        if (!systems.window.open(definition) || !systems.renderer.openWindow(systems.window)) {
            error = "Cannot open a window (see the log above); --headless runs without one";
            return false;
        }
    }
    systems.draw.setScreen({systems.renderer.pixelWidth(), systems.renderer.pixelHeight(),
                            options_.headless ? 1.0F : systems.window.displayDensity()});
    return true;
}

bool Engine::saveScreenshot(const std::string& path) {
    Systems& systems = *systems_;
    if (!systems.renderer.isOpen()) return false;
    systems.draw.drawFrame(world_, systems.renderer);
    return systems.renderer.savePng(path);
}

bool Engine::loadFirstScene(const std::string& scene, std::string& error) {
    std::string name = scene;
    if (name.empty() || std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        const size_t index = name.empty() ? 0 : std::stoul(name);
        if (index >= scenes_.buildList().size()) {
            error = "No scene with build index " + (name.empty() ? std::string("0") : name) + " (the build list has " +
                    std::to_string(scenes_.buildList().size()) + ")";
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
    return true;
}

float Engine::nextFrameSeconds() {
    if (options_.headless) return world_.time().fixedStep;
    const uint64_t now = SDL_GetPerformanceCounter();
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    const float elapsed = last_counter_ == 0 ? world_.time().fixedStep
                                             : static_cast<float>(now - last_counter_) / static_cast<float>(frequency);
    last_counter_ = now;
    // A long stall (a debugger, a window drag) must not make everything jump.
    return std::clamp(elapsed, 0.0F, 0.1F);
}

void Engine::runFrame() {
    World& world = world_;
    world.time().advance(nextFrameSeconds());
    Systems& systems = *systems_;
    if (!options_.headless) pumpWindowEvents();
    world.runStarts();
    world.runUpdates();
    world.scheduler().tick(world.time());
    if (systems.renderer.isOpen()) {
        systems.draw.drawFrame(world, systems.renderer);
        systems.renderer.endFrame();
    }
    world.flushDestroyed();
    scenes_.applyPendingLoad();
}

void Engine::pumpWindowEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) quit_requested_ = true;
    }
}

SettingsStore* settingsOf(World& world) { return world.findService<SettingsStore>(); }

}  // namespace sprout
