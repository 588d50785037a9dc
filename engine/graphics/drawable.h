// What draws in the world: the sort key every drawable component shares, and the context it draws in.
//
// Depth contract: back to front by sorting layer ("Default", "Character_Layer", "Drag_Layer"), then
// sorting order (higher in front), then distance from the camera (farther first, by larger z), then
// creation (a component made later is in front).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/math/math.h"
#include "engine/render/render.h"

namespace sprout {

class Camera;
class SpriteLibrary;

// Index of a sorting layer by name; an unknown name sorts as "Default" (and is logged once). Every
// drawable asks every frame; the layers' names differ in length, so one compare finds it.
int unknownSortingLayer(std::string_view name);
inline int sortingLayerIndex(std::string_view name) {
    switch (name.size()) {
        case 7:
            if (name == "Default") return 0;
            break;
        case 15:
            if (name == "Character_Layer") return 1;
            break;
        case 10:
            if (name == "Drag_Layer") return 2;
            break;
        default:
            break;
    }
    return unknownSortingLayer(name);
}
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
    Vec2 toPixels(Vec3 world) const { return view().toPixels(Vec2{world.x, world.y}); }
    Vec2 toPixels(Vec2 world) const { return view().toPixels(world); }
    render::Corners toPixels(const std::array<Vec2, 4>& world) const {
        const View& known = view();
        return {known.toPixels(world[0]), known.toPixels(world[1]), known.toPixels(world[2]),
                known.toPixels(world[3])};
    }
    // Render-target pixels per world unit, by the screen's height (what rasters are sized by).
    float pixelsPerUnit() const { return view().screen_pixels_per_unit; }
    // Whether a quad with these corners (render-target pixels) shows on screen, or lies within the
    // margin ahead of a pan whose rasters are made before they are needed, or neither.
    enum class Reach { OnScreen, NearScreen, Away };
    Reach reachOf(const render::Corners& corners) const;
    // The same for a quad whose corners lie in this box of the world, without projecting them: the
    // projection keeps the order of coordinates, so the box's corners project to the pixel box's.
    Reach reachOfWorldBox(Vec2 low, Vec2 high) const {
        const View& known = view();
        return reachOfPixelBox(known.toPixels(Vec2{low.x, high.y}), known.toPixels(Vec2{high.x, low.y}));
    }
    // The renderer's count of textures let go, read once a draw: none go while drawables are visited.
    uint64_t textureLosses() const {
        if (!losses_known_) {
            texture_losses_ = renderer->textureLosses();
            losses_known_ = true;
        }
        return texture_losses_;
    }
    // Textures may have gone since it was read (rasters were finished between two visits).
    void forgetTextureLosses() { losses_known_ = false; }

  private:
    // The camera stands still while a frame is drawn: its centre and scale are read once per draw
    // rather than four times per sprite (each read finds the draw system among the world's services).
    struct View {
        Vec3 center;
        float pixels_per_unit = 0.0F;
        float half_width = 0.0F;
        float half_height = 0.0F;
        float screen_pixels_per_unit = 0.0F;
        float screen_height = 0.0F;

        Vec2 toPixels(Vec2 world) const {
            const float x = (world.x - center.x) * pixels_per_unit + half_width;
            const float y = (world.y - center.y) * pixels_per_unit + half_height;
            return {x, screen_height - y};
        }
    };
    Reach reachOfPixelBox(Vec2 minimum, Vec2 maximum) const {
        const auto width = static_cast<float>(screen.width);
        const auto height = static_cast<float>(screen.height);
        const auto overlaps = [&](Vec2 low, Vec2 high) {
            return maximum.x >= low.x && minimum.x <= high.x && maximum.y >= low.y && minimum.y <= high.y;
        };
        if (overlaps({0, 0}, {width, height})) return Reach::OnScreen;
        // Half a screen to each side: a fast pan of the room takes more than the few frames a raster needs.
        const Vec2 margin{0.5F * width, 0.25F * height};
        if (overlaps(Vec2{0, 0} - margin, Vec2{width, height} + margin)) return Reach::NearScreen;
        return Reach::Away;
    }
    const View& view() const {
        if (!view_known_) readView();
        return view_;
    }
    void readView() const;
    mutable View view_;
    mutable bool view_known_ = false;
    mutable uint64_t texture_losses_ = 0;
    mutable bool losses_known_ = false;
};

class Drawable {
  public:
    virtual ~Drawable() = default;
    virtual SortKey sortKey() const = 0;
    virtual void appendDrawCommands(DrawContext& context) = 0;
};

}  // namespace sprout
