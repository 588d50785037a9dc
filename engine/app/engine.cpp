// The frame loop and the ownership of the systems.
#include "engine/app/engine.h"

#include <SDL.h>

#include <algorithm>

#include "engine/log/log.h"

namespace sprout {

struct Engine::Systems {};

Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      catalog_(options_.assetFolder),
      loader_(world_, catalog_),
      scenes_(loader_, catalog_),
      settings_(SettingsStore::open(options_.settingsPath)),
      systems_(std::make_unique<Systems>()) {
    world_.random().seed(options_.seed);
    registerServices();
}

Engine::~Engine() = default;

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
    return scenes_.loadBuildList(error);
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
    world.runStarts();
    world.runUpdates();
    world.scheduler().tick(world.time());
    world.flushDestroyed();
    scenes_.applyPendingLoad();
}

SettingsStore* settingsOf(World& world) { return world.findService<SettingsStore>(); }

}  // namespace sprout
