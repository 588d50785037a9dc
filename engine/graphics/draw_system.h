// Collects what draws, sorts it by depth and turns it into the renderer's draw list each frame.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/core.h"
#include "engine/graphics/drawable.h"
#include "engine/graphics/sprite.h"

namespace sprout {

class Camera;

class DrawSystem {
  public:
    explicit DrawSystem(SpriteLibrary& sprites) : sprites_(sprites) {}

    // Drawables and cameras register while enabled.
    void add(Drawable& drawable) {
        drawables_.push_back(&drawable);
        order_changed_ = true;
    }
    void remove(Drawable& drawable) {
        std::erase(drawables_, &drawable);
        order_changed_ = true;
    }
    void add(Camera& camera) { cameras_.push_back(&camera); }
    void remove(Camera& camera) { std::erase(cameras_, &camera); }
    const std::vector<Camera*>& cameras() const { return cameras_; }

    void setScreen(ScreenSize screen) { screen_ = screen; }
    ScreenSize screen() const { return screen_; }
    SpriteLibrary& sprites() { return sprites_; }

    // The world's drawables in depth order, back to front, with their keys. Depths change little from
    // one frame to the next, so the last frame's order is kept and mended in place by an insertion sort.
    struct Sorted {
        SortKey key;
        Drawable* drawable = nullptr;
    };
    const std::vector<Sorted>& sortedDrawables();
    // Appends the world as seen by `camera`; returns the number of drawables drawn.
    int appendWorld(const Camera& camera, render::Renderer* renderer, render::DrawList& list);
    // Something drawn over the world in screen space (the UI, the stats overlay).
    void setOverlay(std::function<void(render::Renderer&, render::DrawList&)> overlay) {
        overlay_ = std::move(overlay);
    }
    // A whole frame: clear to the main camera's background, world, overlay. Returns drawables drawn.
    // A complete frame waits for every raster on screen (the first frame of a scene, a screenshot);
    // others draw what is ready and let the rest come in over the next frames.
    int drawFrame(World& world, render::Renderer& renderer, bool complete = false);

  private:
    SpriteLibrary& sprites_;
    std::vector<Drawable*> drawables_;
    std::vector<Sorted> sorted_;
    bool order_changed_ = true;
    render::DrawList list_;
    std::vector<Camera*> cameras_;
    ScreenSize screen_;
    std::function<void(render::Renderer&, render::DrawList&)> overlay_;
};

DrawSystem* drawSystemOf(World& world);
SpriteLibrary* spriteLibraryOf(World& world);

}  // namespace sprout
