// Rasters kept on disk between runs, in the per-user cache folder: one file per (drawing, raster size),
// keyed by a hash of the drawing's bytes, so an edited drawing misses and a renamed one still hits.
//
// Internal to the render area. Safe to use from several threads at once: each file is written under a
// temporary name and renamed into place, and a file that does not check out is removed and rebuilt.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/render.h"

namespace sprout::render::detail {

// A quick 64-bit hash of bytes (FNV-1a over 8-byte words), for cache keys and file checks.
uint64_t hashBytes(std::span<const std::byte> bytes);

class RasterDiskCache {
  public:
    // An empty folder keeps nothing on disk.
    explicit RasterDiskCache(std::filesystem::path folder = {});

    bool enabled() const { return !folder_.empty(); }
    const std::filesystem::path& folder() const { return folder_; }

    // The raster made of the drawing with this content hash when asked to fill this box (it keeps its
    // shape, so it may come out smaller), when a file in good order holds it. A damaged or mismatching
    // file is removed (and reported in `damaged`) so it is rebuilt.
    std::optional<Image> read(uint64_t content_hash, int asked_width, int asked_height,
                              bool* damaged = nullptr) const;
    // Best effort: a full disk or a read-only folder only means the next run rasterises again.
    void write(uint64_t content_hash, int asked_width, int asked_height, const Image& image) const;

    std::filesystem::path fileOf(uint64_t content_hash, int asked_width, int asked_height) const;

    // Keeps the folder under `largest_bytes` by removing the rasters written or read longest ago (down
    // to three quarters of it), so sizes a run no longer asks for do not pile up.
    void trim(uintmax_t largest_bytes) const;

  private:
    std::filesystem::path folder_;
};

}  // namespace sprout::render::detail
