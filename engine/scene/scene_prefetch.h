// Reading a scene ahead: its file and every template it copies, read and parsed away from the frame
// (on a worker thread where the platform has threads), so that the scene change that builds it later
// parses nothing. A loading screen asks for this while its bar fills.
#pragma once

#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/asset_catalog.h"

namespace sprout {

// A scene's files as parsed JSON. A file that cannot be read or parsed leaves `scene` null (or the
// template out); the scene loader then reads it again when the scene opens and reports it there.
struct ParsedScene {
    std::string name;
    std::filesystem::path file;
    nlohmann::json scene;
    // Every template the scene copies, directly or through other templates, by template name.
    std::map<std::string, std::shared_ptr<const nlohmann::json>> templates;
    // What readers of other areas made of the files on the worker (animation controllers, ...), to be
    // run on the main thread before the scene is built.
    std::vector<std::function<void()>> handovers;
};

// Calls `visit` with every string in the scene and its templates.
void forEachString(const ParsedScene& parsed, const std::function<void(const std::string&)>& visit);

// Reads on the worker what a parsed scene names for another area, and returns what hands it over on
// the main thread (or nothing). It must touch nothing the frame touches.
using AheadReader = std::function<std::function<void()>(const ParsedScene&)>;

// Reads and parses a scene and its templates on the calling thread. Reads only files and the
// catalog's folders, so a worker thread may run it.
std::shared_ptr<ParsedScene> readSceneFiles(const AssetCatalog& catalog, const std::string& sceneName);

// One scene read ahead. `alsoOnWorker` runs after the parse on the same thread, for whoever asked to
// look through the parsed files there too (it must touch nothing the frame touches).
class ScenePrefetch {
  public:
    using FollowUp = std::function<void(const ParsedScene&)>;
    ScenePrefetch(const AssetCatalog& catalog, std::string sceneName, bool onWorkerThread,
                  std::vector<AheadReader> readers = {}, FollowUp alsoOnWorker = {});
    ScenePrefetch(const ScenePrefetch&) = delete;
    ScenePrefetch& operator=(const ScenePrefetch&) = delete;
    // Waits for the worker: it reads only files, so this is short.
    ~ScenePrefetch();

    const std::string& sceneName() const { return scene_name_; }
    bool ready() const;
    // The parsed files, waiting for the worker if it has not finished.
    std::shared_ptr<const ParsedScene> result();

  private:
    std::string scene_name_;
    std::future<std::shared_ptr<ParsedScene>> pending_;
    std::shared_ptr<const ParsedScene> result_;
};

}  // namespace sprout
