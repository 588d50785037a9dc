// What the loading scene readies for the scene after it: every sprite and sound its file and the
// templates it copies name, a few each frame while the bar fills, so the scene draws its first frame
// without stopping to rasterise or render.
#pragma once

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace sprout {
class Engine;
}

namespace sprout::game {

class ScenePreparation {
  public:
    // Reads the scene (and its templates) now; a file that cannot be read prepares nothing (the scene
    // loader reports it when the scene opens).
    ScenePreparation(Engine& engine, const std::string& sceneName);

    // Readies the next share of the work so that the rest is done in `framesLeft` frames (at least one).
    void prepareSome(int framesLeft);
    bool finished() const { return next_ >= work_.size(); }
    size_t size() const { return work_.size(); }

  private:
    struct Item {
        bool is_sprite = true;
        std::string name;
        float scale = 1.0F;  // of the object that shows it, through its parents
    };
    void readFile(const std::string& kind, const std::string& name, float scale);
    void collect(const nlohmann::json& json, float scale);

    Engine& engine_;
    std::vector<Item> work_;
    std::set<std::string> seen_names_;
    std::set<std::string> read_templates_;
    size_t next_ = 0;
};

}  // namespace sprout::game
