// The root of an on-screen UI: a screen-space canvas laid out at a reference resolution and scaled to the
// screen.
//
// Layout happens in reference pixels (1920 x 1080 unless set) and is scaled to the screen by one factor:
// matchWidthOrHeight 0 scales by the ratio of widths, 1 by the ratio of heights, and values between blend
// the two in log space (0.5 is their geometric mean), so a 4:3 screen and a 21:9 one both keep the layout
// in proportion. The canvas always covers the whole screen; its own RectTransform, if any, is ignored.
//
// Canvases draw in order of sortingOrder (higher on top), then in the order they were created. A canvas
// inside another canvas is a canvas of its own: it is ordered by its own sortingOrder, not by its place.
#pragma once

#include "engine/core/core.h"
#include "engine/graphics/drawable.h"
#include "engine/ui/ui_component.h"

namespace sprout {

class Canvas : public UiComponent {
  public:
    Canvas() : UiComponent(UiRole::Canvas) {}

    void onEnable() override;
    void onDisable() override;

    // Designer values.
    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5F;
    int sortingOrder = 0;

    // Screen pixels per reference pixel on this screen.
    float scaleFactorFor(ScreenSize screen) const;
    float scaleFactor() const;
    // The canvas's rectangle in reference pixels: the screen's size divided by the scale factor.
    Rect rectFor(ScreenSize screen) const;

    static void describe(TypeBuilder<Canvas>& type);
};

}  // namespace sprout
