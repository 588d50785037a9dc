// Draws a sprite at its object's transform, on a sorting layer and order, simple or sliced.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/core.h"
#include "engine/graphics/drawable.h"
#include "engine/graphics/sprite.h"

namespace sprout {

enum class SpriteDrawMode { Simple, Sliced };
template <>
struct EnumNames<SpriteDrawMode> {
    static constexpr const char* names[] = {"Simple", "Sliced"};
};

class SpriteRenderer : public Component, public Drawable {
  public:
    void onEnable() override;
    void onDisable() override;

    // Designer values.
    SpriteName sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vec2 size{0, 0};  // drawn size in world units when sliced; zero means the sprite's own size

    // Geometry. Bounds are the world-space box around the drawn quad; an empty box at the object's
    // position when there is no sprite.
    Rect bounds() const;
    // The drawn quad in the object's own space (before its transform).
    Rect localRect() const;
    const SpriteInfo* spriteInfo() const;

    // Drawable.
    SortKey sortKey() const override;
    void appendDrawCommands(DrawContext& context) override;

    static void describe(TypeBuilder<SpriteRenderer>& type);

  private:
    // A sliced sprite's texture is never cut into tiles, so its raster fits one texture.
    static constexpr int kLargestSlicedRaster = 4096;

    // The drawn quad in the world, kept while nothing that places it changes: most sprites stand still
    // while the camera pans, and only need their corners projected again.
    struct WorldQuad {
        bool known = false;
        uint64_t stamp = 0;  // the transform's world stamp it was made at
        const SpriteInfo* info = nullptr;
        SpriteDrawMode mode = SpriteDrawMode::Simple;
        Vec2 size;
        Rect local;
        std::array<Vec2, 4> corners;  // top-left, top-right, bottom-right, bottom-left of the image
        Vec2 low;                     // the box around the corners
        Vec2 high;
        float z = 0.0F;
        Vec3 scale;                  // lossy
        float largest_scale = 0.0F;  // of its x and y, as a size
        float extent = 0.0F;         // the longest side rasters are sized by, in world units at scale 1
    };
    Rect localRectOf(const SpriteInfo& info) const;
    const WorldQuad& worldQuad(const SpriteInfo& info) {
        const bool kept = quad_.known && quad_.stamp == transform().worldStamp() && quad_.info == &info &&
                          quad_.mode == drawMode && quad_.size == size;
        return kept ? quad_ : placeQuad(info);
    }
    const WorldQuad& placeQuad(const SpriteInfo& info);
    // Keeps texture_ fit for `pixels` on screen; the common case, nothing changed, costs a few compares.
    void updateTexture(DrawContext& context, const SpriteInfo& info, float pixels, bool urgent) {
        if (pixels == texture_pixels_ && !texture_.isNone() && checked_renderer_ == context.renderer &&
            checked_losses_ == context.textureLosses())
            return;
        chooseTexture(context, info, pixels, urgent);
    }
    void chooseTexture(DrawContext& context, const SpriteInfo& info, float pixels, bool urgent);

    mutable SpriteLookup sprite_lookup_;
    WorldQuad quad_;
    render::TextureHandle texture_;
    int texture_raster_ = 0;
    float texture_pixels_ = -1.0F;  // the on-screen size the texture was last chosen for
    // The renderer and its count of textures let go when texture_ was last found loaded.
    const render::Renderer* checked_renderer_ = nullptr;
    uint64_t checked_losses_ = 0;
};

}  // namespace sprout
