// Sorting layers and the world-to-pixel projection of a draw.
#include "engine/graphics/drawable.h"

#include <algorithm>

#include <string>

#include "engine/graphics/camera.h"
#include "engine/log/log.h"

namespace sprout {

// Only the latest name is kept, so the same unknown name asked for frame after frame warns once,
// and a different one warns again.
int unknownSortingLayer(std::string_view name) {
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
    // Half the view's height is orthographicSize, so a 1080-pixel screen at size 5 gives 1080 / 10
    // = 108 pixels per unit.
    view_.pixels_per_unit = static_cast<float>(camera_screen.height) / (2.0F * camera.orthographicSize);
    view_.half_width = static_cast<float>(camera_screen.width) * 0.5F;
    view_.half_height = static_cast<float>(camera_screen.height) * 0.5F;
    view_.screen_height = static_cast<float>(screen.height);
    // This scale comes from the context's own screen rather than the camera's, and pixelsPerUnit()
    // hands it out.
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

}  // namespace sprout
