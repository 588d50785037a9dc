// A place as its file makes it and as the child left it: every object of the scene gets a key (its path
// among its siblings), the fresh values of the scene are learnt once it has started, and the kept state is
// what differs from them: changed values (each with the fresh value it replaced), objects gone, and objects
// that came into the scene (made by a generator, a vending machine or the printer, or brought by the lift).
//
// Restoring puts a changed value back only while the fresh value is still the one it replaced, so that
// after the scene file changes what still matches comes back and the rest stays as the file says.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/core.h"
#include "game/world_state/kept_parts.h"

namespace sprout::game {

struct RestoreReport {
    int restored = 0;   // values put back
    int unmatched = 0;  // values left as the file says: the scene changed under them
    int gone = 0;       // objects of the file taken out
    int added = 0;      // objects made again
    int failed = 0;     // values or objects the game could not take up (named in the log)
};

class SceneMemory {
  public:
    explicit SceneMemory(const KeptParts& parts) : parts_(parts) {}

    // Right after the scene's trees are released: keys every object of the file.
    void learnObjects(const World& world);
    // After the scene's first starts: the values that kept changes are measured against.
    void learnFreshValues(const World& world);
    // The same a share at a time, for a scene that stands still meanwhile: begin keys what the starts
    // made; each call after reads the values of up to `objects` more objects, true once all are read.
    void beginFreshValues(const World& world);
    bool learnSomeFreshValues(size_t objects);

    // What differs from the fresh scene now.
    nlohmann::json capture(const World& world) const;
    // Puts a kept state back (after learnFreshValues); nothing moves, and nothing the scene's first steps
    // started keeps sounding.
    RestoreReport restore(World& world, const nlohmann::json& kept, const std::string& sourceName);

  private:
    struct Known;
    static const nlohmann::json& freshByName(const Known& known);

    struct Known {
        std::string key;
        ObjectRef object;
        // The fresh values in capture order, with the components they were read from.
        std::vector<std::string> freshNames;
        std::vector<nlohmann::json> freshValues;
        // The same by name (value name -> value), made when first asked for: most visits never need it,
        // and copying every value as the scene starts would cost its first frame.
        mutable std::optional<nlohmann::json> fresh;
        std::vector<const Component*> components;
    };

    const KeptParts& parts_;
    std::vector<Known> known_;
    std::unordered_map<uint64_t, size_t> index_;  // object id -> position in known_
    std::unordered_set<uint64_t> arrivals_;       // ids of what was outside every scene at release
    size_t next_fresh_ = 0;                       // the next of known_ whose fresh values are to be read
};

}  // namespace sprout::game
