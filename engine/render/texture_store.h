// The renderer's textures: slots behind handles, the (file, raster size) cache, rasters made off the
// main thread and the fallback checker.
//
// A drawing wider than the largest texture is kept as tiles side by side, each its own texture, so a
// long wall stays as sharp as it is on screen. Rasters asked for with `requestSvg` are forgotten when
// nothing has drawn them for a while; those loaded with `loadSvg` and `loadImage` stay.
//
// Internal to the render area.
#pragma once

#include <SDL.h>

#include <cstdint>

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/render/raster_queue.h"
#include "engine/render/render.h"

namespace sprout::render::detail {

// The widest texture made; wider rasters become tiles. Every renderer SDL has takes this size.
constexpr int kLargestTextureSide = 4096;

// One texture of a tiled raster: the columns [first_column, first_column + width) of the whole.
struct TextureTile {
    SDL_Texture* texture = nullptr;
    int first_column = 0;
    int width = 0;
};

struct TextureSlot {
    SDL_Texture* texture = nullptr;  // the whole raster, or its first tile
    int width = 0;                   // of the whole raster
    int height = 0;
    uint32_t generation = 0;
    std::string cache_key;           // empty for textures made from pixels
    std::vector<TextureTile> tiles;  // empty unless the raster is wider than one texture
    bool evictable = false;
    bool blank = false;  // a drawing with nothing visible: one clear pixel, never drawn
    // Made ahead of need (a loading scene readying the next) and not drawn since.
    bool waiting_to_be_drawn = false;
    uint64_t last_used_frame = 0;
};

// A finished raster on its way into textures, a band of rows at a time.
struct TextureUpload {
    RasterResult result;
    std::vector<TextureTile> tiles;  // made so far; the last is filled down to `next_row`
    int next_row = 0;
    bool failed = false;
    // Spread over frames (a raster from the workers): cut into tiles small enough to make one a frame.
    bool paced = true;
};

// What the store has done with rasters since it opened.
struct RasterCounters {
    int64_t made = 0;  // textures made from rasters, including those the disk cache held
    int64_t from_disk = 0;
    double upload_milliseconds = 0.0;  // main-thread time spent turning rasters into textures
};

class TextureStore {
  public:
    TextureStore() = default;
    ~TextureStore();
    TextureStore(const TextureStore&) = delete;
    TextureStore& operator=(const TextureStore&) = delete;

    void open(SDL_Renderer* renderer);
    void close();

    // Rasterising off the main thread (and through a disk cache when `cache_folder` is given).
    void startWorkers(int threads, const std::filesystem::path& cache_folder);

    TextureHandle loadSvg(const std::string& path, int raster_width, int raster_height);
    // The raster when it is ready; otherwise asks the workers for it (once) and returns none.
    // `one_texture`: not cut into tiles to go up over frames (a nine-slice sprite's), kept apart from the
    // same raster asked for otherwise.
    TextureHandle requestSvg(const std::string& path, int raster_width, int raster_height, bool urgent,
                             bool one_texture = false);
    // Turns finished rasters into textures, up to about `byte_budget` bytes of pixels copied (always one
    // step; making a texture counts several times its size).
    void collectFinished(size_t byte_budget);
    // Waits for every raster asked for and turns them all into textures, except those of more than
    // `stand_in_above` bytes: each of those is drawn from a stand-in a quarter its size, made at once
    // from its pixels, while it goes up over the next frames within their upload budget. A scene's
    // first frame then shows everything without making a screen-sized texture in one go.
    void finishAll(size_t stand_in_above = SIZE_MAX);
    // Waits until the workers have handed back every raster asked for, leaving their upload to
    // `collectFinished`.
    void waitForWorkers();
    int pendingRasters() const { return static_cast<int>(pending_.size()); }
    // The renderer's frame: a raster made now counts as used now, so one asked for ahead of need
    // lives its full time before it is drawn.
    void setFrame(uint64_t frame) { frame_ = frame; }
    // Forgets requested rasters not drawn for `kept_frames` frames, and those not drawn since
    // `kept_since` (the start of a scene, once its first frames have asked for what they show).
    void evictUnused(uint64_t frame, uint64_t kept_frames, uint64_t kept_since = 0);
    // Forgets requested rasters not drawn in `frame`, least recently drawn first, until those left
    // take at most `byte_budget` bytes: a room panned end to end stays within a phone's means. Rasters
    // made ahead of need and not drawn yet (what a loading scene readies for the next) have a budget
    // of their own (`ahead_byte_budget`, by default the same size), spent oldest first: the loading
    // scene's own drawings do not push out the next scene's, which would then all be made again on
    // its first frame.
    void evictOverBudget(uint64_t frame, size_t byte_budget, std::optional<size_t> ahead_byte_budget = {});
    // Bytes of pixels in requested rasters, which the budget above bounds.
    size_t evictableBytes() const;
    void markUsed(TextureHandle texture, uint64_t frame);
    const RasterCounters& counters() const { return counters_; }
    TextureHandle loadImage(const std::string& path);
    TextureHandle createTexture(const Image& image);
    // `later`: the handle goes now and the texture within the next frames' share of letting go.
    void unloadTexture(TextureHandle texture, bool later = false);

    // The slot behind a handle: nullptr for none, the fallback's for a stale handle (logged once).
    const TextureSlot* resolve(TextureHandle texture);
    const TextureSlot* find(TextureHandle texture) const;
    TextureHandle fallback() const { return fallback_; }
    // Raised whenever textures are let go (one unloaded, or all on close); never reset.
    uint64_t losses() const { return losses_; }

  private:
    TextureHandle cached(const std::string& key) const;
    // Takes the surface (frees it); returns none when the texture cannot be made.
    TextureHandle adoptSurface(SDL_Surface* surface, std::string cache_key, SDL_ScaleMode scale_mode);
    TextureHandle makeFallback();
    TextureHandle adoptRaster(RasterResult& result);
    // Copies about `byte_budget - spent` bytes (at least one row) of the raster into its textures,
    // adding to `spent`; true once it is all in (or has failed).
    bool advanceUpload(TextureUpload& upload, size_t& spent, size_t byte_budget);
    TextureHandle finishUpload(TextureUpload& upload);
    // finishUpload for a raster back from the workers: evictable, and waiting to be drawn if it was
    // only asked for ahead of need.
    void adoptFinished(TextureUpload& upload);
    void makeStandIn(const RasterResult& result);
    void destroySlotTextures(TextureSlot& slot);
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

    RasterQueue queue_;
    std::unordered_set<std::string> pending_;      // keys asked of the workers and not yet made
    std::unordered_set<std::string> asked_ahead_;  // of those, asked only ahead of need
    std::deque<TextureUpload> finished_;           // back from the workers, waiting for the upload budget
    // Drawn in place of the rasters of these keys until they are up; let go then.
    std::unordered_map<std::string, TextureHandle> stand_ins_;
    // Textures let go of and not yet destroyed, with their bytes: a few megabytes go each frame.
    std::deque<std::pair<SDL_Texture*, size_t>> retired_;
    RasterCounters counters_;
    uint64_t frame_ = 0;
    uint64_t losses_ = 0;
};

}  // namespace sprout::render::detail
