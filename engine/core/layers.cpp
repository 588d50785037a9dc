// Layer names and masks.
#include "engine/core/layers.h"

#include "engine/core/field_codec.h"
#include "engine/core/world.h"

namespace sprout {

// Turns layer names into bit positions: a name's place in names_ is its layer index, so names are
// only appended here and an index once handed out keeps its meaning. find leaves the table as it
// is, while indexOf, and through it mask and readLayerMask, adds a name it does not know.
int LayerTable::find(std::string_view name) const {
    for (size_t i = 0; i < names_.size(); ++i) {
        if (names_[i] == name) return static_cast<int>(i);
    }
    return -1;
}

int LayerTable::indexOf(std::string_view name) {
    const int found = find(name);
    if (found >= 0) return found;
    if (names_.size() >= 32) return -1;
    names_.emplace_back(name);
    return static_cast<int>(names_.size() - 1);
}

const std::string& LayerTable::nameOf(int index) const {
    static const std::string unknown;
    return index >= 0 && static_cast<size_t>(index) < names_.size() ? names_[static_cast<size_t>(index)]
                                                                    : unknown;
}

uint32_t LayerTable::mask(std::initializer_list<std::string_view> names) {
    uint32_t bits = 0;
    for (const auto name : names) {
        const int index = indexOf(name);
        // A name that finds no room adds no bit; index 3 adds 1 << 3 = 8.
        if (index >= 0) bits |= 1U << static_cast<uint32_t>(index);
    }
    return bits;
}

bool readLayerMask(const nlohmann::json& value, LayerMask& out, LoadContext& context, std::string& error) {
    if (value.is_number_unsigned() || value.is_number_integer()) {
        // A number is taken as the raw bits, so -1 becomes 0xFFFFFFFF, every layer.
        out.bits = static_cast<uint32_t>(value.get<int64_t>());
        return true;
    }
    if (!value.is_array())
        return error = "expected a list of layer names, found " + detail::describe(value), false;
    uint32_t bits = 0;
    for (const auto& name : value) {
        if (!name.is_string()) return error = "expected layer names, found " + detail::describe(name), false;
        const int index = context.world().layers().indexOf(name.get<std::string>());
        if (index < 0) return error = "too many physics layers", false;
        bits |= 1U << static_cast<uint32_t>(index);
    }
    // Written only on success, so a failed read leaves the caller's mask as it was; an empty list
    // gives 0, no layer.
    out.bits = bits;
    return true;
}

}  // namespace sprout
