// Rasterising drawings off the main thread: the main thread asks, worker threads read the file, find
// the raster in the disk cache or draw it, and the main thread collects the finished pixels.
//
// Internal to the render area. Only the main thread calls the queue; results come back in the order
// they finish.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/raster_disk_cache.h"
#include "engine/render/render.h"

namespace sprout::render::detail {

struct RasterJob {
    std::string key;  // the texture store's cache key
    std::string path;
    int width = 0;  // the whole raster; it may be cut into tiles later
    int height = 0;
    bool one_texture = false;  // never cut into tiles narrower than the largest texture
};

struct RasterResult {
    RasterJob job;
    // Pixels in `pixel_format` (an SDL pixel format), rows top to bottom, `width * 4` bytes a row.
    std::vector<Pixel> pixels;
    uint32_t pixel_format = 0;
    int width = 0;
    int height = 0;
    std::string error;             // why there are no pixels; empty on success
    bool file_unreadable = false;  // the error is about reading the file, not what it holds
    bool from_disk = false;
    // Nothing of the drawing shows (every pixel clear): kept as one clear pixel and never drawn, so an
    // invisible extent stretched over a room costs neither memory nor pixel fill.
    bool blank = false;
};

// Reads and rasterises one drawing at once, on the calling thread, through the disk cache.
RasterResult rasteriseDrawing(const RasterJob& job, const RasterDiskCache& cache, uint32_t pixel_format);

class RasterQueue {
  public:
    RasterQueue() = default;
    ~RasterQueue();
    RasterQueue(const RasterQueue&) = delete;
    RasterQueue& operator=(const RasterQueue&) = delete;

    // Starts the workers; pixels come back in `pixel_format`, the renderer's own.
    void start(int threads, RasterDiskCache cache, uint32_t pixel_format);
    void stop();
    bool running() const { return !workers_.empty(); }

    // `urgent` jobs (on screen now) go before those asked ahead of need (just off screen).
    void push(RasterJob job, bool urgent);
    // Results finished so far.
    std::vector<RasterResult> takeFinished();
    // Blocks until at least one result is unread (or nothing is left to do) and returns them.
    std::vector<RasterResult> waitForSome();
    // Blocks until every queued job has finished, then returns all unread results.
    std::vector<RasterResult> waitForAll();
    // Jobs asked for and not yet taken back.
    int outstanding() const;

    const RasterDiskCache& cache() const { return cache_; }
    uint32_t pixelFormat() const { return pixel_format_; }

  private:
    // Both with the mutex held: hand over what is done; rasterise the next waiting job on the calling
    // thread (the lock is let go while it runs).
    std::vector<RasterResult> takeDoneLocked();
    void runNextHere(std::unique_lock<std::mutex>& lock);
    void work();

    RasterDiskCache cache_;
    uint32_t pixel_format_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    std::deque<RasterJob> waiting_;
    std::vector<RasterResult> done_;
    int busy_ = 0;
    int outstanding_ = 0;
    bool stopping_ = false;
    std::once_flag trimmed_;
    std::vector<std::thread> workers_;
};

}  // namespace sprout::render::detail
