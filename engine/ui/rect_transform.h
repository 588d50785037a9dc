// The rectangle of a UI object: where it sits inside its parent's rectangle, by anchors, pivot, anchored
// position and size, in reference pixels with y up.
//
// Layout (the usual UI toolkit rules): the anchors mark a box inside the parent's rectangle (0..1 of its
// width and height; equal anchors mark a point). The rectangle is that box grown by sizeDelta, and it is
// placed so that its pivot (0..1 of its own size) lies at the same fraction of the anchor box, moved by
// anchoredPosition. With the anchors together the rectangle is sizeDelta large and its pivot sits at the
// anchor point plus anchoredPosition.
//
// The parent's rectangle is that of the nearest ancestor with a RectTransform, or the canvas's; an object
// without a RectTransform under a canvas simply passes its parent's rectangle on to its children. The
// object's Transform local scale (x and y) scales its rectangle and its children about its pivot, so scale
// tweens work on UI; its Transform position and rotation take no part in UI layout.
#pragma once

#include <functional>

#include "engine/core/core.h"
#include "engine/ui/ui_component.h"

namespace sprout {

class Canvas;

class RectTransform : public UiComponent {
  public:
    RectTransform() : UiComponent(UiRole::Layout) {}

    // Designer values.
    Vec2 anchorMin{0.5F, 0.5F};
    Vec2 anchorMax{0.5F, 0.5F};
    Vec2 pivot{0.5F, 0.5F};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    // This rectangle inside a parent rectangle, both in the same space.
    Rect rectIn(const Rect& parent) const;
    // The laid-out rectangle in reference pixels, in the parent's space (before any scale); sizeDelta at
    // the origin when the object is not under an enabled canvas.
    Rect rect() const;
    // Where it is on the screen now, in pixels with the origin at the bottom-left (the input convention),
    // scales applied; an empty rectangle at the origin when the object is not under an enabled canvas.
    Rect screenRect() const;
    // The enabled canvas this object is laid out in, or nullptr.
    Canvas* canvas() const;

    static void describe(TypeBuilder<RectTransform>& type);
};

// Accessors of the anchored position for property tweens (a UI "anchored move"): they hold a handle, so a
// tween that outlives its object reads zero and writes nothing.
//     tweens.tweenVec2(object, anchoredPositionReader(rect), anchoredPositionWriter(rect), {461, 73}, 1.0F);
std::function<Vec2()> anchoredPositionReader(const RectTransform& rect);
std::function<void(Vec2)> anchoredPositionWriter(RectTransform& rect);

}  // namespace sprout
