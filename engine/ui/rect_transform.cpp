// Anchored layout of UI rectangles and their place on the screen.
#include "engine/ui/rect_transform.h"

#include "engine/ui/canvas.h"
#include "engine/ui/internal/ui_layout.h"
#include "engine/ui/ui_system.h"

namespace sprout {
namespace {

// Computes a UI rectangle from its parent's by anchors, pivot and size, and reports where it ends
// up on the screen. rectIn is plain arithmetic on the parent it is given, while rect, screenRect
// and canvas each resolve a new frame through ui_layout::resolveFrame with the UI system's current
// screen size. Nothing is cached between those calls, and each has its own fallback when no frame
// is found. The anchored position accessors reach the component through a handle, checked on each
// use.
ScreenSize screenOf(World& world) {
    const UiSystem* system = uiSystemOf(world);
    return system != nullptr ? system->screen() : ScreenSize{};
}

}  // namespace

// With a parent of 800 by 600 at the origin, anchors (0, 0) and (1, 0), pivot (0.5, 0), sizeDelta
// (-40, 100) and anchoredPosition (0, 10), the size is (760, 100), the pivot point (400, 10) and
// the lower-left corner (20, 10).
Rect RectTransform::rectIn(const Rect& parent) const {
    const Vec2 low{parent.min.x + parent.size.x * anchorMin.x, parent.min.y + parent.size.y * anchorMin.y};
    const Vec2 high{parent.min.x + parent.size.x * anchorMax.x, parent.min.y + parent.size.y * anchorMax.y};
    const Vec2 size = high - low + sizeDelta;
    const Vec2 pivot_point{low.x + (high.x - low.x) * pivot.x + anchoredPosition.x,
                           low.y + (high.y - low.y) * pivot.y + anchoredPosition.y};
    return {{pivot_point.x - size.x * pivot.x, pivot_point.y - size.y * pivot.y}, size};
}

Rect RectTransform::rect() const {
    ui_layout::Frame frame;
    if (!ui_layout::resolveFrame(gameObject(), screenOf(world()), frame)) return {{0, 0}, sizeDelta};
    return frame.layout;
}

Rect RectTransform::screenRect() const {
    ui_layout::Frame frame;
    if (!ui_layout::resolveFrame(gameObject(), screenOf(world()), frame)) return {};
    return frame.placement.apply(frame.layout);
}

Canvas* RectTransform::canvas() const {
    ui_layout::Frame frame;
    if (!ui_layout::resolveFrame(gameObject(), screenOf(world()), frame)) return nullptr;
    return frame.canvas;
}

void RectTransform::describe(TypeBuilder<RectTransform>& type) {
    type.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta);
}

std::function<Vec2()> anchoredPositionReader(const RectTransform& rect) {
    return [handle = ComponentRef<RectTransform>(&rect)] {
        const RectTransform* target = handle.get();
        return target != nullptr ? target->anchoredPosition : Vec2{};
    };
}

std::function<void(Vec2)> anchoredPositionWriter(RectTransform& rect) {
    return [handle = ComponentRef<RectTransform>(&rect)](Vec2 position) {
        if (RectTransform* target = handle.get()) target->anchoredPosition = position;
    };
}

}  // namespace sprout
