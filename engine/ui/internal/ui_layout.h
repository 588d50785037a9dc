// Inside the UI: how an object's layout space maps to the screen, and the flat list of the graphics of
// every canvas in drawing order that drawing and ray casts share. Not part of the public header.
#pragma once

#include <vector>

#include "engine/core/core.h"
#include "engine/graphics/drawable.h"

namespace sprout {

class Canvas;
class Graphic;
class RectTransform;

namespace ui_layout {

// From an object's layout space (reference pixels, y up) to screen pixels (y up): scale, then offset.
struct Placement {
    Vec2 scale{1, 1};
    Vec2 offset;

    Vec2 apply(Vec2 point) const { return {point.x * scale.x + offset.x, point.y * scale.y + offset.y}; }
    Rect apply(const Rect& rect) const;
    // This placement with the layout space first scaled by `factor` about `point`.
    Placement scaledAbout(Vec2 point, Vec2 factor) const;
};

// An object's rectangle in its layout space and where that space is on the screen.
struct Frame {
    Rect layout;
    Placement placement;
    Canvas* canvas = nullptr;
};

Frame canvasFrame(Canvas& canvas, ScreenSize screen);
// The frame of a child laid out by `rect` inside `parent`, its Transform's scale applied about its pivot.
Frame childFrame(const Frame& parent, const RectTransform& rect);
// The frame of any object under an enabled canvas; false when it is under none.
bool resolveFrame(const GameObject& object, ScreenSize screen, Frame& out);

// One graphic of one canvas, as it is this frame.
struct Element {
    Graphic* graphic = nullptr;
    Rect hitRect;   // screen pixels, y up: where the pointer hits it
    Rect drawRect;  // the same with the pressed look's scale
    Color tint = Color::white();
    float pixelsPerReference = 1.0F;
};

// Every active, enabled graphic of the canvases (given bottom first), bottom first.
std::vector<Element> collectElements(const std::vector<Canvas*>& canvases, ScreenSize screen);

}  // namespace ui_layout
}  // namespace sprout
