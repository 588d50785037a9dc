// Scene changes: the build list of scenes by index and name, and loads that replace the current
// scene after the current frame.
//
// Contract: loadScene (by index or name) and loadSceneAsync only ask; the frame loop calls
// applyPendingLoad() after the frame's destruction step. The new scene is built held back first; if
// it fails, the error is logged and the current scene stays. Otherwise every tree not marked
// persistent is destroyed and the new scene's trees are released in file order. A later request in
// the same frame replaces an earlier one.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_prefetch.h"

namespace sprout {

// Progress of an asynchronous load, readable after the scene has changed.
struct SceneLoadProgress {
    bool isDone = false;
    float progress = 0.0F;
};

// What code outside the engine learns of a scene's life, for keeping its state between visits. Each
// hook gets the scene's name; an empty hook is skipped.
struct SceneLifeHooks {
    // The new scene's trees are released (woken and enabled), before any of them starts.
    std::function<void(const std::string&)> released;
    // The new scene's first frame has run every start, before its first update.
    std::function<void(const std::string&)> started;
    // The scene is about to be replaced (`ends` true), or the app leaves the foreground (false); its objects
    // are all still there.
    std::function<void(const std::string&, bool ends)> leaving;
};

class SceneManager {
  public:
    SceneManager(SceneLoader& loader, const AssetCatalog& catalog);

    // Reads "<assets>/scenes/build.json": {"scenes": ["first", "second", ...]} (index = position).
    bool loadBuildList(std::string& error);
    void setBuildList(std::vector<std::string> sceneNames) { build_list_ = std::move(sceneNames); }
    const std::vector<std::string>& buildList() const { return build_list_; }
    // Index of a scene name in the build list, or -1.
    int indexOf(const std::string& sceneName) const;

    void loadScene(int buildIndex);
    void loadScene(const std::string& sceneName);
    std::shared_ptr<const SceneLoadProgress> loadSceneAsync(const std::string& sceneName);
    bool hasPendingLoad() const { return pending_.has_value(); }

    // Performs the pending load; returns false (with the error logged) when the scene could not load.
    bool applyPendingLoad();
    // Loads a scene at once (between frames, such as at start-up).
    bool loadNow(const std::string& sceneName);

    const std::string& activeSceneName() const { return active_name_; }

    // Reads a scene's files ahead (a loading screen asks while its bar fills): the next load of that
    // scene builds from them without parsing. `alsoOnWorker` may look through them on the same thread.
    // Any load drops what was read ahead. Returns what is being read.
    ScenePrefetch& prepare(const std::string& sceneName, ScenePrefetch::FollowUp alsoOnWorker = {});
    // Reads more of what scenes name when they are read ahead (another area's files).
    void addAheadReader(AheadReader reader) { ahead_readers_.push_back(std::move(reader)); }
    // False: reading ahead happens in the frame that asks (a platform without threads).
    void setWorkerThreads(bool workerThreads) { worker_threads_ = workerThreads; }

    void setLifeHooks(SceneLifeHooks hooks) { hooks_ = std::move(hooks); }
    // The frame loop calls this after each frame's starts; the first call after a load runs `started`.
    void reportStartsRun();
    // Work the `started` hook leaves for the frames after it (learning what a large scene holds): `share`
    // does the next part and returns true once all is done. Until every piece has, the frame loop holds
    // the new scene still and undrawn, one share a frame, so that no frame pays for all of it; the
    // screen keeps the last picture meanwhile. A load drops what is left.
    void addStartingWork(std::function<bool()> share) { starting_work_.push_back(std::move(share)); }
    // Runs the next share of each piece left; true when none is left.
    bool runStartingWork();
    bool hasStartingWork() const { return !starting_work_.empty(); }
    // The frame loop calls this when the app leaves the foreground: `leaving` runs for the scene.
    void reportLeaving();
    int activeSceneIndex() const { return indexOf(active_name_); }

  private:
    // Builds from what was read ahead when it is this scene's, else from the file.
    BuildResult buildScene(const std::string& sceneName, const std::filesystem::path& file);

    struct Request {
        std::string name;
        std::shared_ptr<SceneLoadProgress> progress;
    };

    SceneLoader& loader_;
    const AssetCatalog& catalog_;
    std::vector<std::string> build_list_;
    std::optional<Request> pending_;
    std::string active_name_;
    std::unique_ptr<ScenePrefetch> prefetch_;
    std::vector<AheadReader> ahead_readers_;
    bool worker_threads_ = true;
    SceneLifeHooks hooks_;
    bool awaiting_start_ = false;
    std::vector<std::function<bool()>> starting_work_;
};

SceneManager* sceneManagerOf(World& world);

}  // namespace sprout
