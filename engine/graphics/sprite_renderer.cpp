// Sprite geometry, depth and drawing.
#include "engine/graphics/sprite_renderer.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "engine/graphics/camera.h"
#include "engine/graphics/draw_system.h"

namespace sprout {

// Places a sprite in the world and turns it into one quad per frame. Enabling registers the
// component with the world's draw system, if there is one, and disabling removes it. Everything
// geometric starts from localRect(), which combines the sprite's facts with the pivot and draw
// mode; bounds() and appendDrawCommands() both carry that box through the object's matrix, so they
// describe the same area. The texture is loaded while drawing, at a resolution chosen from the
// size on screen.
void SpriteRenderer::onEnable() {
    if (DrawSystem* system = drawSystemOf(world())) system->add(*this);
}

void SpriteRenderer::onDisable() {
    if (DrawSystem* system = drawSystemOf(world())) system->remove(*this);
}

const SpriteInfo* SpriteRenderer::spriteInfo() const {
    return sprite_lookup_.find(world(), sprite);
}

Rect SpriteRenderer::localRect() const {
    const SpriteInfo* info = spriteInfo();
    return info != nullptr ? localRectOf(*info) : Rect{};
}

Rect SpriteRenderer::localRectOf(const SpriteInfo& info) const {
    const Vec2 drawn =
        drawMode == SpriteDrawMode::Sliced && size.x > 0 && size.y > 0 ? size : info.worldSize();
    return {{-info.pivot.x * drawn.x, -info.pivot.y * drawn.y}, drawn};
}

Rect SpriteRenderer::bounds() const {
    const Rect local = localRect();
    const Matrix4& matrix = transform().localToWorld();
    const Vec2 low = local.min;
    const Vec2 high = local.max();
    const Vec3 corners[4] = {
        matrix.transformPoint({low.x, low.y, 0}), matrix.transformPoint({high.x, low.y, 0}),
        matrix.transformPoint({high.x, high.y, 0}), matrix.transformPoint({low.x, high.y, 0})};
    Vec2 minimum{corners[0].x, corners[0].y};
    Vec2 maximum = minimum;
    for (const Vec3& corner : corners) {
        minimum = {std::min(minimum.x, corner.x), std::min(minimum.y, corner.y)};
        maximum = {std::max(maximum.x, corner.x), std::max(maximum.y, corner.y)};
    }
    return Rect::fromMinMax(minimum, maximum);
}

SortKey SpriteRenderer::sortKey() const {
    const Transform& placed = transform();
    // The world depth is read from the kept quad while the transform has not changed since.
    const float z = quad_.known && quad_.stamp == placed.worldStamp() ? quad_.z : placed.worldPosition().z;
    return {sortingLayerIndex(sortingLayerName), sortingOrder, z, serial()};
}

const SpriteRenderer::WorldQuad& SpriteRenderer::placeQuad(const SpriteInfo& info) {
    const Transform& placed = transform();
    quad_.known = true;
    quad_.stamp = placed.worldStamp();
    quad_.info = &info;
    quad_.mode = drawMode;
    quad_.size = size;
    quad_.local = localRectOf(info);
    const Matrix4& matrix = placed.localToWorld();
    const Vec2 low = quad_.local.min;
    const Vec2 high = quad_.local.max();
    // Matrix4::transformPoint's sums for a point at z = 0.
    const float* m = matrix.m;
    const auto corner = [m](float x, float y) {
        return Vec2{m[0] * x + m[4] * y + m[12], m[1] * x + m[5] * y + m[13]};
    };
    // Top-left, top-right, bottom-right, bottom-left of the image, as the renderer wants them.
    quad_.corners = {corner(low.x, high.y), corner(high.x, high.y), corner(high.x, low.y),
                     corner(low.x, low.y)};
    quad_.low = quad_.corners[0];
    quad_.high = quad_.corners[0];
    for (const Vec2& corner : quad_.corners) {
        quad_.low = {std::min(quad_.low.x, corner.x), std::min(quad_.low.y, corner.y)};
        quad_.high = {std::max(quad_.high.x, corner.x), std::max(quad_.high.y, corner.y)};
    }
    quad_.z = matrix.translation().z;
    quad_.scale = placed.lossyScale();
    quad_.largest_scale = std::max(std::fabs(quad_.scale.x), std::fabs(quad_.scale.y));
    // A sliced sprite is rasterised at its own size, whose borders stay whole in one texture.
    const Vec2 raster_size = drawMode == SpriteDrawMode::Sliced ? info.worldSize() : quad_.local.size;
    quad_.extent = std::max(raster_size.x, raster_size.y);
    return quad_;
}

void SpriteRenderer::appendDrawCommands(DrawContext& context) {
    const SpriteInfo* info = spriteInfo();
    if (info == nullptr || color.a <= 0.0F) return;
    const WorldQuad& placed = worldQuad(*info);
    const bool sliced = drawMode == SpriteDrawMode::Sliced;
    if (context.renderer != nullptr) {
        const DrawContext::Reach reach = context.reachOfWorldBox(placed.low, placed.high);
        const bool on_screen = reach == DrawContext::Reach::OnScreen;
        if (!on_screen && !(context.rasterAheadOfNeed && reach == DrawContext::Reach::NearScreen)) return;
        // Rasterised at the size it covers on screen.
        updateTexture(context, *info, placed.extent * (context.pixelsPerUnit() * placed.largest_scale),
                      on_screen);
        // Off screen, or its first raster is still being made: nothing to draw yet.
        if (!on_screen || texture_.isNone() || !context.drawing) return;
    }
    const render::Corners corners = context.toPixels(placed.corners);
    if (!sliced && context.spritesToRenderer) {
        context.renderer->drawSprite(texture_, corners, color, flipX, flipY);
        return;
    }
    if (sliced) {
        render::SlicedQuad quad;
        quad.corners = corners;
        quad.texture = texture_;
        quad.borders = {info->border_left, info->border_top, info->border_right, info->border_bottom};
        const Vec2 texture_size =
            context.renderer != nullptr ? context.renderer->textureSize(texture_) : info->pixel_size;
        // Borders are given in image pixels; the texture may be rasterised larger or smaller.
        const float raster_ratio = texture_size.x / info->pixel_size.x;
        quad.borders = {quad.borders.left * raster_ratio, quad.borders.top * raster_ratio,
                        quad.borders.right * raster_ratio, quad.borders.bottom * raster_ratio};
        quad.border_scale =
            context.pixelsPerUnit() * std::fabs(placed.scale.x) / (info->pixels_per_unit * raster_ratio);
        quad.tint = color;
        quad.flip_x = flipX;
        quad.flip_y = flipY;
        context.list.emplace_back(quad);
    } else {
        // Made in place in the list.
        auto& quad = std::get<render::Quad>(context.list.emplace_back(std::in_place_type<render::Quad>));
        quad.corners = corners;
        quad.texture = texture_;
        quad.tint = color;
        quad.flip_x = flipX;
        quad.flip_y = flipY;
    }
}

void SpriteRenderer::chooseTexture(DrawContext& context, const SpriteInfo& info, float pixels, bool urgent) {
    render::Renderer& renderer = *context.renderer;
    // Handles are checked again only once textures may have gone.
    if (checked_renderer_ != &renderer || checked_losses_ != renderer.textureLosses()) {
        if (!renderer.isLoaded(texture_)) {
            texture_ = {};
            texture_raster_ = 0;
        }
        checked_renderer_ = &renderer;
        checked_losses_ = renderer.textureLosses();
    }
    const bool sliced = drawMode == SpriteDrawMode::Sliced;
    // Most sprites keep their size on screen from frame to frame.
    if (pixels == texture_pixels_ && !texture_.isNone()) return;
    texture_pixels_ = pixels;
    int raster = render::rasterSizeFor(pixels);
    if (sliced) raster = std::min(raster, kLargestSlicedRaster);
    // A raster serves a sprite from its own size down to half of it: a closing bar or a zoom out then
    // costs nothing, sprites of one drawing at near sizes share one texture, and all still look sharp.
    const auto serves = [raster](int made) { return made >= raster && made <= raster * 2; };
    if (!texture_.isNone() && serves(texture_raster_)) return;
    std::vector<SharedRaster>& shared = context.sprites.rastersOf(info);
    // Rasters the renderer has let go are forgotten; the next sprite that needs one asks again.
    std::erase_if(shared, [&renderer](const SharedRaster& entry) {
        return !entry.texture.isNone() && !renderer.isLoaded(entry.texture);
    });
    SharedRaster* chosen = nullptr;
    for (SharedRaster& entry : shared) {
        if (serves(entry.raster) && (chosen == nullptr || entry.raster < chosen->raster)) chosen = &entry;
    }
    if (chosen == nullptr) chosen = &shared.emplace_back(SharedRaster{raster, {}});
    if (chosen->texture.isNone()) {
        const float longest = std::max(info.pixel_size.x, info.pixel_size.y);
        const Vec2 wanted = info.pixel_size * (static_cast<float>(chosen->raster) / longest);
        const std::string file = info.file.string();
        chosen->texture =
            info.is_svg ? renderer.requestSvg(file, wanted, urgent, sliced) : renderer.loadImage(file);
        // Until the new raster is ready the old one goes on being drawn.
        if (chosen->texture.isNone()) {
            texture_pixels_ = -1.0F;  // ask again next frame
            return;
        }
    }
    texture_ = chosen->texture;
    texture_raster_ = chosen->raster;
    checked_losses_ = renderer.textureLosses();
}

void SpriteRenderer::describe(TypeBuilder<SpriteRenderer>& type) {
    type.field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY)
        .field("sortingLayerName", &SpriteRenderer::sortingLayerName)
        .field("sortingOrder", &SpriteRenderer::sortingOrder)
        .field("drawMode", &SpriteRenderer::drawMode)
        .field("size", &SpriteRenderer::size);
}

}  // namespace sprout
