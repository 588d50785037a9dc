// Reading a scene's files ahead, on a worker thread or in place.
#include "engine/scene/scene_prefetch.h"

#include <set>
#include <vector>

#include "engine/core/json_text.h"
#include "engine/scene/scene_loader.h"

namespace sprout {
namespace {

// Calls `visit` with every string inside the given values, depth first.
void visitStrings(std::vector<const nlohmann::json*> stack,
                  const std::function<void(const std::string&)>& visit) {
    while (!stack.empty()) {
        const nlohmann::json& value = *stack.back();
        stack.pop_back();
        if (value.is_object() || value.is_array()) {
            for (const auto& inner : value) stack.push_back(&inner);
        } else if (value.is_string()) {
            visit(value.get_ref<const std::string&>());
        }
    }
}

class FileReader {
  public:
    FileReader(const AssetCatalog& catalog, ParsedScene& parsed) : catalog_(catalog), parsed_(parsed) {}

    // Every template named by an object entry, and every string that names one (a component that
    // copies a template while playing), is read once.
    void collect(const nlohmann::json& json) {
        visitStrings({&json}, [this](const std::string& text) {
            // Paths of objects and most names are no template; a name is one when its file is there.
            if (!text.empty() && !tried_.contains(text)) {
                tried_.insert(text);
                readTemplate(text);
            }
        });
    }

  private:
    void readTemplate(const std::string& name) {
        const auto file = catalog_.fileOf("template", name);
        if (!file) return;
        std::string text;
        std::string error;
        nlohmann::json json;
        if (!readTextFile(*file, text, error) || !parseJson(text, file->string(), json, error) ||
            !json.is_object())
            return;
        auto shared = std::make_shared<const nlohmann::json>(std::move(json));
        parsed_.templates.emplace(name, shared);
        collect(*shared);
    }

    const AssetCatalog& catalog_;
    ParsedScene& parsed_;
    std::set<std::string> tried_;
};

}  // namespace

std::shared_ptr<ParsedScene> readSceneFiles(const AssetCatalog& catalog, const std::string& sceneName) {
    auto parsed = std::make_shared<ParsedScene>();
    parsed->name = sceneName;
    const auto file = catalog.fileOf("scene", sceneName);
    if (!file) return parsed;
    parsed->file = *file;
    std::string text;
    std::string error;
    nlohmann::json scene;
    if (!readTextFile(*file, text, error) || !parseJson(text, file->string(), scene, error)) return parsed;
    parsed->scene = std::move(scene);
    FileReader(catalog, *parsed).collect(parsed->scene);
    return parsed;
}

void forEachString(const ParsedScene& parsed, const std::function<void(const std::string&)>& visit) {
    std::vector<const nlohmann::json*> values{&parsed.scene};
    for (const auto& [name, json] : parsed.templates) values.push_back(json.get());
    visitStrings(std::move(values), visit);
}

ScenePrefetch::ScenePrefetch(const AssetCatalog& catalog, std::string sceneName, bool onWorkerThread,
                             std::vector<AheadReader> readers, FollowUp alsoOnWorker)
    : scene_name_(std::move(sceneName)) {
    auto work = [&catalog, name = scene_name_, readers = std::move(readers),
                 follow = std::move(alsoOnWorker)] {
        std::shared_ptr<ParsedScene> parsed;
        try {
            parsed = readSceneFiles(catalog, name);
            if (!parsed->scene.is_null()) {
                for (const AheadReader& reader : readers) {
                    if (std::function<void()> handover = reader(*parsed))
                        parsed->handovers.push_back(std::move(handover));
                }
            }
        } catch (const std::exception&) {
            // Nothing read ahead (the memory ran short, say): the scene change reads the file itself.
            parsed = std::make_shared<ParsedScene>();
            parsed->name = name;
        }
        if (follow) follow(*parsed);
        return parsed;
    };
    pending_ = std::async(onWorkerThread ? std::launch::async : std::launch::deferred, std::move(work));
    // Without threads the work is done now, in the frame that asks for it.
    if (!onWorkerThread) result();
}

ScenePrefetch::~ScenePrefetch() {
    if (pending_.valid()) pending_.wait();
}

bool ScenePrefetch::ready() const {
    return result_ != nullptr ||
           (pending_.valid() && pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
}

std::shared_ptr<const ParsedScene> ScenePrefetch::result() {
    if (!result_ && pending_.valid()) result_ = pending_.get();
    return result_;
}

}  // namespace sprout
