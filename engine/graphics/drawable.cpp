// Sorting layers and the world-to-pixel projection of a draw.
#include "engine/graphics/drawable.h"

#include <string>

#include "engine/graphics/camera.h"
#include "engine/log/log.h"

namespace sprout {

// Maps layer names to sort indices and world points to render-target pixels for drawing. Only the
// latest unknown name is remembered, so repeating it stays silent.
int sortingLayerIndex(std::string_view name) {
    if (name == "Default") return 0;
    if (name == "Character_Layer") return 1;
    if (name == "Drag_Layer") return 2;
    static std::string last_warned;
    if (last_warned != name) {
        last_warned = std::string(name);
        log::warning("Unknown sorting layer \"" + last_warned + "\"; drawn as \"Default\"");
    }
    return 0;
}

float DrawContext::pixelsPerUnit() const {
    // Height 1080 with size 5 gives 108 pixels per unit.
    return static_cast<float>(screen.height) / (2.0F * camera.orthographicSize);
}

Vec2 DrawContext::toPixels(Vec3 world) const {
    const Vec3 screen_point = camera.worldToScreenPoint(world);
    // Camera y runs up from the bottom, so it is flipped: 1080 becomes 0.
    return {screen_point.x, static_cast<float>(screen.height) - screen_point.y};
}

}  // namespace sprout
