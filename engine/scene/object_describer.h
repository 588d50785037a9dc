// Live objects written back as scene data, in the form the scene loader builds: copies of objects and the
// things a game keeps both go through this one writer, so what is written is always what the loader reads.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/core.h"

namespace sprout {

// Writes one tree of live objects as the entry a scene file would hold for it. Each object of the tree gets
// the id `idPrefix` + n (n counting from 0 in a depth-first walk) and references to it are written as "#id",
// so that the tree built from the entry refers into itself. The entry holds the name, id, tag, layer,
// activity, local position, Euler rotation and scale, the components in the object's order (type, enabled
// and every registered field) and the children, in the same form.
class ObjectDescriber final : public WriteContext {
  public:
    struct Rules {
        std::string idPrefix = {};
        // Which children are part of the tree (the root always is); unset: every child.
        std::function<bool(const GameObject&)> includes = {};
        // How a reference to an object outside the tree is written; unset: by its live id, which the
        // loader resolves while the object lives.
        std::function<nlohmann::json(const GameObject&)> outside = {};
        // Told of each component left out because its type cannot be made from scene data; unset: nothing.
        std::function<void(const GameObject&)> leftOut = {};
    };

    ObjectDescriber(const GameObject& root, Rules rules);

    nlohmann::json referenceTo(const GameObject* target) const override;
    // The entry of the root and everything below it.
    nlohmann::json entry() const;

  private:
    bool includes(const GameObject& child) const;
    nlohmann::json entryOf(const GameObject& object) const;

    const GameObject& root_;
    Rules rules_;
    std::unordered_map<const GameObject*, std::string> ids_;
};

}  // namespace sprout
