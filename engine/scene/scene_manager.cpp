// The build list and scene replacement.
#include "engine/scene/scene_manager.h"

#include <algorithm>

#include "engine/log/log.h"

namespace sprout {

// Replaces the current scene in two steps: loadScene only records a request, and applyPendingLoad
// later carries it out through loadNow. The new tree is built held back while the old scene still
// stands, so a failed build leaves the old scene in the world. Only after a successful build is
// the old scene unloaded and the new one released. Hooks are told about leaving, release and
// start, and runStartingWork calls queued work again until each share reports that it is done.
SceneManager::SceneManager(SceneLoader& loader, const AssetCatalog& catalog)
    : loader_(loader), catalog_(catalog) {}

bool SceneManager::loadBuildList(std::string& error) {
    const std::filesystem::path file = catalog_.root() / "scenes" / "build.json";
    std::string text;
    if (!readTextFile(file, text, error)) return false;
    nlohmann::json list;
    if (!parseJson(text, file.string(), list, error)) return false;
    if (!list.is_object() || !list.contains("scenes") || !list["scenes"].is_array()) {
        error = file.string() + ": expected {\"scenes\": [names]}";
        return false;
    }
    std::vector<std::string> names;
    for (size_t i = 0; i < list["scenes"].size(); ++i) {
        const auto& name = list["scenes"][i];
        if (!name.is_string()) {
            error = file.string() + ": scenes[" + std::to_string(i) + "]: expected a scene name";
            return false;
        }
        if (!catalog_.exists("scene", name.get<std::string>())) {
            error = file.string() + ": scenes[" + std::to_string(i) + "]: no scene file named \"" +
                    name.get<std::string>() + "\"";
            return false;
        }
        names.push_back(name.get<std::string>());
    }
    // Replaced only once every entry has passed, so a faulty file leaves the former list
    // untouched.
    build_list_ = std::move(names);
    return true;
}

int SceneManager::indexOf(const std::string& sceneName) const {
    const auto it = std::find(build_list_.begin(), build_list_.end(), sceneName);
    // A name listed twice gives its first index.
    return it == build_list_.end() ? -1 : static_cast<int>(it - build_list_.begin());
}

void SceneManager::loadScene(int buildIndex) {
    // With three scenes, 0 to 2 are accepted; -1 and 3 are logged, and a request already pending
    // stays as it is.
    if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= build_list_.size()) {
        log::error("No scene with build index " + std::to_string(buildIndex));
        return;
    }
    loadScene(build_list_[static_cast<size_t>(buildIndex)]);
}

void SceneManager::loadScene(const std::string& sceneName) {
    // Overwrites a request not yet applied, so the last call before applyPendingLoad wins.
    pending_ = Request{sceneName, std::make_shared<SceneLoadProgress>()};
}

std::shared_ptr<const SceneLoadProgress> SceneManager::loadSceneAsync(const std::string& sceneName) {
    loadScene(sceneName);
    return pending_->progress;
}

bool SceneManager::applyPendingLoad() {
    if (!pending_) return false;
    const Request request = std::move(*pending_);
    // Cleared before loading, so a request made by a hook during the load is kept for the next
    // call instead of being wiped.
    pending_.reset();
    const bool loaded = loadNow(request.name);
    request.progress->progress = 1.0F;
    // Set after a failed load too: it means finished, not succeeded. Only the return value tells
    // the two apart.
    request.progress->isDone = true;
    return loaded;
}

ScenePrefetch& SceneManager::prepare(const std::string& sceneName, ScenePrefetch::FollowUp alsoOnWorker) {
    // Destroys the earlier prefetch first; assigning alone would construct the new one while the
    // old one was still alive.
    prefetch_.reset();
    prefetch_ = std::make_unique<ScenePrefetch>(catalog_, sceneName, worker_threads_, ahead_readers_,
                                                std::move(alsoOnWorker));
    return *prefetch_;
}

BuildResult SceneManager::buildScene(const std::string& sceneName, const std::filesystem::path& file) {
    // Taken out of the member, so a prefetch serves at most one build and is dropped here even
    // when it was made for another scene.
    std::unique_ptr<ScenePrefetch> prefetch = std::move(prefetch_);
    if (prefetch && prefetch->sceneName() == sceneName) {
        const std::shared_ptr<const ParsedScene> parsed = prefetch->result();
        // A file that could not be read ahead is read again, and its fault reported, below.
        if (parsed && !parsed->scene.is_null() && parsed->file == file) {
            // Templates and handovers go in before the build, which may need what they provide.
            loader_.adoptTemplates(parsed->templates);
            for (const std::function<void()>& handover : parsed->handovers) handover();
            return loader_.buildSceneJson(parsed->scene, file.string());
        }
    }
    return loader_.buildSceneFile(file);
}

bool SceneManager::loadNow(const std::string& sceneName) {
    const auto file = catalog_.fileOf("scene", sceneName);
    if (!file) {
        log::error("No scene named \"" + sceneName + "\" in " + (catalog_.root() / "scenes").string());
        return false;
    }
    // Told before the new scene is built: its held-back trees must not be taken for the old scene's.
    if (hooks_.leaving && !active_name_.empty()) hooks_.leaving(active_name_, true);
    BuildResult built = buildScene(sceneName, *file);
    if (!built.ok()) {
        log::error(built.error);
        return false;
    }
    World& world = loader_.world();
    // Work still queued belongs to the scene being left and must not run on into the new one.
    starting_work_.clear();
    world.unloadScene();
    world.beginScene();
    active_name_ = sceneName;
    // Comes after unloading and beginScene, so the new objects wake only once the old scene is
    // gone and the active name is already theirs.
    loader_.release(built);
    awaiting_start_ = true;
    if (hooks_.released) hooks_.released(active_name_);
    return true;
}

void SceneManager::reportStartsRun() {
    // The flag is set by a successful load and cleared here, so the started hook is called once
    // per load however often this runs.
    if (!awaiting_start_) return;
    awaiting_start_ = false;
    if (hooks_.started) hooks_.started(active_name_);
}

bool SceneManager::runStartingWork() {
    // A share may add more work; it runs from the next frame.
    std::vector<std::function<bool()>> running = std::move(starting_work_);
    starting_work_.clear();
    std::vector<std::function<bool()>> left;
    for (std::function<bool()>& share : running) {
        if (!share()) left.push_back(std::move(share));
    }
    // Unfinished shares stay ahead of added ones: if A is unfinished and B finishes but adds C,
    // the queue becomes A, C and the result is false.
    for (std::function<bool()>& added : starting_work_) left.push_back(std::move(added));
    starting_work_ = std::move(left);
    return starting_work_.empty();
}

void SceneManager::reportLeaving() {
    // Passes false where loadNow passes true, which lets the hook tell this call from a scene
    // being replaced.
    if (hooks_.leaving && !active_name_.empty()) hooks_.leaving(active_name_, false);
}

SceneManager* sceneManagerOf(World& world) {
    return world.findService<SceneManager>();
}

}  // namespace sprout
