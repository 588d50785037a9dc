// UI layout: placements of layout spaces on the screen and the walk over every canvas's tree.
#include "engine/ui/internal/ui_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace sprout::ui_layout {
namespace {

// Flattens each canvas's object tree into a list of graphics in drawing order, with a rectangle
// for hits and one for drawing. A Frame pairs a layout rectangle, kept unscaled, with a Placement
// that maps it to the screen as offset plus scale times point. collectElements walks down from
// canvasFrame, deriving each child's frame from its parent's through childFrame, while
// resolveFrame climbs from a single object to its canvas and builds the same chain on the way
// back.
Vec2 pivotPointOf(const Rect& layout, const RectTransform* rect) {
    const Vec2 pivot = rect != nullptr ? rect->pivot : Vec2{0.5F, 0.5F};
    return {layout.min.x + layout.size.x * pivot.x, layout.min.y + layout.size.y * pivot.y};
}

// The pressed look a selectable asks of its look target.
struct Look {
    const GameObject* target = nullptr;
    Color color = Color::white();
    float scale = 1.0F;
};

class Collector {
  public:
    Collector(std::vector<Element>& out) : out_(out) {}

    // Visits `object` laid out in `parent`, whose drawn placement (with pressed looks) is `parentDraw`.
    // The canvas's own object is its frame: it is visited with `isCanvasObject`.
    void visit(GameObject& object, const Frame& parent, const Placement& parentDraw, bool isCanvasObject) {
        const RectTransform* rect = nullptr;
        // Both vectors are shared by the whole recursion and used as stacks; these marks let a
        // visit remove exactly what it pushed.
        const size_t looks_before = looks_.size();
        const size_t graphics_before = graphics_.size();
        for (const auto& component : object.components()) {
            auto* part = dynamic_cast<UiComponent*>(component.get());
            if (part == nullptr || part->isDestroyPending()) continue;
            // The static casts below trust the role alone, so a class that passes Layout,
            // Selectable or Graphic to UiComponent must really be a RectTransform, Selectable or
            // Graphic.
            switch (part->uiRole()) {
                case UiRole::Canvas:
                    // A canvas inside this one draws in its own turn; a switched-off one hides its tree.
                    if (isCanvasObject) break;
                    // Components listed before the canvas may already have pushed entries, so they
                    // are taken back before leaving.
                    looks_.resize(looks_before);
                    graphics_.resize(graphics_before);
                    return;
                case UiRole::Layout:
                    // The first live rectangle wins; later ones on the same object are ignored.
                    if (rect == nullptr) rect = static_cast<RectTransform*>(part);
                    break;
                case UiRole::Selectable:
                    if (const auto* selectable = static_cast<Selectable*>(part);
                        selectable->isActiveAndEnabled()) {
                        looks_.push_back(
                            {selectable->lookTarget(), selectable->lookColor(), selectable->lookScale()});
                    }
                    break;
                case UiRole::Graphic:
                    if (part->isActiveAndEnabled()) graphics_.push_back(static_cast<Graphic*>(part));
                    break;
            }
        }
        // A canvas object already has its frame from canvasFrame, so a rectangle on it must not be
        // applied a second time.
        const bool laid_out = rect != nullptr && !isCanvasObject;
        const Frame hit = laid_out ? childFrame(parent, *rect) : parent;
        // The drawn placement follows the same layout, on top of the pressed looks above.
        const Placement draw =
            laid_out ? childFrame(Frame{parent.layout, parentDraw, parent.canvas}, *rect).placement
                     : parentDraw;

        Color tint = Color::white();
        Placement drawn = draw;
        // Searched from the newest entry, so the nearest selectable that targets this object wins,
        // and looks do not combine.
        for (auto look = looks_.rbegin(); look != looks_.rend(); ++look) {
            if (look->target != &object) continue;
            tint = look->color;
            // The pressed look shrinks towards the middle whatever the pivot.
            if (look->scale != 1.0F) {
                // With placement scale 2, offset 0, centre 100 and look scale 0.9, the scale
                // becomes 1.8 and the offset 20, so the centre still lands on 200.
                drawn = draw.scaledAbout(hit.layout.center(), {look->scale, look->scale});
            }
            break;
        }
        // The hit rectangle leaves the pressed look out; otherwise a shrinking button could slip
        // from under a pointer resting on its edge.
        const Rect hit_rect = hit.placement.apply(hit.layout);
        const Rect drawn_rect = drawn.apply(hit.layout);
        // Emitted before the children are visited, which puts parents beneath their children.
        for (size_t i = graphics_before; i < graphics_.size(); ++i) {
            out_.push_back({graphics_[i], hit_rect, drawn_rect, tint, std::fabs(drawn.scale.y)});
        }
        // Emptied before the recursion, whereas the looks stay until the children are done, since
        // a look may target a descendant.
        graphics_.resize(graphics_before);
        for (Transform* child_transform : object.transform().children()) {
            GameObject& child = child_transform->gameObject();
            // Children inherit the shrink through drawn but not the tint, which goes only to the
            // graphics of the target object itself.
            if (child.activeInHierarchy() && !child.isDestroyPending()) visit(child, hit, drawn, false);
        }
        looks_.resize(looks_before);
    }

  private:
    std::vector<Element>& out_;
    std::vector<Look> looks_;
    std::vector<Graphic*> graphics_;  // of the object being visited, before its children
};

}  // namespace

Rect Placement::apply(const Rect& rect) const {
    // A negative scale swaps the corners, so the minimum and maximum are sorted again.
    const Vec2 a = apply(rect.min);
    const Vec2 b = apply(rect.max());
    return Rect::fromMinMax({std::min(a.x, b.x), std::min(a.y, b.y)},
                            {std::max(a.x, b.x), std::max(a.y, b.y)});
}

Placement Placement::scaledAbout(Vec2 point, Vec2 factor) const {
    // The added offset cancels the movement of the point: scale * point * (1 - factor) plus scale
    // * factor * point is scale * point again.
    return {
        {scale.x * factor.x, scale.y * factor.y},
        {offset.x + scale.x * point.x * (1.0F - factor.x), offset.y + scale.y * point.y * (1.0F - factor.y)}};
}

Frame canvasFrame(Canvas& canvas, ScreenSize screen) {
    const float factor = canvas.scaleFactorFor(screen);
    return {canvas.rectFor(screen), {{factor, factor}, {0, 0}}, &canvas};
}

Frame childFrame(const Frame& parent, const RectTransform& rect) {
    const Rect layout = rect.rectIn(parent.layout);
    const Vec3 scale = rect.transform().localScale();
    return {layout, parent.placement.scaledAbout(pivotPointOf(layout, &rect), {scale.x, scale.y}),
            parent.canvas};
}

// Stops at the nearest canvas, the object itself included, and applies the rectangles from the
// outermost inwards as the recursion returns. It is false when there is no canvas or that canvas
// is off, and out is then left unwritten.
bool resolveFrame(const GameObject& object, ScreenSize screen, Frame& out) {
    if (Canvas* canvas = object.getComponent<Canvas>()) {
        if (!canvas->isActiveAndEnabled()) return false;
        out = canvasFrame(*canvas, screen);
        return true;
    }
    const Transform* parent = object.transform().parent();
    if (parent == nullptr || !resolveFrame(parent->gameObject(), screen, out)) return false;
    if (const RectTransform* rect = object.getComponent<RectTransform>()) out = childFrame(out, *rect);
    return true;
}

std::vector<Element> collectElements(const std::vector<Canvas*>& canvases, ScreenSize screen) {
    std::vector<Element> elements;
    Collector collector(elements);
    for (Canvas* canvas : canvases) {
        const Frame frame = canvasFrame(*canvas, screen);
        // One collector serves all canvases because each visit leaves its stacks as it found them.
        collector.visit(canvas->gameObject(), frame, frame.placement, true);
    }
    return elements;
}

}  // namespace sprout::ui_layout
