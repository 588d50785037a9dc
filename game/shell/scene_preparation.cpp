// Collecting a scene's sprite and sound names from its parsed files, and readying them a share per frame.
#include "game/shell/scene_preparation.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/app/engine.h"
#include "engine/log/log.h"

namespace sprout::game {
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

// Walks the parsed files on the worker thread; asks only the asset folders whether a sprite exists.
class Collector {
  public:
    Collector(const AssetCatalog& catalog, const ParsedScene& parsed, ScenePreparation::Found& found)
        : catalog_(catalog), parsed_(parsed), found_(found) {}

    void collect(const nlohmann::json& json, float scale) {
        if (json.is_object()) {
            const float own =
                json.contains("components") || json.contains("children") ? scale * scaleOf(json) : scale;
            for (const auto& [key, value] : json.items()) {
                if (key == "template" && value.is_string()) {
                    // A template copied at another scale is readied at that one too.
                    const std::string& name = value.get_ref<const std::string&>();
                    const auto parsed = parsed_.templates.find(name);
                    if (parsed != parsed_.templates.end() && read_templates_.emplace(name, own).second)
                        collect(*parsed->second, own);
                    continue;
                }
                collect(value, own);
            }
        } else if (json.is_array()) {
            for (const auto& value : json) collect(value, scale);
        } else if (json.is_string()) {
            const std::string& text = json.get_ref<const std::string&>();
            if (text.empty() || !seen_.emplace(text, scale).second) return;
            // Any string of the scene that names a sprite or a clip is one to ready.
            found_.items.push_back({catalog_.exists("sprite", text), text, scale});
        }
    }

  private:
    const AssetCatalog& catalog_;
    const ParsedScene& parsed_;
    ScenePreparation::Found& found_;
    std::set<std::pair<std::string, float>> seen_;
    std::set<std::pair<std::string, float>> read_templates_;
};

}  // namespace

ScenePreparation::ScenePreparation(Engine& engine, const std::string& sceneName)
    : engine_(engine), scene_name_(sceneName), found_(std::make_shared<Found>()) {
    done_ = found_->done.get_future().share();
    const AssetCatalog& catalog = engine_.assets();
    engine_.scenes().prepare(sceneName, [found = found_, &catalog](const ParsedScene& parsed) {
        try {
            if (!parsed.scene.is_null()) Collector(catalog, parsed, *found).collect(parsed.scene, 1.0F);
        } catch (const std::exception&) {
            found->items.clear();  // nothing readied ahead; the scene still opens
        }
        found->done.set_value();
    });
}

bool ScenePreparation::takeFound(bool wait) {
    if (taken_) return true;
    if (!wait && done_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    done_.wait();
    taken_ = true;
    std::set<std::string> clips;
    for (Item& item : found_->items) {
        const bool wanted =
            item.is_sprite || (engine_.assets().exists("clip", item.name) && clips.insert(item.name).second);
        if (wanted) work_.push_back(std::move(item));
    }
    found_.reset();
    log::info("Readying " + std::to_string(work_.size()) + " sprites and sounds of " + scene_name_);
    return true;
}

bool ScenePreparation::finished() {
    return taken_ && next_ >= work_.size();
}

size_t ScenePreparation::size() {
    takeFound(true);
    return work_.size();
}

void ScenePreparation::prepareSome(int framesLeft) {
    // The last frame of the bar waits for the reading rather than open the scene unprepared.
    if (!takeFound(framesLeft <= 0)) return;
    if (finished()) return;
    const size_t left = work_.size() - next_;
    // Everything is asked for well before the bar is full: the workers draw it meanwhile and the frames
    // left turn it into textures a few at a time, so none is left for the scene's first frame.
    constexpr int kFramesKeptForUploads = 110;
    const int asking_frames = framesLeft - kFramesKeptForUploads;
    const size_t frames = asking_frames < 1 ? 1 : static_cast<size_t>(asking_frames);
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
