// Keeping and restoring the play scenes, and storing their kept states.
#include "game/world_state/world_memory.h"

#include <cstdint>
#include <cstdio>

#include "engine/app/engine.h"
#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "game/core/interactable.h"
#include "game/core/item_mover.h"
#include "game/shell/scene_flow.h"
#include "game/shell/super_market_canvas_controller.h"

namespace sprout::game {
namespace {

// FNV-1a: a fingerprint that stays the same from one build of the game to the next.
std::string fingerprintOf(const std::string& text) {
    uint64_t hash = 14695981039346656037ULL;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return digits;
}

// Objects whose fresh values are read in one frame: some 1.5 ms.
constexpr size_t kFreshObjectsPerFrame = 160;

}  // namespace

WorldMemory::WorldMemory(World& world, WorldMemoryOptions options) : world_(world), options_(options) {
    addGameKeptParts(parts_);
    SettingsStore* store = settingsOf(world_);
    SPROUT_ASSERT(store != nullptr, "the world memory needs the settings store");
    if (store != nullptr) {
        // A damaged file is moved aside by the game's own store now, before the writing thread opens the
        // file: otherwise each connection would move aside what the other one had just made.
        if (store->isDamaged()) store->deleteText(std::string(kKeptScenePrefix) + "none");
        if (!options_.fresh) {
            const std::string prefix = kKeptScenePrefix;
            for (const std::string& key : store->textKeys(prefix)) {
                if (std::optional<std::string> text = store->getText(key))
                    kept_[key.substr(prefix.size())] = *text;
            }
        }
        writer_ = std::make_unique<SettingsWriter>(store->path());
    }
    if (SceneManager* scenes = sceneManagerOf(world_)) {
        scenes->setLifeHooks({[this](const std::string& name) { sceneReleased(name); },
                              [this](const std::string& name) { sceneStarted(name); },
                              [this](const std::string& name, bool ends) { sceneLeaving(name, ends); }});
    }
    world_.setService<WorldMemory>(this);
}

WorldMemory::~WorldMemory() {
    // Quitting: the place is kept and written before the game goes.
    try {
        keepCurrentScene(true);
        writer_.reset();
    } catch (...) {
        log::error("The town could not be kept as the game closed");
    }
    if (SceneManager* scenes = sceneManagerOf(world_)) scenes->setLifeHooks({});
    world_.setService<WorldMemory>(nullptr);
}

void WorldMemory::sceneReleased(const std::string& sceneName) {
    current_.reset();
    current_name_.clear();
    current_started_ = false;
    if (world_.findObjectOfType<super_market_canvas_controller>(true) == nullptr) return;
    current_ = std::make_unique<SceneMemory>(parts_);
    current_->learnObjects(world_);
    current_name_ = sceneName;
    current_fingerprint_ = sceneFingerprint(sceneName);
}

void WorldMemory::sceneStarted(const std::string& sceneName) {
    if (!current_ || sceneName != current_name_) return;
    current_->beginFreshValues(world_);
    SceneManager* scenes = sceneManagerOf(world_);
    if (scenes == nullptr) {
        while (!current_->learnSomeFreshValues(kFreshObjectsPerFrame)) {
        }
        takeUpKept(sceneName);
        return;
    }
    // Reading a shop's fresh values takes some 5 ms: a share a frame while the place stands still, so
    // that they are the values of one moment and no frame pays for them all.
    scenes->addStartingWork(
        [this, alive = std::weak_ptr<const bool>(alive_), learning = current_.get(), sceneName] {
            if (alive.expired() || current_.get() != learning) return true;
            if (!current_->learnSomeFreshValues(kFreshObjectsPerFrame)) return false;
            takeUpKept(sceneName);
            return true;
        });
}

void WorldMemory::takeUpKept(const std::string& sceneName) {
    current_started_ = true;
    const auto kept = kept_.find(sceneName);
    if (kept == kept_.end()) return;

    const std::string source = "kept state of " + sceneName;
    // A kept state is outside input: whatever it holds, the place opens and play goes on.
    try {
        restoreKept(sceneName, source, kept->second);
    } catch (const std::exception& error) {
        log::error("The " + source + " could not be taken up whole (" + error.what() + "); " + sceneName +
                   " opens with what was restored");
    }
}

void WorldMemory::restoreKept(const std::string& sceneName, const std::string& source,
                              const std::string& text) {
    const nlohmann::json state = nlohmann::json::parse(text, nullptr, false);
    if (!state.is_object()) {
        log::warning("The " + source + " cannot be read (not JSON); " + sceneName +
                     " opens as its file says");
        return;
    }
    const nlohmann::json format = state.value("format", nlohmann::json());
    if (!format.is_number_integer() || format.get<int>() != kKeptStateFormat) {
        log::warning("The " + source + " has format " + format.dump() + ", not " +
                     std::to_string(kKeptStateFormat) + "; " + sceneName + " opens as its file says");
        return;
    }
    const RestoreReport report = current_->restore(world_, state, source);
    const nlohmann::json file = state.value("file", nlohmann::json());
    const bool sameFile = file.is_string() && file.get<std::string>() == current_fingerprint_;
    if (sameFile && report.unmatched == 0 && report.failed == 0) {
        log::info("Restored " + sceneName + " as it was left (" + std::to_string(report.restored) +
                  " values)");
    } else {
        log::info("Restored " + sceneName + (sameFile ? "" : " from a kept state of another scene file") +
                  ": " + std::to_string(report.restored) + " values back, " +
                  std::to_string(report.unmatched) + " as the file now says, " +
                  std::to_string(report.failed) + " not taken up");
    }
}

void WorldMemory::sceneLeaving(const std::string& sceneName, bool ends) {
    if (sceneName == current_name_) keepCurrentScene(ends);
}

void WorldMemory::settleCarriedThings() {
    // What the finger holds as the place ends is let go there, as a lifted finger would; what is still
    // gliding onto a place gets there.
    if (GameObject* held = ItemMover::selectedItem.get()) {
        ItemMover::selectedItem = nullptr;
        if (auto* thing = held->getComponent<Interactable>()) thing->InteractedWith();
    }
    TweenRunner& tweens = tweensOf(world_);
    for (Interactable* thing : world_.findObjectsOfType<Interactable>(true))
        tweens.killTweensOf(thing->gameObject(), true);
}

void WorldMemory::keepCurrentScene(bool ending) {
    if (!current_ || !current_started_) return;
    try {
        keep(ending);
    } catch (const std::exception& error) {
        log::error(current_name_ + " could not be kept (" + error.what() + "); its last kept state stays");
    }
}

void WorldMemory::keep(bool ending) {
    if (ending) settleCarriedThings();
    nlohmann::json state = current_->capture(world_);
    state["format"] = kKeptStateFormat;
    state["scene"] = current_name_;
    state["file"] = current_fingerprint_;
    // A name or text that is not UTF-8 is kept with the replacement character rather than lost.
    std::string text = state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (writer_ && !options_.fresh) {
        SettingsBatch batch;
        batch.setText(kKeptScenePrefix + current_name_, text);
        writer_->post(batch);
    }
    kept_[current_name_] = std::move(text);
}

void WorldMemory::flush() {
    if (writer_) writer_->flush();
}

void WorldMemory::forgetPlace(const std::string& sceneName) {
    kept_.erase(sceneName);
    if (writer_) {
        SettingsBatch batch;
        batch.deleteText(kKeptScenePrefix + sceneName);
        writer_->post(batch);
    }
    log::info("The parent starts " + sceneName + " fresh");
    if (sceneName == current_name_) reopenFresh();
}

void WorldMemory::forgetTown() {
    SettingsBatch batch;
    for (const auto& [name, text] : kept_) batch.deleteText(kKeptScenePrefix + name);
    if (const SettingsStore* store = settingsOf(world_)) {
        for (const std::string& key : store->textKeys(kKeptScenePrefix)) batch.deleteText(key);
    }
    kept_.clear();
    if (writer_) writer_->post(batch);
    log::info("The parent starts the whole town fresh");
    if (!current_name_.empty()) reopenFresh();
}

std::optional<nlohmann::json> WorldMemory::keptState(const std::string& sceneName) const {
    const auto kept = kept_.find(sceneName);
    if (kept == kept_.end()) return std::nullopt;
    nlohmann::json state = nlohmann::json::parse(kept->second, nullptr, false);
    if (state.is_discarded()) return std::nullopt;
    return state;
}

std::string WorldMemory::sceneFingerprint(const std::string& sceneName) const {
    const SceneLoader* loader = sceneLoaderOf(world_);
    if (loader == nullptr) return {};
    const auto file = loader->catalog().fileOf("scene", sceneName);
    std::string text;
    std::string error;
    if (!file || !readTextFile(*file, text, error)) return {};
    return fingerprintOf(text);
}

void WorldMemory::reopenFresh() {
    // Not kept again as it goes: it opens from its file.
    const std::string name = current_name_;
    current_.reset();
    current_name_.clear();
    current_started_ = false;
    releaseInputHolds(world_);
    if (SceneManager* scenes = sceneManagerOf(world_)) scenes->loadScene(name);
}

WorldMemory* worldMemoryOf(World& world) {
    return world.findService<WorldMemory>();
}

}  // namespace sprout::game
