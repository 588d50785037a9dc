// What draws in the world: the sort key every drawable component shares, and the context it draws in.
//
// Depth contract: back to front by sorting layer ("Default", "Character_Layer", "Drag_Layer"), then
// sorting order (higher in front), then distance from the camera (farther first, by larger z), then
// creation (a component made later is in front).
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/math/math.h"
#include "engine/render/render.h"

namespace sprout {

class Camera;
class SpriteLibrary;

// Index of a sorting layer by name; an unknown name sorts as "Default" (and is logged once).
int sortingLayerIndex(std::string_view name);
constexpr int kSortingLayerCount = 3;

struct SortKey {
    int layer = 0;
    int order = 0;
    float z = 0.0F;
    uint64_t serial = 0;

    // True when this is drawn before (behind) `other`.
    bool isBehind(const SortKey& other) const {
        if (layer != other.layer) return layer < other.layer;
        if (order != other.order) return order < other.order;
        if (z != other.z) return z > other.z;
        return serial < other.serial;
    }
};

struct ScreenSize {
    int width = 1920;
    int height = 1080;
    float density = 1.0F;  // pixels per window point
};

struct DrawContext {
    DrawContext(render::Renderer* target, const Camera& viewer, ScreenSize size, SpriteLibrary& library,
                render::DrawList& commands)
        : renderer(target), camera(viewer), screen(size), sprites(library), list(commands) {}

    render::Renderer* renderer = nullptr;  // null while only measuring (tests, benchmarks)
    const Camera& camera;
    ScreenSize screen;
    SpriteLibrary& sprites;
    render::DrawList& list;
    // Off: only what is on screen asks for rasters (a frame that waits for all of them).
    bool rasterAheadOfNeed = true;
    // On (a frame being drawn): sprites go straight to the renderer, in the order drawables are visited,
    // rather than into the list; whoever draws keeps the list drawn as it goes, so order holds.
    bool spritesToRenderer = false;
    // Off: drawables only ask for the rasters they will show and draw nothing (the first look of a
    // frame that waits for its rasters).
    bool drawing = true;

    // World point to render-target pixels (y down): the same sums as the camera's worldToScreenPoint,
    // then y turned downward. Inline, as every sprite projects four corners a frame.
    Vec2 toPixels(Vec3 world) const {
        const View& known = view();
        const float x = (world.x - known.center.x) * known.pixels_per_unit + known.half_width;
        const float y = (world.y - known.center.y) * known.pixels_per_unit + known.half_height;
        return {x, static_cast<float>(screen.height) - y};
    }
    Vec2 toPixels(Vec2 world) const { return toPixels(Vec3{world.x, world.y, 0.0F}); }
    // Render-target pixels per world unit, by the screen's height (what rasters are sized by).
    float pixelsPerUnit() const { return view().screen_pixels_per_unit; }
    // Whether a quad with these corners (render-target pixels) shows on screen, or lies within the
    // margin ahead of a pan whose rasters are made before they are needed, or neither.
    enum class Reach { OnScreen, NearScreen, Away };
    Reach reachOf(const render::Corners& corners) const;
    // The same for a quad whose corners lie in this box of the world, without projecting them: the
    // projection keeps the order of coordinates, so the box's corners project to the pixel box's.
    Reach reachOfWorldBox(Vec2 low, Vec2 high) const {
        const Vec2 top_left = toPixels(Vec2{low.x, high.y});
        const Vec2 bottom_right = toPixels(Vec2{high.x, low.y});
        return reachOfPixelBox(top_left, bottom_right);
    }

  private:
    // The camera stands still while a frame is drawn: its centre and scale are read once per draw
    // rather than four times per sprite (each read finds the draw system among the world's services).
    struct View {
        Vec3 center;
        float pixels_per_unit = 0.0F;
        float half_width = 0.0F;
        float half_height = 0.0F;
        float screen_pixels_per_unit = 0.0F;
    };
    Reach reachOfPixelBox(Vec2 minimum, Vec2 maximum) const;
    const View& view() const {
        if (!view_known_) readView();
        return view_;
    }
    void readView() const;
    mutable View view_;
    mutable bool view_known_ = false;
};

class Drawable {
  public:
    virtual ~Drawable() = default;
    virtual SortKey sortKey() const = 0;
    virtual void appendDrawCommands(DrawContext& context) = 0;
};

}  // namespace sprout
