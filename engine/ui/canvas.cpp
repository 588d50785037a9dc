// Canvas scaling and registration with the UI system.
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ui_system.h"

namespace sprout {

void Canvas::onEnable() {
    if (UiSystem* system = uiSystemOf(world())) system->add(*this);
}

void Canvas::onDisable() {
    if (UiSystem* system = uiSystemOf(world())) system->remove(*this);
}

// Blends the logarithms of the two ratios, so that twice as wide and half as high cancel out at a
// match of 0.5. For a 1920 x 1080 reference on a 3840 x 1080 screen, the logarithms are 1 and 0,
// the blend is 0.5 and the factor about 1.41.
float Canvas::scaleFactorFor(ScreenSize screen) const {
    // Sizes of zero or less have no usable logarithm, so the factor falls back to 1, which also
    // keeps the division in rectFor valid.
    if (referenceResolution.x <= 0.0F || referenceResolution.y <= 0.0F || screen.width <= 0 ||
        screen.height <= 0) {
        return 1.0F;
    }
    const float by_width = std::log2(static_cast<float>(screen.width) / referenceResolution.x);
    const float by_height = std::log2(static_cast<float>(screen.height) / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0F, 1.0F);
    return std::exp2(by_width + (by_height - by_width) * match);
}

float Canvas::scaleFactor() const {
    const UiSystem* system = uiSystemOf(world());
    return scaleFactorFor(system != nullptr ? system->screen() : ScreenSize{});
}

Rect Canvas::rectFor(ScreenSize screen) const {
    const float factor = scaleFactorFor(screen);
    return {{0, 0}, Vec2{static_cast<float>(screen.width), static_cast<float>(screen.height)} / factor};
}

void Canvas::describe(TypeBuilder<Canvas>& type) {
    type.field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace sprout
