// The town remembers: each play scene is kept as it ends (a door, the lift, the map, the back key, the
// home button, quitting, the app leaving the foreground) and put back as it was left when it opens again.
//
// Kept states live in the settings store as texts "kept_scene.<scene>", each written whole in one
// transaction on the store's writing thread. Every kept state carries its format and a fingerprint of
// the scene file it was taken from; after either changes, what still matches comes back (one log line
// says how much did not). A play scene is one that has the pause panel. With `fresh`, the run starts
// from the scene files and keeps its places only in memory: what is stored stays untouched.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/core.h"
#include "engine/settings/settings.h"
#include "game/world_state/kept_parts.h"
#include "game/world_state/scene_memory.h"

namespace sprout::game {

inline constexpr const char* kKeptScenePrefix = "kept_scene.";
inline constexpr int kKeptStateFormat = 1;

struct WorldMemoryOptions {
    bool fresh = false;  // ignore what is stored for this run, and store nothing
};

class WorldMemory {
  public:
    // Hooks itself to the world's scene changes and becomes the world's service; the world must have its
    // scene manager, loader and settings store.
    WorldMemory(World& world, WorldMemoryOptions options);
    WorldMemory(const WorldMemory&) = delete;
    WorldMemory& operator=(const WorldMemory&) = delete;
    // Quitting: keeps the scene on screen and waits until every write is in the file.
    ~WorldMemory();

    // Keeps the scene on screen now, when it is a play scene. As the place ends (`ending`), what the finger
    // holds goes back to its start and what glides onto a place gets there first; otherwise nothing moves.
    void keepCurrentScene(bool ending = false);
    // Waits until what has been kept is in the file.
    void flush();

    // For the parent: one place, or every place, starts again as its file says. The scene on screen, when
    // it is one of them, opens again fresh.
    void forgetPlace(const std::string& sceneName);
    void forgetTown();

    // The kept state of a place as last taken (from this run or the store), if any.
    std::optional<nlohmann::json> keptState(const std::string& sceneName) const;
    // The scene on screen when it is kept, else empty.
    const std::string& currentPlace() const { return current_name_; }

  private:
    void sceneReleased(const std::string& sceneName);
    void sceneStarted(const std::string& sceneName);
    // Once the fresh values are known: puts back what was kept of the place.
    void takeUpKept(const std::string& sceneName);
    void restoreKept(const std::string& sceneName, const std::string& source, const std::string& text);
    void keep(bool ending);
    void sceneLeaving(const std::string& sceneName, bool ends);
    void settleCarriedThings();
    std::string sceneFingerprint(const std::string& sceneName) const;
    void reopenFresh();

    World& world_;
    WorldMemoryOptions options_;
    KeptParts parts_;
    std::unique_ptr<SceneMemory> current_;
    std::string current_name_;
    std::string current_fingerprint_;
    bool current_started_ = false;             // its fresh values are known, so it can be kept
    std::map<std::string, std::string> kept_;  // scene -> kept text, as last taken
    std::unique_ptr<SettingsWriter> writer_;
    // Work left with the scene manager checks this is still here.
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

WorldMemory* worldMemoryOf(World& world);

}  // namespace sprout::game
