// Loading SVG and PNG files into textures, caching them and standing in a checker for broken ones.
#include "engine/render/texture_store.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/log/log.h"
#include "engine/platform/image_library.h"

namespace sprout::render {

int rasterSizeFor(float pixels) {
    constexpr int kLargest = 16384;
    if (!(pixels > 1.0F)) return 1;
    if (pixels >= static_cast<float>(kLargest)) return kLargest;
    // Rasters cut into tiles go up in steps of 256 pixels: a long wall is made at about its size on
    // screen, not up to a fifth larger in each direction (tens of megabytes).
    constexpr int kTiledStep = 256;
    if (pixels > static_cast<float>(detail::kLargestTextureSide))
        return std::min(kLargest, static_cast<int>(std::ceil(pixels / kTiledStep)) * kTiledStep);
    // Steps are the whole pixel sizes ceil(2^(k/4)); start just below the request and walk up.
    const auto step = [](int k) {
        return static_cast<int>(std::ceil(std::exp2(static_cast<float>(k) / 4.0F)));
    };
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
    ++losses_;
    queue_.stop();
    pending_.clear();
    asked_ahead_.clear();
    stand_ins_.clear();
    for (const TextureUpload& upload : finished_) {
        for (const TextureTile& tile : upload.tiles) SDL_DestroyTexture(tile.texture);
    }
    finished_.clear();
    for (const auto& [texture, bytes] : retired_) SDL_DestroyTexture(texture);
    retired_.clear();
    for (TextureSlot& slot : slots_) destroySlotTextures(slot);
    slots_.clear();
    free_slots_.clear();
    by_key_.clear();
    failed_files_.clear();
    fallback_ = {};
    renderer_ = nullptr;
    stale_reported_ = false;
    counters_ = {};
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

std::string svgKey(const std::string& path, int width, int height) {
    return "svg " + std::to_string(width) + "x" + std::to_string(height) + " " + path;
}

uint32_t preferredFormat(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0 && info.num_texture_formats > 0) {
        for (Uint32 index = 0; index < info.num_texture_formats; ++index) {
            const Uint32 format = info.texture_formats[index];
            // A format with alpha that the pixels convert into without loss.
            if (SDL_ISPIXELFORMAT_ALPHA(format) && SDL_BITSPERPIXEL(format) == 32) return format;
        }
    }
    return static_cast<uint32_t>(SDL_PIXELFORMAT_RGBA32);
}

SDL_Texture* emptyTexture(SDL_Renderer* renderer, uint32_t pixel_format, int width, int height) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, pixel_format, SDL_TEXTUREACCESS_STATIC, width, height);
    if (texture == nullptr) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

// Making a texture costs several times what filling it does (its memory is fresh and cleared first):
// about a third of a millisecond a megabyte against a twentieth. A 14 MB backdrop made as one texture
// took a frame 6.5 ms, a 4096-wide tile of a wall (some 18 MB) 9 ms. So a raster from the workers goes
// up as tiles of at most this many bytes, each made in a frame of its own, while one asked for now
// (`loadSvg`) stays whole up to the largest texture, as nine-slice images draw from one texture.
constexpr size_t kPacedTileBytes = size_t{2} << 20;
constexpr int kTileColumnStep = 256;
// Making a texture counts this many times its bytes against a frame's upload budget.
constexpr size_t kMakingCostFactor = 6;

int uploadTileWidth(int raster_width, int raster_height, bool paced) {
    constexpr int kWholeRasterTileWidth = 1024;  // columns of a raster wider than one texture
    if (!paced) return raster_width > kLargestTextureSide ? kWholeRasterTileWidth : kLargestTextureSide;
    const size_t column_bytes = static_cast<size_t>(std::max(raster_height, 1)) * 4;
    const int fitting =
        static_cast<int>(std::min<size_t>(kPacedTileBytes / column_bytes, kLargestTextureSide));
    return std::max(kTileColumnStep, fitting / kTileColumnStep * kTileColumnStep);
}

double millisecondsSince(Uint64 start) {
    return static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

void TextureStore::startWorkers(int threads, const std::filesystem::path& cache_folder) {
    if (renderer_ == nullptr) return;
    queue_.start(threads, RasterDiskCache(cache_folder), preferredFormat(renderer_));
}

TextureHandle TextureStore::loadSvg(const std::string& path, int raster_width, int raster_height) {
    const std::string key = svgKey(path, raster_width, raster_height);
    if (pending_.count(key) != 0) finishAll();
    if (const TextureHandle known = cached(key); !known.isNone()) {
        if (known != fallback_) slots_[known.index].evictable = false;
        return known;
    }
    RasterResult result =
        rasteriseDrawing({key, path, raster_width, raster_height}, queue_.cache(),
                         queue_.running() ? queue_.pixelFormat() : preferredFormat(renderer_));
    return adoptRaster(result);
}

TextureHandle TextureStore::requestSvg(const std::string& path, int raster_width, int raster_height,
                                       bool urgent, bool one_texture) {
    std::string key = (one_texture ? "whole " : "") + svgKey(path, raster_width, raster_height);
    if (const TextureHandle known = cached(key); !known.isNone()) return known;
    if (!queue_.running()) {
        const TextureHandle made = loadSvg(path, raster_width, raster_height);
        if (made != fallback_) slots_[made.index].evictable = true;
        return made;
    }
    if (urgent) {
        asked_ahead_.erase(key);
    } else if (pending_.count(key) == 0) {
        asked_ahead_.insert(key);
    }
    if (pending_.insert(key).second)
        queue_.push({std::move(key), path, raster_width, raster_height, one_texture}, urgent);
    return {};
}

void TextureStore::collectFinished(size_t byte_budget) {
    if (!queue_.running()) return;
    for (RasterResult& result : queue_.takeFinished())
        finished_.push_back(TextureUpload{.result = std::move(result), .tiles = {}});
    // A long wall's raster is tens of megabytes: it goes up in bands over several frames, and is
    // drawn once whole.
    size_t spent = 0;
    while (!finished_.empty() && (spent == 0 || spent < byte_budget)) {
        TextureUpload& upload = finished_.front();
        if (!advanceUpload(upload, spent, byte_budget)) break;
        adoptFinished(upload);
        finished_.pop_front();
    }
}

void TextureStore::adoptFinished(TextureUpload& upload) {
    const bool asked_ahead = asked_ahead_.erase(upload.result.job.key) != 0;
    const TextureHandle made = finishUpload(upload);
    if (made != fallback_ && !made.isNone()) {
        slots_[made.index].evictable = true;
        slots_[made.index].waiting_to_be_drawn = asked_ahead;
    }
}

namespace {
// The pixels of rasters behind stand-ins wait in memory beside the textures they go into: a backdrop
// or two, not a room's long walls, which would raise the peak by tens of megabytes.
constexpr size_t kMostPixelsBehindStandIns = size_t{16} << 20;

size_t pixelBytes(const RasterResult& result) {
    return static_cast<size_t>(result.width) * static_cast<size_t>(result.height) * 4;
}
}  // namespace

void TextureStore::finishAll(size_t stand_in_above) {
    if (!queue_.running()) return;
    for (RasterResult& result : queue_.takeFinished())
        finished_.push_back(TextureUpload{.result = std::move(result), .tiles = {}});
    while (true) {
        // Made into textures as they come, so their pixels never wait in memory all at once; the
        // large ones stay queued behind their stand-ins.
        std::deque<TextureUpload> left;
        size_t held = 0;  // pixels waiting behind stand-ins
        for (TextureUpload& upload : finished_) {
            const size_t bytes = pixelBytes(upload.result);
            // One already going up holds its pixels either way: finishing it now would make the rest
            // of a long wall's tiles in this frame.
            const bool begun = !upload.tiles.empty();
            const bool large = upload.result.error.empty() && !upload.failed && !upload.result.blank &&
                               bytes > stand_in_above && (begun || held + bytes <= kMostPixelsBehindStandIns);
            if (large) {
                if (stand_ins_.count(upload.result.job.key) == 0) makeStandIn(upload.result);
                if (stand_ins_.count(upload.result.job.key) != 0) {
                    held += bytes;
                    left.push_back(std::move(upload));
                    continue;
                }
            }
            size_t spent = 0;
            advanceUpload(upload, spent, SIZE_MAX);
            adoptFinished(upload);
        }
        finished_ = std::move(left);
        // Every key still pending without a stand-in is with the workers.
        if (pending_.size() <= stand_ins_.size()) break;
        std::vector<RasterResult> arrived = queue_.waitForSome();
        if (arrived.empty()) break;
        for (RasterResult& result : arrived)
            finished_.push_back(TextureUpload{.result = std::move(result), .tiles = {}});
    }
}

void TextureStore::makeStandIn(const RasterResult& result) {
    // Each pixel the mean of the middle four of its four-by-four block: smooth enough for the few
    // frames it shows, and a sixteenth of the memory to make. The four are summed as packed 32-bit
    // words, two channels at a time, as a backdrop's stand-in is made in a scene's first frame.
    const Uint64 start = SDL_GetPerformanceCounter();
    constexpr int kFactor = 4;
    const int width = std::max(1, result.width / kFactor);
    const int height = std::max(1, result.height / kFactor);
    std::vector<Pixel> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    std::vector<int> columns(static_cast<size_t>(width) * 2);
    for (int x = 0; x < width; ++x) {
        columns[static_cast<size_t>(x) * 2] = std::min(x * kFactor + 1, result.width - 1);
        columns[static_cast<size_t>(x) * 2 + 1] = std::min(x * kFactor + 2, result.width - 1);
    }
    const auto word = [](const Pixel& pixel) {
        return uint32_t{pixel.r} | (uint32_t{pixel.g} << 8) | (uint32_t{pixel.b} << 16) |
               (uint32_t{pixel.a} << 24);
    };
    constexpr uint32_t kLowLanes = 0x00FF00FFU;
    for (int y = 0; y < height; ++y) {
        const Pixel* upper = result.pixels.data() +
                             static_cast<size_t>(std::min(y * kFactor + 1, result.height - 1)) * result.width;
        const Pixel* lower = result.pixels.data() +
                             static_cast<size_t>(std::min(y * kFactor + 2, result.height - 1)) * result.width;
        Pixel* out = pixels.data() + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            const int left = columns[static_cast<size_t>(x) * 2];
            const int right = columns[static_cast<size_t>(x) * 2 + 1];
            const uint32_t p0 = word(upper[left]);
            const uint32_t p1 = word(upper[right]);
            const uint32_t p2 = word(lower[left]);
            const uint32_t p3 = word(lower[right]);
            // Bytes 0 and 2 in one sum, 1 and 3 in the other: each lane holds up to 4 * 255 + 2.
            const uint32_t even =
                (p0 & kLowLanes) + (p1 & kLowLanes) + (p2 & kLowLanes) + (p3 & kLowLanes) + 0x00020002U;
            const uint32_t odd = ((p0 >> 8) & kLowLanes) + ((p1 >> 8) & kLowLanes) + ((p2 >> 8) & kLowLanes) +
                                 ((p3 >> 8) & kLowLanes) + 0x00020002U;
            const uint32_t mean = ((even >> 2) & kLowLanes) | (((odd >> 2) & kLowLanes) << 8);
            out[x] = {static_cast<uint8_t>(mean), static_cast<uint8_t>(mean >> 8),
                      static_cast<uint8_t>(mean >> 16), static_cast<uint8_t>(mean >> 24)};
        }
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4, result.pixel_format);
    if (surface == nullptr) return;  // the raster is then simply missing until it is up
    const TextureHandle stand_in = adoptSurface(surface, {}, SDL_ScaleModeLinear);
    counters_.upload_milliseconds += millisecondsSince(start);
    if (stand_in.isNone()) return;
    slots_[stand_in.index].last_used_frame = frame_;
    stand_ins_[result.job.key] = stand_in;
    by_key_[result.job.key] = stand_in;
}

void TextureStore::waitForWorkers() {
    if (!queue_.running()) return;
    for (RasterResult& result : queue_.waitForAll())
        finished_.push_back(TextureUpload{.result = std::move(result), .tiles = {}});
}

void TextureStore::markUsed(TextureHandle texture, uint64_t frame) {
    if (find(texture) == nullptr) return;
    TextureSlot& slot = slots_[texture.index];
    slot.last_used_frame = frame;
    slot.waiting_to_be_drawn = false;
}

namespace {
size_t bytesOf(const TextureSlot& slot) {
    return slot.blank ? 4 : static_cast<size_t>(slot.width) * static_cast<size_t>(slot.height) * 4;
}
}  // namespace

void TextureStore::evictUnused(uint64_t frame, uint64_t kept_frames, uint64_t kept_since) {
    // Letting go of a texture hands its memory back, a few milliseconds for a scene's worth (the map's
    // street and buildings as a room settles): a share a frame, the rest in the frames after.
    // The handles go at once; the textures wait in `retired_`.
    constexpr size_t kFreedBytesPerFrame = size_t{12} << 20;
    size_t freed = 0;
    while (!retired_.empty() && (freed == 0 || freed < kFreedBytesPerFrame)) {
        SDL_DestroyTexture(retired_.front().first);
        freed += retired_.front().second;
        retired_.pop_front();
    }
    for (uint32_t index = 1; index < slots_.size(); ++index) {
        const TextureSlot& slot = slots_[index];
        const bool unused = slot.last_used_frame + kept_frames < frame || slot.last_used_frame < kept_since;
        if (slot.texture != nullptr && slot.evictable && unused)
            unloadTexture({index, slot.generation}, true);
    }
}

size_t TextureStore::evictableBytes() const {
    size_t bytes = 0;
    for (const TextureSlot& slot : slots_) {
        if (slot.texture != nullptr && slot.evictable) bytes += bytesOf(slot);
    }
    return bytes;
}

void TextureStore::evictOverBudget(uint64_t frame, size_t byte_budget,
                                   std::optional<size_t> ahead_byte_budget) {
    // Two pools with a budget each: rasters drawn before, and those made ahead and not drawn yet.
    const size_t ahead_budget = ahead_byte_budget.value_or(byte_budget);
    size_t drawn_bytes = 0;
    size_t waiting_bytes = 0;
    std::vector<uint32_t> unseen;  // not drawn in this frame
    for (uint32_t index = 1; index < slots_.size(); ++index) {
        const TextureSlot& slot = slots_[index];
        if (slot.texture == nullptr || !slot.evictable) continue;
        (slot.waiting_to_be_drawn ? waiting_bytes : drawn_bytes) += bytesOf(slot);
        if (slot.last_used_frame < frame) unseen.push_back(index);
    }
    if (drawn_bytes <= byte_budget && waiting_bytes <= ahead_budget) return;
    // The longest unseen first (for those waiting, the oldest made).
    std::sort(unseen.begin(), unseen.end(), [this](uint32_t a, uint32_t b) {
        return slots_[a].last_used_frame < slots_[b].last_used_frame;
    });
    for (const uint32_t index : unseen) {
        const TextureSlot& slot = slots_[index];
        size_t& bytes = slot.waiting_to_be_drawn ? waiting_bytes : drawn_bytes;
        if (bytes <= (slot.waiting_to_be_drawn ? ahead_budget : byte_budget)) continue;
        bytes -= bytesOf(slot);
        unloadTexture({index, slot.generation});
    }
}

TextureHandle TextureStore::adoptRaster(RasterResult& result) {
    TextureUpload upload{.result = std::move(result), .tiles = {}, .paced = false};
    size_t spent = 0;
    advanceUpload(upload, spent, SIZE_MAX);
    return finishUpload(upload);
}

bool TextureStore::advanceUpload(TextureUpload& upload, size_t& spent, size_t byte_budget) {
    RasterResult& result = upload.result;
    if (!result.error.empty() || upload.failed) return true;
    const Uint64 start = SDL_GetPerformanceCounter();
    const size_t row_bytes_whole = static_cast<size_t>(result.width) * 4;
    while (spent == 0 || spent < byte_budget) {
        if (upload.tiles.empty() || upload.next_row == result.height) {
            const int column =
                upload.tiles.empty() ? 0 : upload.tiles.back().first_column + upload.tiles.back().width;
            if (column >= result.width) break;
            const int width = std::min(
                uploadTileWidth(result.width, result.height, upload.paced && !result.job.one_texture),
                result.width - column);
            SDL_Texture* texture = emptyTexture(renderer_, result.pixel_format, width, result.height);
            if (texture == nullptr) {
                log::error("Renderer: cannot make a " + std::to_string(width) + "x" +
                           std::to_string(result.height) + " texture (" + SDL_GetError() + ") for " +
                           result.job.key);
                upload.failed = true;
                break;
            }
            upload.tiles.push_back({texture, column, width});
            upload.next_row = 0;
            spent += kMakingCostFactor * static_cast<size_t>(width) * 4 * static_cast<size_t>(result.height);
            if (spent >= byte_budget) break;
        }
        const TextureTile& tile = upload.tiles.back();
        const size_t band_bytes = static_cast<size_t>(tile.width) * 4;
        const size_t left = byte_budget > spent ? byte_budget - spent : 0;
        const int rows = std::clamp(static_cast<int>(std::min<size_t>(left / band_bytes, INT32_MAX)), 1,
                                    result.height - upload.next_row);
        const SDL_Rect band{0, upload.next_row, tile.width, rows};
        const Pixel* first =
            result.pixels.data() + static_cast<size_t>(upload.next_row) * result.width + tile.first_column;
        if (SDL_UpdateTexture(tile.texture, &band, first, static_cast<int>(row_bytes_whole)) != 0) {
            log::error(std::string("Renderer: cannot fill a texture (") + SDL_GetError() + ") for " +
                       result.job.key);
            upload.failed = true;
            break;
        }
        upload.next_row += rows;
        spent += band_bytes * static_cast<size_t>(rows);
    }
    counters_.upload_milliseconds += millisecondsSince(start);
    const TextureTile* last = upload.tiles.empty() ? nullptr : &upload.tiles.back();
    return upload.failed || (last != nullptr && last->first_column + last->width == result.width &&
                             upload.next_row == result.height);
}

TextureHandle TextureStore::finishUpload(TextureUpload& upload) {
    RasterResult& result = upload.result;
    const std::string& key = result.job.key;
    const std::string& path = result.job.path;
    pending_.erase(key);
    if (const auto stand_in = stand_ins_.find(key); stand_in != stand_ins_.end()) {
        // Sprites drawing the stand-in find it gone and ask again, for the whole raster.
        unloadTexture(stand_in->second);
        stand_ins_.erase(stand_in);
    }
    if (!result.error.empty()) {
        if (result.file_unreadable) {
            return refuse(key, path,
                          "Sprite '" + path + "': " + result.error +
                              "; expected an SVG image there. Drawing a checker.");
        }
        return refuse(
            key, "svg " + path,
            "Sprite '" + path + "': not a readable SVG image (" + result.error + "). Drawing a checker.");
    }
    if (upload.failed) {
        for (const TextureTile& tile : upload.tiles) SDL_DestroyTexture(tile.texture);
        by_key_[key] = fallback_;
        return fallback_;
    }
    std::vector<TextureTile>& tiles = upload.tiles;
    uint32_t index = 0;
    if (!free_slots_.empty()) {
        index = free_slots_.back();
        free_slots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    TextureSlot& slot = slots_[index];
    slot.texture = tiles.front().texture;
    slot.width = result.width;
    slot.height = result.height;
    ++slot.generation;
    slot.cache_key = key;
    if (tiles.size() > 1) slot.tiles = std::move(tiles);
    slot.blank = result.blank;
    slot.evictable = false;
    slot.waiting_to_be_drawn = false;
    slot.last_used_frame = frame_;
    ++counters_.made;
    if (result.from_disk) ++counters_.from_disk;
    result.pixels = {};
    const TextureHandle handle{index, slot.generation};
    by_key_[key] = handle;
    return handle;
}

void TextureStore::destroySlotTextures(TextureSlot& slot) {
    if (slot.tiles.empty()) {
        if (slot.texture != nullptr) SDL_DestroyTexture(slot.texture);
    } else {
        for (const TextureTile& tile : slot.tiles) SDL_DestroyTexture(tile.texture);
    }
    slot.tiles.clear();
    slot.texture = nullptr;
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
    // Only a PNG: SDL_image guesses the kind from the contents and would rasterise SVG text unchecked.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    const bool png = platform::image::isPng(stream);
    SDL_Surface* surface = png ? platform::image::loadPng(stream) : nullptr;
    if (!png) SDL_SetError("not a PNG image");
    SDL_RWclose(stream);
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

void TextureStore::unloadTexture(TextureHandle texture, bool later) {
    if (texture == fallback_ || find(texture) == nullptr) return;
    TextureSlot& slot = slots_[texture.index];
    if (later) {
        if (slot.tiles.empty()) {
            retired_.emplace_back(slot.texture, bytesOf(slot));
        } else {
            for (const TextureTile& tile : slot.tiles)
                retired_.emplace_back(tile.texture, static_cast<size_t>(tile.width) * slot.height * 4);
        }
        slot.tiles.clear();
        slot.texture = nullptr;
    }
    destroySlotTextures(slot);
    ++losses_;
    if (!slot.cache_key.empty()) by_key_.erase(slot.cache_key);
    slot.cache_key.clear();
    slot.evictable = false;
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
    if (!free_slots_.empty()) {
        index = free_slots_.back();
        free_slots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    TextureSlot& slot = slots_[index];
    slot.texture = created;
    slot.width = width;
    slot.height = height;
    ++slot.generation;
    slot.cache_key = std::move(cache_key);
    slot.blank = false;
    slot.evictable = false;
    slot.waiting_to_be_drawn = false;
    slot.last_used_frame = 0;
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
