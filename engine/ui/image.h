// A UI picture: a sprite (or a plain colour without one) stretched over its rectangle, simple or sliced.
//
// Sliced images keep their sprite's nine-slice borders (data-slice in the SVG) at the sprite's own size in
// reference pixels, so rounded corners stay round however the rectangle is stretched.
#pragma once

#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/ui/graphic.h"

namespace sprout {

class Image : public Graphic {
  public:
    // Designer values.
    SpriteName sprite;  // none: a plain rectangle of the colour
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    bool preserveAspect = false;  // simple images fit inside the rectangle keeping the sprite's proportions

    const SpriteInfo* spriteInfo() const;
    void appendDrawCommands(UiDrawContext& context, const Rect& screenRect, Color tint) override;

    static void describe(TypeBuilder<Image>& type);

  private:
    mutable SpriteLookup sprite_lookup_;
    const render::Renderer* texture_owner_ = nullptr;
    render::TextureHandle texture_;
    int texture_raster_ = 0;
};

}  // namespace sprout
