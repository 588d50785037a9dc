// The raster workers and the one place a drawing file becomes pixels.
#include "engine/render/raster_queue.h"

#include <SDL.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string_view>

#include "engine/platform/image_library.h"
#include "engine/render/svg_check.h"

namespace sprout::render::detail {
namespace {

// Generous for a drawing; anything larger is a mistake (or a folder, whose "size" reads as enormous).
constexpr std::streamoff kLargestDrawingFile = std::streamoff{64} << 20;

// A few rooms' rasters at two or three screen sizes.
constexpr uintmax_t kLargestDiskCacheBytes = uintmax_t{256} << 20;
// Drawings of more pixels than this are first drawn at an eighth of their size to see whether
// anything of them shows.
constexpr int64_t kProbedRasterPixels = int64_t{1} << 20;
constexpr int kProbeDivisor = 8;

bool readDrawingFile(const std::string& path, std::vector<char>& bytes, std::string& reason) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) {
        reason = "cannot open the file";
        return false;
    }
    const std::streamoff size = file.tellg();
    if (size < 0 || size > kLargestDrawingFile) {
        reason = "not a file of a readable size";
        return false;
    }
    bytes.resize(static_cast<size_t>(size));
    file.seekg(0);
    if (size > 0 && !file.read(bytes.data(), size)) {
        reason = "cannot read the file";
        return false;
    }
    return true;
}

std::optional<Image> drawSvg(const std::vector<char>& bytes, int width, int height, std::string& reason) {
    // The file is read again here, so it is checked again: the rasteriser reads past its buffers on some
    // forms (and SDL_image leaks a little on text without an <svg> element).
    if (std::string problem; svgDrawingProblem(std::string_view(bytes.data(), bytes.size()), problem)) {
        reason = "not drawn: " + problem;
        return std::nullopt;
    }
    SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* drawn = platform::image::loadSizedSvg(memory, width, height);
    SDL_RWclose(memory);
    if (drawn == nullptr) {
        reason = SDL_GetError();
        return std::nullopt;
    }
    Image image;
    image.width = drawn->w;
    image.height = drawn->h;
    image.pixels.resize(static_cast<size_t>(drawn->w) * drawn->h);
    const int copied =
        SDL_ConvertPixels(drawn->w, drawn->h, drawn->format->format, drawn->pixels, drawn->pitch,
                          SDL_PIXELFORMAT_RGBA32, image.pixels.data(), drawn->w * 4);
    SDL_FreeSurface(drawn);
    if (copied != 0) {
        reason = SDL_GetError();
        return std::nullopt;
    }
    return image;
}

bool everyPixelClear(const Image& image) {
    return std::all_of(image.pixels.begin(), image.pixels.end(),
                       [](const Pixel& pixel) { return pixel.a == 0; });
}

}  // namespace

RasterResult rasteriseDrawing(const RasterJob& job, const RasterDiskCache& cache, uint32_t pixel_format) {
    RasterResult result;
    result.job = job;
    std::vector<char> bytes;
    if (!readDrawingFile(job.path, bytes, result.error)) {
        result.file_unreadable = true;
        return result;
    }
    const uint64_t content = hashBytes(std::as_bytes(std::span(bytes)));
    std::optional<Image> image = cache.read(content, job.width, job.height);
    result.from_disk = image.has_value();
    if (!image && int64_t{job.width} * job.height > kProbedRasterPixels) {
        // Drawn small first: one with nothing visible (an invisible extent stretched over a room) is
        // then known without holding its full size twice, 128 MB for a 4096 px square.
        const std::optional<Image> probe = drawSvg(bytes, std::max(job.width / kProbeDivisor, 1),
                                                   std::max(job.height / kProbeDivisor, 1), result.error);
        if (!probe) return result;
        if (everyPixelClear(*probe)) {
            image = Image{1, 1, {Pixel{0, 0, 0, 0}}};
            cache.write(content, job.width, job.height, *image);
        }
    }
    if (!image) {
        image = drawSvg(bytes, job.width, job.height, result.error);
        if (!image) return result;
        if (everyPixelClear(*image)) image = Image{1, 1, {Pixel{0, 0, 0, 0}}};
        cache.write(content, job.width, job.height, *image);
    }
    result.blank = everyPixelClear(*image);
    result.width = image->width;
    result.height = image->height;
    result.pixel_format = pixel_format != 0 ? pixel_format : static_cast<uint32_t>(SDL_PIXELFORMAT_RGBA32);
    // The pixels change their order in place and move on: a long wall is tens of megabytes.
    std::vector<Pixel>& pixels = image->pixels;
    if (result.pixel_format == SDL_PIXELFORMAT_ARGB8888) {
        for (Pixel& pixel : pixels) std::swap(pixel.r, pixel.b);  // B, G, R, A in memory
    } else if (result.pixel_format != SDL_PIXELFORMAT_RGBA32) {
        std::vector<Pixel> converted(pixels.size());
        if (SDL_ConvertPixels(image->width, image->height, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                              image->width * 4, result.pixel_format, converted.data(),
                              image->width * 4) != 0) {
            result.error = SDL_GetError();
            return result;
        }
        pixels = std::move(converted);
    }
    result.pixels = std::move(pixels);
    return result;
}

RasterQueue::~RasterQueue() {
    stop();
}

void RasterQueue::start(int threads, RasterDiskCache cache, uint32_t pixel_format) {
    stop();
    cache_ = std::move(cache);
    pixel_format_ = pixel_format;
    stopping_ = false;
    for (int index = 0; index < std::max(threads, 1); ++index) workers_.emplace_back([this] { work(); });
}

void RasterQueue::stop() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        waiting_.clear();
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) worker.join();
    workers_.clear();
    const std::lock_guard lock(mutex_);
    done_.clear();
    busy_ = 0;
    outstanding_ = 0;
}

void RasterQueue::push(RasterJob job, bool urgent) {
    {
        const std::lock_guard lock(mutex_);
        if (urgent) {
            waiting_.push_front(std::move(job));
        } else {
            waiting_.push_back(std::move(job));
        }
        ++outstanding_;
    }
    wake_.notify_one();
}

std::vector<RasterResult> RasterQueue::takeFinished() {
    const std::lock_guard lock(mutex_);
    return takeDoneLocked();
}

std::vector<RasterResult> RasterQueue::waitForSome() {
    std::unique_lock lock(mutex_);
    if (workers_.empty() && !waiting_.empty()) {
        runNextHere(lock);
    }
    finished_.wait(lock, [this] { return !done_.empty() || (waiting_.empty() && busy_ == 0); });
    return takeDoneLocked();
}

std::vector<RasterResult> RasterQueue::waitForAll() {
    std::unique_lock lock(mutex_);
    // Without workers the caller does the work itself.
    while (workers_.empty() && !waiting_.empty()) {
        runNextHere(lock);
    }
    finished_.wait(lock, [this] { return waiting_.empty() && busy_ == 0; });
    return takeDoneLocked();
}

std::vector<RasterResult> RasterQueue::takeDoneLocked() {
    std::vector<RasterResult> taken = std::move(done_);
    done_.clear();
    outstanding_ -= static_cast<int>(taken.size());
    return taken;
}

void RasterQueue::runNextHere(std::unique_lock<std::mutex>& lock) {
    RasterJob job = std::move(waiting_.front());
    waiting_.pop_front();
    lock.unlock();
    RasterResult result = rasteriseDrawing(job, cache_, pixel_format_);
    lock.lock();
    done_.push_back(std::move(result));
}

int RasterQueue::outstanding() const {
    const std::lock_guard lock(mutex_);
    return outstanding_;
}

void RasterQueue::work() {
    // The first worker keeps the disk cache in bounds before it starts.
    std::call_once(trimmed_, [this] { cache_.trim(kLargestDiskCacheBytes); });
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (stopping_) return;
        RasterJob job = std::move(waiting_.front());
        waiting_.pop_front();
        ++busy_;
        lock.unlock();
        RasterResult result = rasteriseDrawing(job, cache_, pixel_format_);
        lock.lock();
        --busy_;
        done_.push_back(std::move(result));
        finished_.notify_all();
    }
}

}  // namespace sprout::render::detail
