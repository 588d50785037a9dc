// UI pictures: plain, simple and sliced, with their textures rasterised to the size they cover.
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/draw_system.h"

namespace sprout {
namespace {

// A rectangle of the sprite's proportions, as large as fits inside `box`, centred in it.
Rect fitInside(const Rect& box, Vec2 spriteSize) {
    if (spriteSize.x <= 0.0F || spriteSize.y <= 0.0F || box.size.x <= 0.0F || box.size.y <= 0.0F) return box;
    const float factor = std::min(box.size.x / spriteSize.x, box.size.y / spriteSize.y);
    const Vec2 size = spriteSize * factor;
    return {box.center() - size * 0.5F, size};
}

}  // namespace

const SpriteInfo* Image::spriteInfo() const {
    return sprite_lookup_.find(world(), sprite);
}

void Image::appendDrawCommands(UiDrawContext& context, const Rect& screenRect, Color tint) {
    const Color drawn_color = color * tint;
    if (drawn_color.a <= 0.0F || screenRect.size.x <= 0.0F || screenRect.size.y <= 0.0F) return;
    if (sprite.name.empty()) {
        render::Quad quad;
        quad.corners = render::cornersOf(context.toRenderer(screenRect));
        quad.tint = drawn_color;
        context.list.emplace_back(quad);
        return;
    }
    // A missing sprite has been reported by the library; the image still takes up its place for the pointer.
    const SpriteInfo* info = spriteInfo();
    if (info == nullptr) return;
    const bool sliced = drawMode == SpriteDrawMode::Sliced;
    const Rect placed = !sliced && preserveAspect ? fitInside(screenRect, info->pixel_size) : screenRect;
    if (context.renderer != nullptr) {
        // Sliced images show their borders at the sprite's own size, so they rasterise at that size.
        const float longest = std::max(info->pixel_size.x, info->pixel_size.y);
        const float on_screen =
            sliced ? longest * context.pixelsPerReference : std::max(placed.size.x, placed.size.y);
        const int raster = render::rasterSizeFor(on_screen);
        if (texture_.isNone() || raster != texture_raster_ || texture_owner_ != context.renderer) {
            const Vec2 wanted = info->pixel_size * (static_cast<float>(raster) / longest);
            texture_ = info->is_svg ? context.renderer->loadSvg(info->file.string(), wanted)
                                    : context.renderer->loadImage(info->file.string());
            texture_raster_ = raster;
            texture_owner_ = context.renderer;
        }
    }
    const Rect on_renderer = context.toRenderer(placed);
    const render::Corners corners = render::cornersOf(on_renderer);
    if (!sliced) {
        // A simple image turns with its own rotation about z, around its middle (an arrow that turns
        // over); layout and hit tests keep the unturned rectangle.
        const float turn = transform().localEulerAngles().z;
        render::Quad quad;
        quad.corners =
            turn == 0.0F ? corners : render::cornersOf(on_renderer.center(), on_renderer.size, -turn);
        quad.texture = texture_;
        quad.tint = drawn_color;
        context.list.emplace_back(quad);
        return;
    }
    const Vec2 texture_size =
        context.renderer != nullptr ? context.renderer->textureSize(texture_) : info->pixel_size;
    // Borders are given in image pixels; the texture may be rasterised larger or smaller than the image.
    const float raster_ratio = texture_size.x / info->pixel_size.x;
    render::SlicedQuad quad;
    quad.corners = corners;
    quad.texture = texture_;
    quad.borders = {info->border_left * raster_ratio, info->border_top * raster_ratio,
                    info->border_right * raster_ratio, info->border_bottom * raster_ratio};
    quad.border_scale = context.pixelsPerReference / raster_ratio;
    quad.tint = drawn_color;
    context.list.emplace_back(quad);
}

void Image::describe(TypeBuilder<Image>& type) {
    type.field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("drawMode", &Image::drawMode)
        .field("preserveAspect", &Image::preserveAspect)
        .field("raycastTarget", &Image::raycastTarget);
}

}  // namespace sprout
