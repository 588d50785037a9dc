// Sorting layers and the world-to-pixel projection of a draw.
#include "engine/graphics/drawable.h"

#include <algorithm>

#include <string>

#include "engine/graphics/camera.h"
#include "engine/log/log.h"

namespace sprout {

int sortingLayerIndex(std::string_view name) {
    // Every drawable asks every frame; the layers' names differ in length, so one compare finds it.
    switch (name.size()) {
        case 7:
            if (name == "Default") return 0;
            break;
        case 15:
            if (name == "Character_Layer") return 1;
            break;
        case 10:
            if (name == "Drag_Layer") return 2;
            break;
        default:
            break;
    }
    static std::string last_warned;
    if (last_warned != name) {
        last_warned = std::string(name);
        log::warning("Unknown sorting layer \"" + last_warned + "\"; drawn as \"Default\"");
    }
    return 0;
}

void DrawContext::readView() const {
    const ScreenSize camera_screen = camera.screen();
    view_.center = camera.transform().worldPosition();
    view_.pixels_per_unit = static_cast<float>(camera_screen.height) / (2.0F * camera.orthographicSize);
    view_.half_width = static_cast<float>(camera_screen.width) * 0.5F;
    view_.half_height = static_cast<float>(camera_screen.height) * 0.5F;
    view_.screen_pixels_per_unit = static_cast<float>(screen.height) / (2.0F * camera.orthographicSize);
    view_known_ = true;
}

DrawContext::Reach DrawContext::reachOf(const render::Corners& corners) const {
    // One box around the corners serves both tests.
    Vec2 minimum = corners[0];
    Vec2 maximum = corners[0];
    for (const Vec2& corner : corners) {
        minimum = {std::min(minimum.x, corner.x), std::min(minimum.y, corner.y)};
        maximum = {std::max(maximum.x, corner.x), std::max(maximum.y, corner.y)};
    }
    return reachOfPixelBox(minimum, maximum);
}

DrawContext::Reach DrawContext::reachOfPixelBox(Vec2 minimum, Vec2 maximum) const {
    const auto width = static_cast<float>(screen.width);
    const auto height = static_cast<float>(screen.height);
    const auto overlaps = [&](Vec2 low, Vec2 high) {
        return maximum.x >= low.x && minimum.x <= high.x && maximum.y >= low.y && minimum.y <= high.y;
    };
    if (overlaps({0, 0}, {width, height})) return Reach::OnScreen;
    // Half a screen to each side: a fast pan of the room takes more than the few frames a raster needs.
    const Vec2 margin{0.5F * width, 0.25F * height};
    if (overlaps(Vec2{0, 0} - margin, Vec2{width, height} + margin)) return Reach::NearScreen;
    return Reach::Away;
}

}  // namespace sprout
