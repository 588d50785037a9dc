// Collecting a scene's sprite and sound names from its file, and readying them a share per frame.
#include "game/shell/scene_preparation.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/app/engine.h"

namespace sprout::game {

ScenePreparation::ScenePreparation(Engine& engine, const std::string& sceneName) : engine_(engine) {
    readFile("scene", sceneName);
}

void ScenePreparation::readFile(const std::string& kind, const std::string& name) {
    const auto file = engine_.assets().fileOf(kind, name);
    if (!file) return;
    std::ifstream in(*file);
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded()) return;
    collect(json);
}

void ScenePreparation::collect(const nlohmann::json& json) {
    if (json.is_object()) {
        for (const auto& [key, value] : json.items()) {
            if (key == "template" && value.is_string()) {
                const std::string name = value.get<std::string>();
                if (read_templates_.insert(name).second) readFile("template", name);
                continue;
            }
            collect(value);
        }
    } else if (json.is_array()) {
        for (const auto& value : json) collect(value);
    } else if (json.is_string()) {
        const std::string text = json.get<std::string>();
        if (text.empty() || !seen_names_.insert(text).second) return;
        // Any string of the scene that names a sprite or a clip is one to ready.
        if (engine_.assets().exists("sprite", text)) {
            work_.push_back({true, text});
        } else if (engine_.assets().exists("clip", text)) {
            work_.push_back({false, text});
        }
    }
}

void ScenePreparation::prepareSome(int framesLeft) {
    if (finished()) return;
    const size_t left = work_.size() - next_;
    const size_t frames = framesLeft < 1 ? 1 : static_cast<size_t>(framesLeft);
    const size_t share = (left + frames - 1) / frames;
    for (size_t i = 0; i < share && next_ < work_.size(); ++i, ++next_) {
        const Item& item = work_[next_];
        if (item.is_sprite) {
            engine_.prepareSprite(item.name);
        } else {
            engine_.prepareClip(item.name);
        }
    }
}

}  // namespace sprout::game
