// What the UI draws and what its pointer hits: the shared base of images and text.
//
// A graphic draws in its object's screen rectangle; with raycastTarget set that rectangle also catches the
// pointer (even where the graphic is transparent, so a clear full-screen image blocks taps on the scene).
#pragma once

#include "engine/core/core.h"
#include "engine/render/render.h"
#include "engine/ui/ui_component.h"

namespace sprout {

class RectTransform;

// Where a graphic draws this frame.
struct UiDrawContext {
    render::Renderer* renderer = nullptr;  // null while only measuring (tests, benchmarks)
    render::DrawList& list;
    float screenHeight = 0.0F;
    // Screen pixels per reference pixel for this graphic: the canvas's scale times any scales above it.
    float pixelsPerReference = 1.0F;

    // A rectangle in screen pixels with y up to the renderer's pixels with y down.
    Rect toRenderer(const Rect& screenRect) const;
};

class Graphic : public UiComponent {
  public:
    Graphic() : UiComponent(UiRole::Graphic) {}

    // Designer values.
    Color color = Color::white();
    bool raycastTarget = true;

    // Appends this graphic drawn in `screenRect` (pixels, y up), its colour multiplied by `tint`.
    virtual void appendDrawCommands(UiDrawContext& context, const Rect& screenRect, Color tint) = 0;
};

}  // namespace sprout
