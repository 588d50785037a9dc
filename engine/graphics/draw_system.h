// Collects what draws, sorts it by depth and turns it into the renderer's draw list each frame.
#pragma once

#include <functional>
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
    void add(Drawable& drawable) { drawables_.push_back(&drawable); }
    void remove(Drawable& drawable) { std::erase(drawables_, &drawable); }
    void add(Camera& camera) { cameras_.push_back(&camera); }
    void remove(Camera& camera) { std::erase(cameras_, &camera); }
    const std::vector<Camera*>& cameras() const { return cameras_; }

    void setScreen(ScreenSize screen) { screen_ = screen; }
    ScreenSize screen() const { return screen_; }
    SpriteLibrary& sprites() { return sprites_; }

    // The world's drawables in depth order, back to front.
    std::vector<Drawable*> sortedDrawables() const;
    // Appends the world as seen by `camera`; returns the number of drawables drawn.
    int appendWorld(const Camera& camera, render::Renderer* renderer, render::DrawList& list);
    // Something drawn over the world in screen space (the UI, the stats overlay).
    void setOverlay(std::function<void(render::Renderer&, render::DrawList&)> overlay) {
        overlay_ = std::move(overlay);
    }
    // A whole frame: clear to the main camera's background, world, overlay. Returns drawables drawn.
    int drawFrame(World& world, render::Renderer& renderer);

  private:
    SpriteLibrary& sprites_;
    std::vector<Drawable*> drawables_;
    std::vector<Camera*> cameras_;
    ScreenSize screen_;
    std::function<void(render::Renderer&, render::DrawList&)> overlay_;
};

DrawSystem* drawSystemOf(World& world);
SpriteLibrary* spriteLibraryOf(World& world);

}  // namespace sprout
