// Raster files: a small header (mark, size asked for, size made, content hash, pixel hash), then the
// RGBA pixels.
#include "engine/render/raster_disk_cache.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <thread>

namespace sprout::render::detail {
namespace {

// Read checks this before using a file. Changing any byte makes existing rasters be rejected and
// deleted as they are looked up, which is what a new header layout needs.
constexpr std::array<char, 8> kMark = {'S', 'P', 'R', 'A', 'S', 'T', 'R', '2'};

// The fields add up to 8 + 4 * 4 + 2 * 8 = 40 bytes, so there is no padding, and the numbers are
// in the machine's own byte order.
struct Header {
    std::array<char, 8> mark = kMark;
    // A drawing keeps its shape inside the box it is asked to fill, so the raster made may be
    // narrower or lower than the box that names the file.
    uint32_t asked_width = 0;
    uint32_t asked_height = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint64_t content_hash = 0;
    uint64_t pixel_hash = 0;
};
static_assert(sizeof(Header) == 40, "the header is written as it lies in memory");

// Larger than any raster the renderer asks for (16384 x 4096), so a corrupt size is caught early.
constexpr uint64_t kLargestPixels = uint64_t{16384} * 4096;

std::span<const std::byte> bytesOf(const Image& image) {
    return std::as_bytes(std::span(image.pixels));
}

}  // namespace

// Takes eight bytes at a time, then the rest singly: 19 bytes make two words and three single
// steps. Multiplying carries bits only upwards, so the shift brings high bits back down. Pixel
// hashes are stored in files, so changing any step makes read reject existing rasters.
uint64_t hashBytes(std::span<const std::byte> bytes) {
    constexpr uint64_t kPrime = 0x100000001b3ULL;
    uint64_t hash = 0xcbf29ce484222325ULL;
    size_t index = 0;
    for (; index + 8 <= bytes.size(); index += 8) {
        uint64_t word = 0;
        std::memcpy(&word, bytes.data() + index, 8);
        hash = (hash ^ word) * kPrime;
        hash ^= hash >> 29;
    }
    for (; index < bytes.size(); ++index) hash = (hash ^ static_cast<uint64_t>(bytes[index])) * kPrime;
    return (hash ^ bytes.size()) * kPrime;
}

RasterDiskCache::RasterDiskCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

// The box asked for is part of the name, so one drawing at two sizes gets two files. Hash 0x2a at
// 64 by 48 gives 000000000000002a-64x48.raster.
std::filesystem::path RasterDiskCache::fileOf(uint64_t content_hash, int asked_width,
                                              int asked_height) const {
    std::array<char, 64> name{};
    std::snprintf(name.data(), name.size(), "%016llx-%dx%d.raster",
                  static_cast<unsigned long long>(content_hash), asked_width, asked_height);
    return folder_ / name.data();
}

// A plain miss and a bad file both return nothing; only the bad file sets `damaged`, which may be
// null.
std::optional<Image> RasterDiskCache::read(uint64_t content_hash, int asked_width, int asked_height,
                                           bool* damaged) const {
    if (damaged != nullptr) *damaged = false;
    if (!enabled()) return std::nullopt;
    const std::filesystem::path path = fileOf(content_hash, asked_width, asked_height);
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    // Closes first, because some systems refuse to delete an open file. With the bad file gone,
    // the next lookup is a plain miss.
    const auto reject = [&] {
        file.close();
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        if (damaged != nullptr) *damaged = true;
        return std::nullopt;
    };
    Header header;
    if (!file.read(reinterpret_cast<char*>(&header), sizeof(header))) return reject();
    // Widened before multiplying: 65536 by 65536 would wrap to 0 in 32 bits.
    const uint64_t pixels = uint64_t{header.width} * header.height;
    // Must come before the resize, so a corrupt size cannot ask for a huge allocation. For a 100
    // by 50 box, a 50 by 50 raster passes and a 120 by 50 one does not.
    if (header.mark != kMark || header.content_hash != content_hash ||
        header.asked_width != static_cast<uint32_t>(asked_width) ||
        header.asked_height != static_cast<uint32_t>(asked_height) || header.width > header.asked_width ||
        header.height > header.asked_height || pixels == 0 || pixels > kLargestPixels) {
        return reject();
    }
    Image image;
    image.width = static_cast<int>(header.width);
    image.height = static_cast<int>(header.height);
    image.pixels.resize(static_cast<size_t>(pixels));
    if (!file.read(reinterpret_cast<char*>(image.pixels.data()), static_cast<std::streamsize>(pixels * 4)))
        return reject();
    // The file must end with the last pixel: a 3 by 2 raster is exactly 40 + 24 bytes.
    if (file.peek() != std::char_traits<char>::eof()) return reject();
    if (hashBytes(bytesOf(image)) != header.pixel_hash) return reject();
    file.close();
    // Trimming removes the rasters used longest ago, not those made longest ago and read every run.
    std::error_code ignored;
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now(), ignored);
    return image;
}

void RasterDiskCache::write(uint64_t content_hash, int asked_width, int asked_height,
                            const Image& image) const {
    // An image larger than its box is not stored, since read would reject it.
    if (!enabled() || image.pixels.empty() || image.width > asked_width || image.height > asked_height)
        return;
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) return;
    static std::atomic<uint64_t> serial{0};
    const std::filesystem::path path = fileOf(content_hash, asked_width, asked_height);
    // Written beside its final place and renamed when complete, so a reader does not find a
    // half-written raster under the real name. Thread and serial keep simultaneous writes in this
    // process apart.
    std::filesystem::path temporary = path;
    temporary += ".part" + std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id())) + "-" +
                 std::to_string(serial++);
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        Header header;
        header.asked_width = static_cast<uint32_t>(asked_width);
        header.asked_height = static_cast<uint32_t>(asked_height);
        header.width = static_cast<uint32_t>(image.width);
        header.height = static_cast<uint32_t>(image.height);
        header.content_hash = content_hash;
        header.pixel_hash = hashBytes(bytesOf(image));
        file.write(reinterpret_cast<const char*>(&header), sizeof(header));
        file.write(reinterpret_cast<const char*>(image.pixels.data()),
                   static_cast<std::streamsize>(image.pixels.size() * 4));
        if (!file) {
            file.close();
            std::filesystem::remove(temporary, error);
            return;
        }
    }
    // The block above has closed the stream by now. An existing raster of this name is replaced.
    std::filesystem::rename(temporary, path, error);
    if (error) std::filesystem::remove(temporary, error);
}

void RasterDiskCache::trim(uintmax_t largest_bytes) const {
    if (!enabled()) return;
    struct Entry {
        std::filesystem::file_time_type written;
        uintmax_t size;
        std::filesystem::path path;
    };
    std::vector<Entry> entries;
    uintmax_t total = 0;
    std::error_code error;
    // A folder that cannot be opened yields no entries. Regular files count whatever their name,
    // leftover temporaries included; subfolders are not entered.
    for (const auto& item : std::filesystem::directory_iterator(folder_, error)) {
        if (!item.is_regular_file(error)) continue;
        const uintmax_t size = item.file_size(error);
        if (error) continue;
        entries.push_back({item.last_write_time(error), size, item.path()});
        total += size;
    }
    if (total <= largest_bytes) return;
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.written < b.written; });
    for (const Entry& entry : entries) {
        // Stops at three quarters of the limit, leaving room for new rasters before the next trim
        // has work. With a limit of 1000 and files of 300, 400 and 400, oldest first, removing 300
        // leaves 800, still above 750, so one 400 goes too.
        if (total <= largest_bytes / 4 * 3) break;
        if (std::filesystem::remove(entry.path, error)) total -= entry.size;
    }
}

}  // namespace sprout::render::detail
