// Loading SVG and PNG files into textures, caching them and standing in a checker for broken ones.
#include "engine/render/texture_store.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/log/log.h"

namespace sprout::render {

// Loads SVG files, image files and raw pixels into SDL textures and hands out handles made of a
// slot index and a generation. The file loaders look in by_key_ first, then read the file, decode
// it to a surface and pass that to adoptSurface, which uploads it and fills a slot. Failures yield
// the checker made by open, so callers can go on drawing. Unloading bumps a slot's generation,
// which lets find tell an old handle from the slot's next owner. Raster sizes are rounded up to
// fixed steps, so gradual zooming reuses a few sizes. Call open before loading.
int rasterSizeFor(float pixels) {
    constexpr int kLargest = 4096;
    // Written as a negated comparison so that NaN also ends here, along with zero and negative
    // sizes.
    if (!(pixels > 1.0F)) return 1;
    if (pixels >= static_cast<float>(kLargest)) return kLargest;
    // Steps are the whole pixel sizes ceil(2^(k/4)); start just below the request and walk up.
    const auto step = [](int k) {
        return static_cast<int>(std::ceil(std::exp2(static_cast<float>(k) / 4.0F)));
    };
    // Starting one step low absorbs rounding in log2. For 100 pixels, log2 times 4 is about 26.6,
    // so k starts at 25; the steps 77 and 91 are too small and 108 is returned.
    int k = static_cast<int>(std::floor(std::log2(pixels) * 4.0F)) - 1;
    while (static_cast<float>(step(k)) < pixels) ++k;
    return std::min(step(k), kLargest);
}

namespace detail {

TextureStore::~TextureStore() {
    close();
}

void TextureStore::open(SDL_Renderer* renderer) {
    close();
    renderer_ = renderer;
    // Slot 0 is reserved before the checker is made, so the checker takes slot 1 and no real
    // texture gets index 0.
    slots_.resize(1);
    fallback_ = makeFallback();
}

void TextureStore::close() {
    // Textures are destroyed while the renderer is still alive; close must therefore run before
    // the renderer is destroyed. An unused or unloaded slot holds nullptr and is skipped.
    for (TextureSlot& slot : slots_) {
        if (slot.texture != nullptr) SDL_DestroyTexture(slot.texture);
    }
    slots_.clear();
    free_slots_.clear();
    by_key_.clear();
    failed_files_.clear();
    fallback_ = {};
    renderer_ = nullptr;
    // A reopened store may report a stale handle once more.
    stale_reported_ = false;
}

TextureHandle TextureStore::cached(const std::string& key) const {
    const auto found = by_key_.find(key);
    return found != by_key_.end() ? found->second : TextureHandle{};
}

namespace {

// Generous for a drawing or a picture; anything larger is a mistake (or a folder, whose "size" reads
// as enormous).
constexpr Sint64 kLargestImageFile = Sint64{64} << 20;

// Reads a whole file; on failure says why in `reason` and returns false.
bool readWholeFile(const std::string& path, std::vector<char>& bytes, std::string& reason) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file == nullptr) {
        reason = "cannot open the file";
        return false;
    }
    // SDL_RWsize returns a negative number when the size is unknown, so this has to be tested
    // before the cast to size_t.
    const Sint64 size = SDL_RWsize(file);
    if (size < 0 || size > kLargestImageFile) {
        SDL_RWclose(file);
        reason = "not a file of a readable size";
        return false;
    }
    bytes.resize(static_cast<size_t>(size));
    // An empty file skips the read and counts as success with zero bytes; the decoders then reject
    // it as an image. A short read leaves fewer bytes than asked for and is reported below.
    const size_t read = size > 0 ? SDL_RWread(file, bytes.data(), 1, bytes.size()) : 0;
    SDL_RWclose(file);
    if (read != bytes.size()) {
        reason = "cannot read the file";
        return false;
    }
    return true;
}

}  // namespace

TextureHandle TextureStore::loadSvg(const std::string& path, int raster_width, int raster_height) {
    // The raster size is part of the key, so one drawing at 108 and at 128 pixels makes two
    // textures.
    const std::string key =
        "svg " + std::to_string(raster_width) + "x" + std::to_string(raster_height) + " " + path;
    if (const TextureHandle known = cached(key); !known.isNone()) return known;

    std::vector<char> bytes;
    std::string reason;
    if (!readWholeFile(path, bytes, reason)) {
        return refuse(
            key, path,
            "Sprite '" + path + "': " + reason + "; expected an SVG image there. Drawing a checker.");
    }
    // SDL_image leaks a little on text without an <svg> element, and such a file is no drawing anyway.
    SDL_Surface* surface = nullptr;
    reason = "no <svg> element in it";
    if (std::string_view(bytes.data(), bytes.size()).find("<svg") != std::string_view::npos) {
        // The stream borrows `bytes` without copying, so the vector must outlive the decoding. The
        // SVG loader does not close its stream, hence the explicit close after it.
        SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        surface = IMG_LoadSizedSVG_RW(memory, raster_width, raster_height);
        SDL_RWclose(memory);
        if (surface == nullptr) reason = SDL_GetError();
    }
    if (surface == nullptr) {
        return refuse(key, "svg " + path,
                      "Sprite '" + path + "': not a readable SVG image (" + reason + "). Drawing a checker.");
    }
    const TextureHandle texture = adoptSurface(surface, key, SDL_ScaleModeLinear);
    // A failed upload is cached as the checker too, so the next request for this key does not read
    // and decode the file again.
    by_key_[key] = texture.isNone() ? fallback_ : texture;
    return by_key_[key];
}

TextureHandle TextureStore::loadImage(const std::string& path) {
    const std::string key = "image " + path;
    if (const TextureHandle known = cached(key); !known.isNone()) return known;

    std::vector<char> bytes;
    std::string reason;
    if (!readWholeFile(path, bytes, reason)) {
        return refuse(key, "image " + path,
                      "Image '" + path + "': " + reason + "; expected a PNG image there. Drawing a checker.");
    }
    // The final 1 makes SDL_image close the stream itself, on failure as well, so there is no
    // close here.
    SDL_Surface* surface = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (surface == nullptr) {
        return refuse(
            key, path,
            "Image '" + path + "': not a readable image (" + SDL_GetError() + "). Drawing a checker.");
    }
    const TextureHandle texture = adoptSurface(surface, key, SDL_ScaleModeLinear);
    by_key_[key] = texture.isNone() ? fallback_ : texture;
    return by_key_[key];
}

TextureHandle TextureStore::refuse(const std::string& cache_key, const std::string& failure_key,
                                   const std::string& message) {
    if (failed_files_.insert(failure_key).second) log::error(message);
    // Storing the checker under the key makes later requests return from the cache without
    // touching the disk.
    by_key_[cache_key] = fallback_;
    return fallback_;
}

TextureHandle TextureStore::createTexture(const Image& image) {
    // The sign tests come first, so the cast and the product work on positive sizes. SDL would
    // read past the vector if the pixel count were smaller than width times height.
    const bool consistent = image.width > 0 && image.height > 0 &&
                            image.pixels.size() == static_cast<size_t>(image.width) * image.height;
    if (!consistent) {
        log::error("Texture from pixels: expected width x height pixels, got " + std::to_string(image.width) +
                   "x" + std::to_string(image.height) + " with " + std::to_string(image.pixels.size()) +
                   " pixels. Drawing a checker.");
        return fallback_;
    }
    // The surface only borrows the pixels; SDL copies them into the texture.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(image.pixels.data()), image.width, image.height,
                                           32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        log::error(std::string("Texture from pixels: ") + SDL_GetError() + ". Drawing a checker.");
        return fallback_;
    }
    // The empty key marks a texture that is in no cache, so unloading it erases nothing from
    // by_key_.
    const TextureHandle texture = adoptSurface(surface, {}, SDL_ScaleModeLinear);
    return texture.isNone() ? fallback_ : texture;
}

void TextureStore::unloadTexture(TextureHandle texture) {
    // The checker cannot be unloaded, since failed keys share its handle. A none, stale or already
    // unloaded handle does nothing, so a double unload cannot push the same slot onto the free
    // list twice.
    if (texture == fallback_ || find(texture) == nullptr) return;
    TextureSlot& slot = slots_[texture.index];
    SDL_DestroyTexture(slot.texture);
    if (!slot.cache_key.empty()) by_key_.erase(slot.cache_key);
    slot.texture = nullptr;
    slot.cache_key.clear();
    // From here copies of the handle no longer match. A first texture has generation 1, unloading
    // makes it 2 and the slot's next texture gets 3.
    ++slot.generation;
    free_slots_.push_back(texture.index);
}

// The pointer leads into the slots_ vector, so it is valid until a new texture grows the vector or
// the store closes. Use it at once and keep the handle instead.
const TextureSlot* TextureStore::find(TextureHandle texture) const {
    if (texture.isNone() || texture.index >= slots_.size()) return nullptr;
    const TextureSlot& slot = slots_[texture.index];
    return slot.generation == texture.generation && slot.texture != nullptr ? &slot : nullptr;
}

const TextureSlot* TextureStore::resolve(TextureHandle texture) {
    if (texture.isNone()) return nullptr;
    if (const TextureSlot* slot = find(texture)) return slot;
    if (!stale_reported_) {
        log::error(
            "Renderer: a draw command uses a texture that was unloaded or belongs to another renderer; "
            "drawing a checker.");
        stale_reported_ = true;
    }
    // This is nullptr if the checker itself could not be made, so callers must test the result in
    // any case.
    return find(fallback_);
}

TextureHandle TextureStore::adoptSurface(SDL_Surface* surface, std::string cache_key,
                                         SDL_ScaleMode scale_mode) {
    SDL_Texture* created = SDL_CreateTextureFromSurface(renderer_, surface);
    // The size is copied out before the surface is freed, because both the error message and the
    // slot need it.
    const int width = surface->w;
    const int height = surface->h;
    SDL_FreeSurface(surface);
    if (created == nullptr) {
        log::error(std::string("Renderer: cannot make a ") + std::to_string(width) + "x" +
                   std::to_string(height) + " texture (" + SDL_GetError() + ")" +
                   (cache_key.empty() ? "" : " for " + cache_key));
        return {};
    }
    SDL_SetTextureBlendMode(created, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(created, scale_mode);

    uint32_t index = 0;
    // Freed slots are reused last in, first out, so the vector grows only when none is free.
    if (!free_slots_.empty()) {
        index = free_slots_.back();
        free_slots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    // The reference is taken after emplace_back, which may move the whole vector.
    TextureSlot& slot = slots_[index];
    slot.texture = created;
    slot.width = width;
    slot.height = height;
    ++slot.generation;
    slot.cache_key = std::move(cache_key);
    return TextureHandle{index, slot.generation};
}

// Paints 4-pixel cells into a 16 by 16 square: cell (0,0) is magenta, (1,0) dark grey and (1,1)
// magenta again. Nearest scaling keeps the cell edges sharp when it is stretched.
TextureHandle TextureStore::makeFallback() {
    constexpr int kSize = 16;
    constexpr int kCell = 4;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return {};
    auto* pixels = static_cast<Pixel*>(surface->pixels);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const bool magenta = ((x / kCell) + (y / kCell)) % 2 == 0;
            // The pitch is in bytes and may include row padding, so it is divided by the 4 bytes
            // of a pixel to step between rows.
            pixels[y * (surface->pitch / 4) + x] = magenta ? Pixel{255, 0, 255, 255} : Pixel{40, 40, 40, 255};
        }
    }
    return adoptSurface(surface, {}, SDL_ScaleModeNearest);
}

}  // namespace detail
}  // namespace sprout::render
