// State of a component that its fields do not show (a locker's side, a shared counter, an animator's
// state): how it is read when a place is kept and given back when the place opens again.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace sprout {
class Component;
}

namespace sprout::game {

struct KeptPart {
    std::function<nlohmann::json(const Component&)> capture;
    // Given back without the sound or motion of the change that first made it.
    std::function<void(Component&, const nlohmann::json&)> restore;
};

class KeptParts {
  public:
    // One part per registered type name; a later one replaces an earlier one.
    void add(std::string typeName, KeptPart part) { parts_[std::move(typeName)] = std::move(part); }
    const KeptPart* find(std::string_view typeName) const {
        const auto it = parts_.find(typeName);
        return it == parts_.end() ? nullptr : &it->second;
    }

  private:
    std::map<std::string, KeptPart, std::less<>> parts_;
};

// The parts of the game's own components and of the engine's animator.
void addGameKeptParts(KeptParts& parts);

}  // namespace sprout::game
