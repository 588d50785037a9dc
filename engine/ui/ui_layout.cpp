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

    void visit(GameObject& object, const Frame& hit, const Placement& draw) {
        const size_t looks_before = looks_.size();
        for (Selectable* selectable : object.getComponents<Selectable>()) {
            if (!selectable->isActiveAndEnabled()) continue;
            looks_.push_back({selectable->lookTarget(), selectable->lookColor(), selectable->lookScale()});
        }
        Color tint = Color::white();
        Placement drawn = draw;
        for (auto look = looks_.rbegin(); look != looks_.rend(); ++look) {
            if (look->target != &object) continue;
            tint = look->color;
            // The pressed look shrinks towards the middle whatever the pivot.
            if (look->scale != 1.0F)
                drawn = draw.scaledAbout(hit.layout.center(), {look->scale, look->scale});
            break;
        }
        for (const auto& component : object.components()) {
            auto* graphic = dynamic_cast<Graphic*>(component.get());
            if (graphic == nullptr || !graphic->isActiveAndEnabled()) continue;
            out_.push_back({graphic, hit.placement.apply(hit.layout), drawn.apply(hit.layout), tint,
                            std::fabs(drawn.scale.y)});
        }
        for (Transform* child_transform : object.transform().children()) {
            GameObject& child = child_transform->gameObject();
            if (!child.activeInHierarchy() || child.isDestroyPending()) continue;
            // A canvas inside this one draws in its own turn; a switched-off one hides its tree.
            if (child.getComponent<Canvas>() != nullptr) continue;
            const RectTransform* rect = child.getComponent<RectTransform>();
            if (rect == nullptr) {
                visit(child, hit, drawn);
                continue;
            }
            // The drawn placement follows the same layout, on top of the pressed looks above.
            const Placement child_drawn = childFrame(Frame{hit.layout, drawn, hit.canvas}, *rect).placement;
            visit(child, childFrame(hit, *rect), child_drawn);
        }
        looks_.resize(looks_before);
    }

  private:
    std::vector<Element>& out_;
    std::vector<Look> looks_;
};

}  // namespace

Rect Placement::apply(const Rect& rect) const {
    const Vec2 a = apply(rect.min);
    const Vec2 b = apply(rect.max());
    return Rect::fromMinMax({std::min(a.x, b.x), std::min(a.y, b.y)},
                            {std::max(a.x, b.x), std::max(a.y, b.y)});
}

Placement Placement::scaledAbout(Vec2 point, Vec2 factor) const {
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
        collector.visit(canvas->gameObject(), frame, frame.placement);
    }
    return elements;
}

}  // namespace sprout::ui_layout
