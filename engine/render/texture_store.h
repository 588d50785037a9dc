// The renderer's textures: slots behind handles, the (file, raster size) cache and the fallback checker.
//
// Internal to the render area.
#pragma once

#include <SDL.h>

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/render.h"

namespace sprout::render::detail {

struct TextureSlot {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    uint32_t generation = 0;
    std::string cache_key;  // empty for textures made from pixels
};

class TextureStore {
  public:
    TextureStore() = default;
    ~TextureStore();
    TextureStore(const TextureStore&) = delete;
    TextureStore& operator=(const TextureStore&) = delete;

    void open(SDL_Renderer* renderer);
    void close();

    TextureHandle loadSvg(const std::string& path, int raster_width, int raster_height);
    TextureHandle loadImage(const std::string& path);
    TextureHandle createTexture(const Image& image);
    void unloadTexture(TextureHandle texture);

    // The slot behind a handle: nullptr for none, the fallback's for a stale handle (logged once).
    const TextureSlot* resolve(TextureHandle texture);
    const TextureSlot* find(TextureHandle texture) const;
    TextureHandle fallback() const { return fallback_; }

  private:
    TextureHandle cached(const std::string& key) const;
    // Takes the surface (frees it); returns none when the texture cannot be made.
    TextureHandle adoptSurface(SDL_Surface* surface, std::string cache_key, SDL_ScaleMode scale_mode);
    TextureHandle makeFallback();
    // Remembers the failure under `cache_key`; logs `message` only the first time `failure_key` (the kind
    // of load and the file) fails, so a broken sprite says so once however many zoom steps ask for it.
    TextureHandle refuse(const std::string& cache_key, const std::string& failure_key,
                         const std::string& message);

    SDL_Renderer* renderer_ = nullptr;
    std::vector<TextureSlot> slots_;  // slot 0 is never used, so index 0 reads as none
    std::vector<uint32_t> free_slots_;
    std::unordered_map<std::string, TextureHandle> by_key_;
    std::unordered_set<std::string> failed_files_;
    TextureHandle fallback_;
    bool stale_reported_ = false;
};

}  // namespace sprout::render::detail
