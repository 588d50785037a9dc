// Sprites: named SVG (or PNG) images in assets/sprites with their size in world units and pivot.
//
// A sprite's world size is its image size divided by its pixels per unit (108 at the design
// resolution, where the screen shows 10 world units of 1080 pixels). The pivot is the point of the
// image that sits on the object's position, in 0..1 from the bottom-left; it is the centre unless the
// SVG root carries data-pivot="x y".
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/field_codec.h"
#include "engine/math/math.h"
#include "engine/render/render.h"

namespace sprout {

class AssetCatalog;
class World;

struct SpriteKind {
    static constexpr const char* name = "sprite";
};
using SpriteName = AssetName<SpriteKind>;

constexpr float kDefaultPixelsPerUnit = 108.0F;

struct SpriteInfo {
    std::filesystem::path file;
    bool is_svg = true;
    Vec2 pixel_size{1, 1};   // the image's own size in pixels
    Vec2 pivot{0.5F, 0.5F};  // 0..1 from the bottom-left
    float pixels_per_unit = kDefaultPixelsPerUnit;
    // Nine-slice borders in image pixels (from data-slice="left top right bottom").
    float border_left = 0, border_top = 0, border_right = 0, border_bottom = 0;

    Vec2 worldSize() const { return pixel_size / pixels_per_unit; }
};

// A raster of a sprite's drawing that the sprites showing it share; the texture is none until made.
struct SharedRaster {
    int raster = 0;  // the longest side, a step of render::rasterSizeFor
    render::TextureHandle texture;
};

class SpriteLibrary {
  public:
    explicit SpriteLibrary(const AssetCatalog& catalog) : catalog_(catalog) {}

    // The sprite's facts, read once; nullptr (and one logged error naming it) when it is missing or broken.
    const SpriteInfo* find(const SpriteName& sprite);
    const SpriteInfo* find(const std::string& name) { return find(SpriteName{name}); }

    // The rasters of a drawing in use. Sprites of one drawing at near sizes share one, so they draw with
    // one texture (one batch where they follow each other in depth) and it is made once.
    std::vector<SharedRaster>& rastersOf(const SpriteInfo& sprite) { return rasters_[&sprite]; }

  private:
    const AssetCatalog& catalog_;
    std::unordered_map<std::string, std::optional<SpriteInfo>> sprites_;
    std::unordered_map<const SpriteInfo*, std::vector<SharedRaster>> rasters_;
};

// Remembers the facts of the sprite a component last showed, so that they are looked up again only
// when the component's sprite name changes.
class SpriteLookup {
  public:
    // Every sprite asks every frame: the unchanged name is told by comparing it in place.
    const SpriteInfo* find(World& world, const SpriteName& sprite) {
        return sameText(name_, sprite.name) && !name_.empty() ? info_ : findAgain(world, sprite);
    }

  private:
    static bool sameText(const std::string& a, const std::string& b) {
        if (a.size() != b.size()) return false;
        for (size_t index = 0; index < a.size(); ++index) {
            if (a[index] != b[index]) return false;
        }
        return true;
    }
    const SpriteInfo* findAgain(World& world, const SpriteName& sprite);

    std::string name_;
    const SpriteInfo* info_ = nullptr;
};

// Reads size, pivot and slice borders from an SVG's root element; false with a reason when it has none.
bool readSvgFacts(const std::string& text, SpriteInfo& info, std::string& error);

}  // namespace sprout
