// Collecting a scene's sprite and sound names from its file, and readying them a share per frame.
#include "game/shell/scene_preparation.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/app/engine.h"

namespace sprout::game {

ScenePreparation::ScenePreparation(Engine& engine, const std::string& sceneName) : engine_(engine) {
    readFile("scene", sceneName, 1.0F);
}

void ScenePreparation::readFile(const std::string& kind, const std::string& name, float scale) {
    const auto file = engine_.assets().fileOf(kind, name);
    if (!file) return;
    std::ifstream in(*file);
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded()) return;
    collect(json, scale);
}

namespace {
// The larger of an object's own x and y scale as scene data gives it, or 1.
float scaleOf(const nlohmann::json& object) {
    const auto found = object.find("scale");
    if (found == object.end()) return 1.0F;
    if (found->is_number()) return std::fabs(found->get<float>());
    if (found->is_array() && found->size() >= 2 && (*found)[0].is_number() && (*found)[1].is_number())
        return std::max(std::fabs((*found)[0].get<float>()), std::fabs((*found)[1].get<float>()));
    return 1.0F;
}
}  // namespace

void ScenePreparation::collect(const nlohmann::json& json, float scale) {
    if (json.is_object()) {
        const float own =
            json.contains("components") || json.contains("children") ? scale * scaleOf(json) : scale;
        for (const auto& [key, value] : json.items()) {
            if (key == "template" && value.is_string()) {
                // A template copied at another scale is readied at that one too.
                const std::string name = value.get<std::string>() + "@" + std::to_string(own);
                if (read_templates_.insert(name).second) readFile("template", value.get<std::string>(), own);
                continue;
            }
            collect(value, own);
        }
    } else if (json.is_array()) {
        for (const auto& value : json) collect(value, scale);
    } else if (json.is_string()) {
        const std::string text = json.get<std::string>();
        if (text.empty() || !seen_names_.insert(text + "@" + std::to_string(scale)).second) return;
        // Any string of the scene that names a sprite or a clip is one to ready.
        if (engine_.assets().exists("sprite", text)) {
            work_.push_back({true, text, scale});
        } else if (engine_.assets().exists("clip", text)) {
            work_.push_back({false, text, scale});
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
            engine_.prepareSprite(item.name, item.scale);
        } else {
            engine_.prepareClip(item.name);
        }
    }
}

}  // namespace sprout::game
