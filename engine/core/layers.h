// Physics layers by name: "Default" is layer 0; scene data names the others and they are added on first use.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sprout {

constexpr uint32_t kAllLayers = 0xFFFFFFFFU;

// A set of physics layers, as queries filter by; in scene data a list of layer names.
struct LayerMask {
    uint32_t bits = kAllLayers;

    bool contains(int layer) const {
        return layer >= 0 && layer < 32 && (bits & (1U << static_cast<uint32_t>(layer))) != 0;
    }
    bool operator==(const LayerMask&) const = default;
};

class LayerTable {
  public:
    LayerTable() { names_.emplace_back("Default"); }

    // Index of the named layer, adding it when new; -1 when all 32 layers are taken.
    int indexOf(std::string_view name);
    // Index of the named layer, or -1 when no such layer exists.
    int find(std::string_view name) const;
    const std::string& nameOf(int index) const;
    // Mask with the bits of the named layers (unknown names are added).
    uint32_t mask(std::initializer_list<std::string_view> names);

  private:
    std::vector<std::string> names_;
};

}  // namespace sprout
