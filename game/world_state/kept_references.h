// References in kept values: {"kept": key} names an object of the place by its key, {"path": path} one
// outside it, so that a kept state still points at the right things on the next visit.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/core.h"

namespace sprout::game::kept {

// Writes references by key where `keyOf` gives one, else by path.
class KeptWriter final : public WriteContext {
  public:
    explicit KeptWriter(std::function<const std::string*(const GameObject&)> keyOf)
        : key_of_(std::move(keyOf)) {}

    nlohmann::json referenceTo(const GameObject* target) const override;

  private:
    std::function<const std::string*(const GameObject&)> key_of_;
};

// Resolves kept references while values are put back.
class KeptReader final : public LoadContext {
  public:
    KeptReader(World& world, std::function<GameObject*(const std::string&)> byKey)
        : world_(world), by_key_(std::move(byKey)) {}

    bool resolveObject(const nlohmann::json& reference, ObjectRef& out, std::string& error) override;
    bool checkAsset(std::string_view kind, const std::string& name, std::string& error) override;
    World& world() override { return world_; }

  private:
    World& world_;
    std::function<GameObject*(const std::string&)> by_key_;
};

// Kept references of an added object's scene data become live ids, which the loader resolves (none where
// the object is gone).
void bindKeptReferences(nlohmann::json& value, const World& world,
                        const std::function<GameObject*(const std::string&)>& byKey);

}  // namespace sprout::game::kept
