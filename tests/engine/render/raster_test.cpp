// Rasters made by worker threads, kept on disk between runs, cut into tiles when wide, and forgotten
// when nothing draws them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/render/raster_disk_cache.h"
#include "engine/render/raster_queue.h"
#include "engine/render/texture_store.h"
#include "tests/engine/render/render_fixture.h"

namespace sprout::render::testing {
namespace {

std::filesystem::path freshFolder(const std::string& name) {
    auto folder =
        std::filesystem::temp_directory_path() / ("sprout-raster-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    return folder;
}

size_t linesHolding(const std::string& text) {
    const auto& lines = log::capturedLines();
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const log::Line& line) {
        return line.text.find(text) != std::string::npos;
    }));
}

Image gradient(int width, int height) {
    Image image;
    image.width = width;
    image.height = height;
    for (int index = 0; index < width * height; ++index)
        image.pixels.push_back(Pixel{uint8_t(index), uint8_t(index * 7), uint8_t(255 - index), 255});
    return image;
}

TEST(RasterDiskCache, KeepsRastersAndRemovesDamagedFilesSoTheyAreRebuilt) {
    const auto folder = freshFolder("disk");
    const detail::RasterDiskCache cache(folder);
    const Image image = gradient(6, 4);
    cache.write(42, 6, 4, image);
    const auto read = cache.read(42, 6, 4);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->pixels, image.pixels);
    EXPECT_FALSE(cache.read(43, 6, 4).has_value()) << "another drawing's content";
    EXPECT_FALSE(cache.read(42, 8, 4).has_value()) << "another size";

    // Each kind of damage: the file is refused, reported and removed.
    const struct {
        const char* damage;
        std::function<void(const std::filesystem::path&)> apply;
    } cases[] = {
        {"cut short", [](const auto& path) { std::filesystem::resize_file(path, 40); }},
        {"a pixel changed",
         [](const auto& path) {
             std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
             file.seekp(-3, std::ios::end);
             file.put('\x7f');
         }},
        {"something else in its place", [](const auto& path) { std::ofstream(path) << "not a raster"; }},
        {"bytes after the pixels", [](const auto& path) { std::ofstream(path, std::ios::app) << "more"; }},
    };
    for (const auto& item : cases) {
        cache.write(42, 6, 4, image);
        const auto path = cache.fileOf(42, 6, 4);
        item.apply(path);
        bool damaged = false;
        EXPECT_FALSE(cache.read(42, 6, 4, &damaged).has_value()) << item.damage;
        EXPECT_TRUE(damaged) << item.damage;
        EXPECT_FALSE(std::filesystem::exists(path)) << item.damage;
    }
    std::filesystem::remove_all(folder);
}

TEST(RasterDiskCache, ADrawingIsRasterisedOnceAndReadFromDiskAfterwards) {
    // A drawing keeps its shape inside the box it is asked for: a wide one comes out lower than the
    // box, and must still be found under that box the next time.
    const struct {
        const char* file;
        int box_width;
        int box_height;
    } drawings[] = {{"square.svg", 16, 16}, {"halves.svg", 40, 40}};
    for (const auto& drawing : drawings) {
        const auto folder = freshFolder("drawing");
        const detail::RasterDiskCache cache(folder);
        const detail::RasterJob job{"key", testDataPath(drawing.file), drawing.box_width, drawing.box_height};
        const detail::RasterResult first = detail::rasteriseDrawing(job, cache, SDL_PIXELFORMAT_RGBA32);
        ASSERT_TRUE(first.error.empty()) << drawing.file << ": " << first.error;
        EXPECT_FALSE(first.from_disk) << drawing.file;
        const detail::RasterResult second = detail::rasteriseDrawing(job, cache, SDL_PIXELFORMAT_RGBA32);
        EXPECT_TRUE(second.from_disk) << drawing.file;
        EXPECT_EQ(second.width, first.width) << drawing.file;
        EXPECT_EQ(second.height, first.height) << drawing.file;
        EXPECT_EQ(second.pixels, first.pixels) << drawing.file;

        // A damaged raster on disk is drawn again, and the good one takes its place.
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            std::ofstream(entry.path()) << "x";
        const detail::RasterResult mended = detail::rasteriseDrawing(job, cache, SDL_PIXELFORMAT_RGBA32);
        EXPECT_FALSE(mended.from_disk) << drawing.file;
        EXPECT_EQ(mended.pixels, first.pixels) << drawing.file;
        EXPECT_TRUE(detail::rasteriseDrawing(job, cache, SDL_PIXELFORMAT_RGBA32).from_disk) << drawing.file;
        std::filesystem::remove_all(folder);
    }
}

TEST(RasterDiskCache, ADrawingTheRasteriserCannotTakeIsRefusedBeforeIt) {
    // The raster reads the file again: a drawing changed after its sprite was checked is checked again.
    const auto folder = freshFolder("refused");
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "one-stop.svg").string();
    std::ofstream(path) << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4">)"
                        << R"(<linearGradient id="g"><stop offset="0" stop-color="red"/></linearGradient>)"
                        << R"svg(<rect width="4" height="4" fill="url(#g)"/></svg>)svg";
    const detail::RasterResult result =
        detail::rasteriseDrawing({"key", path, 16, 16}, detail::RasterDiskCache(folder / "cache"), 0);
    EXPECT_TRUE(result.pixels.empty());
    EXPECT_NE(result.error.find("a gradient has a single <stop>"), std::string::npos) << result.error;
    std::filesystem::remove_all(folder);
}

TEST(RasterDiskCache, TrimmingRemovesTheRastersWrittenLongestAgo) {
    const auto folder = freshFolder("trim");
    const detail::RasterDiskCache cache(folder);
    const Image image = gradient(32, 32);  // 4 KB of pixels a file
    for (uint64_t content = 1; content <= 8; ++content) {
        cache.write(content, 32, 32, image);
        std::filesystem::last_write_time(cache.fileOf(content, 32, 32),
                                         std::filesystem::file_time_type::clock::now() -
                                             std::chrono::hours(10 - static_cast<int>(content)));
    }
    cache.trim(uintmax_t{64} * 1024);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 8) << "under the bound";
    // The oldest raster, read again now, counts as the newest: one read every run stays.
    ASSERT_TRUE(cache.read(1, 32, 32).has_value());
    cache.trim(uintmax_t{6} * 4200);
    for (uint64_t content = 1; content <= 8; ++content) {
        EXPECT_EQ(std::filesystem::exists(cache.fileOf(content, 32, 32)), content == 1 || content >= 6)
            << "raster " << content;
    }
    std::filesystem::remove_all(folder);
}

using RasterWorkersTest = RenderTest;

TEST_F(RasterWorkersTest, RequestedRastersArriveFromTheWorkersAndBrokenOnesBecomeTheChecker) {
    renderer.startRasterWorkers(2, {});
    const std::string square = testDataPath("square.svg");
    const std::string broken = testDataPath("broken.svg");
    const std::string missing = testDataPath("no_such_drawing.svg");
    EXPECT_TRUE(renderer.requestSvg(square, {16, 16}, true).isNone());
    renderer.requestSvg(broken, {16, 16}, false);
    renderer.requestSvg(missing, {16, 16}, false);
    EXPECT_EQ(renderer.rasterStats().pending, 3);
    renderer.finishRasters();
    EXPECT_EQ(renderer.rasterStats().pending, 0);

    const TextureHandle made = renderer.requestSvg(square, {16, 16}, true);
    ASSERT_TRUE(renderer.isLoaded(made));
    EXPECT_NE(made, renderer.fallbackTexture());
    EXPECT_EQ(renderer.loadSvg(square, {16, 16}), made) << "one texture for either way of asking";
    EXPECT_EQ(renderer.requestSvg(broken, {16, 16}, true), renderer.fallbackTexture());
    EXPECT_EQ(renderer.requestSvg(missing, {16, 16}, true), renderer.fallbackTexture());
    EXPECT_EQ(linesHolding(broken), 1U);
    EXPECT_EQ(linesHolding(missing), 1U);

    const Image image = drawFrame({Quad{.corners = cornersOf(Rect{{0, 0}, {16, 16}}), .texture = made}});
    EXPECT_TRUE(pixelNear(image.at(8, 8), kRed));
    EXPECT_TRUE(pixelNear(image.at(1, 1), kBlack));
}

TEST_F(RasterWorkersTest, RequestedRastersNotDrawnForSecondsAreForgottenAndLoadedOnesStay) {
    const TextureHandle requested = renderer.requestSvg(testDataPath("square.svg"), {16, 16}, true);
    const TextureHandle loaded = renderer.loadSvg(testDataPath("square.svg"), {32, 32});
    ASSERT_TRUE(renderer.isLoaded(requested));
    const DrawList drawing_requested = {
        Quad{.corners = cornersOf(Rect{{0, 0}, {8, 8}}), .texture = requested}};
    for (int frame = 0; frame < 200; ++frame) drawFrame(drawing_requested);
    EXPECT_TRUE(renderer.isLoaded(requested)) << "drawn every frame";
    for (int frame = 0; frame < 400; ++frame) drawFrame({});
    EXPECT_FALSE(renderer.isLoaded(requested));
    EXPECT_TRUE(renderer.isLoaded(loaded));
    EXPECT_EQ(linesHolding("Renderer:"), 0U);
}

// A loading screen asks for the next scene's rasters long after the run began; they must wait for
// that scene rather than go the frame they arrive, and a new scene lets go of what the last one drew.
TEST_F(RasterWorkersTest, RastersAskedAheadWaitForTheirSceneAndANewSceneLetsGoOfTheLastOnes) {
    renderer.startRasterWorkers(1, {});
    const std::string square = testDataPath("square.svg");
    const std::string halves = testDataPath("halves.svg");
    for (int frame = 0; frame < 400; ++frame) drawFrame({});
    EXPECT_TRUE(renderer.requestSvg(square, {16, 16}, false).isNone());
    renderer.finishRasters();
    for (int frame = 0; frame < 10; ++frame) drawFrame({});
    const TextureHandle prepared = renderer.requestSvg(square, {16, 16}, true);
    EXPECT_TRUE(renderer.isLoaded(prepared)) << "made ahead of need and kept until drawn";

    renderer.requestSvg(halves, {32, 32}, true);
    renderer.finishRasters();
    const TextureHandle next = renderer.requestSvg(halves, {32, 32}, true);
    ASSERT_TRUE(renderer.isLoaded(next));
    renderer.beginScene();
    const DrawList next_scene = {Quad{.corners = cornersOf(Rect{{0, 0}, {32, 4}}), .texture = next}};
    for (int frame = 0; frame < 20; ++frame) drawFrame(next_scene);
    EXPECT_TRUE(renderer.isLoaded(prepared)) << "kept while the new scene's first frames ask";
    for (int frame = 0; frame < 20; ++frame) drawFrame(next_scene);
    EXPECT_FALSE(renderer.isLoaded(prepared)) << "the last scene's raster, not drawn in this one";
    EXPECT_TRUE(renderer.isLoaded(next));
}

// A drawing with nothing visible (an invisible extent stretched over a room) keeps one clear pixel,
// whatever size it is asked at, from the disk cache too, and draws nothing over what lies under it.
TEST_F(RasterWorkersTest, AnInvisibleDrawingKeepsOneClearPixelAndDrawsNothing) {
    const std::string clear = testDataPath("clear.svg");
    const auto folder = freshFolder("clear");
    const detail::RasterDiskCache cache(folder);
    for (const bool second_time : {false, true}) {
        const detail::RasterResult made =
            detail::rasteriseDrawing({"key", clear, 2048, 2048}, cache, SDL_PIXELFORMAT_RGBA32);
        EXPECT_EQ(made.from_disk, second_time);
        EXPECT_TRUE(made.blank);
        EXPECT_EQ(made.pixels.size(), 1U);
    }
    // Drawn small first to see that nothing shows; a drawing that shows is then drawn whole.
    const detail::RasterResult visible = detail::rasteriseDrawing(
        {"key", testDataPath("square.svg"), 2048, 2048}, cache, SDL_PIXELFORMAT_RGBA32);
    EXPECT_FALSE(visible.blank);
    EXPECT_EQ(visible.pixels.size(), size_t{2048} * 2048);
    std::filesystem::remove_all(folder);

    const TextureHandle invisible = renderer.loadSvg(clear, {2048, 2048});
    ASSERT_TRUE(renderer.isLoaded(invisible));
    EXPECT_EQ(renderer.textureSize(invisible), (Vec2{1, 1}));
    const TextureHandle square = renderer.loadSvg(testDataPath("square.svg"), {16, 16});
    const Image image = drawFrame({Quad{.corners = cornersOf(Rect{{0, 0}, {16, 16}}), .texture = square},
                                   Quad{.corners = cornersOf(Rect{{0, 0}, {64, 64}}), .texture = invisible}});
    EXPECT_TRUE(pixelNear(image.at(8, 8), kRed)) << "the square under the invisible drawing shows";
    EXPECT_EQ(linesHolding("Renderer:"), 0U);
}

// A drawing wider than one texture is cut into tiles; drawn whole, turned round or in part it looks
// as one picture, sharp at the seams.
TEST(RasterTiles, WideDrawingIsCutIntoTilesThatDrawAsOnePicture) {
    log::clearCapture();
    constexpr int kWidth = 6000;
    Renderer renderer;
    ASSERT_TRUE(renderer.openOffscreen(kWidth, 12));
    const TextureHandle wide = renderer.loadSvg(testDataPath("halves.svg"), {kWidth, 600});
    ASSERT_GT(renderer.textureSize(wide).x, 4096.0F) << "wider than one texture";
    const struct {
        const char* name;
        Quad quad;
        int red_at;
        int blue_at;
    } cases[] = {
        {"whole", Quad{.corners = cornersOf(Rect{{0, 0}, {kWidth, 10}}), .texture = wide}, 2990, 3010},
        {"mirrored", Quad{.corners = cornersOf(Rect{{0, 0}, {kWidth, 10}}), .texture = wide, .flip_x = true},
         3010, 2990},
        {"its middle across the canvas",
         Quad{.corners = cornersOf(Rect{{0, 0}, {kWidth, 10}}),
              .texture = wide,
              .uv = Rect{{0.45F, 0}, {0.55F, 1}}},
         100, 5900},
    };
    for (const auto& item : cases) {
        renderer.beginFrame(Color{0, 0, 0, 1});
        renderer.draw({item.quad});
        const Image image = renderer.readPixels();
        renderer.endFrame();
        EXPECT_TRUE(pixelNear(image.at(item.red_at, 5), kRed, 8)) << item.name;
        EXPECT_TRUE(pixelNear(image.at(item.blue_at, 5), kBlue, 8)) << item.name;
        EXPECT_TRUE(pixelNear(image.at(item.red_at, 11), kBlack)) << item.name << ": below the picture";
    }
    // Across the seams at the tiles' edges the picture runs on without a gap.
    renderer.beginFrame(Color{0, 0, 0, 1});
    renderer.draw({cases[0].quad});
    const Image whole = renderer.readPixels();
    renderer.endFrame();
    for (const int seam : {1024, 2048, 4096, 5120}) {
        for (int x = seam - 6; x < seam + 6; ++x)
            EXPECT_TRUE(pixelNear(whole.at(x, 5), x < kWidth / 2 ? kRed : kBlue, 8)) << "at column " << x;
    }
    EXPECT_EQ(linesHolding("Renderer:"), 0U);
}

// A long wall's raster goes into its textures a band of rows at a time, over several frames, and is
// handed out only once whole: the same picture as one made at once.
TEST(RasterTiles, AWideRasterGoesUpInBandsAndIsHandedOutWhole) {
    log::clearCapture();
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, 4096, 8, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(canvas, nullptr);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(canvas);
    ASSERT_NE(sdl, nullptr);
    {
        detail::TextureStore store;
        store.open(sdl);
        store.startWorkers(1, {});
        const std::string halves = testDataPath("halves.svg");
        EXPECT_TRUE(store.requestSvg(halves, 6000, 600, true).isNone());
        store.waitForWorkers();
        int frames = 0;
        TextureHandle made;
        while (made.isNone() && frames < 100) {
            store.collectFinished(size_t{4} << 20);
            made = store.requestSvg(halves, 6000, 600, true);
            ++frames;
        }
        EXPECT_GE(frames, 4) << "about 14 MB of pixels, 4 MB a frame and making a texture costs more";
        const detail::TextureSlot* slot = store.find(made);
        ASSERT_NE(slot, nullptr);
        // Tiles side by side over every column, none over 2 MB, so that making none of them costs a
        // frame much.
        ASSERT_GT(slot->tiles.size(), 1U);
        int next_column = 0;
        for (const detail::TextureTile& tile : slot->tiles) {
            EXPECT_EQ(tile.first_column, next_column);
            EXPECT_LE(size_t(tile.width) * 600 * 4, size_t{2} << 20);
            next_column += tile.width;
        }
        EXPECT_EQ(next_column, 6000);
        const auto tileAt = [slot](int column) {
            return *std::find_if(
                slot->tiles.begin(), slot->tiles.end(), [column](const detail::TextureTile& tile) {
                    return column >= tile.first_column && column < tile.first_column + tile.width;
                });
        };
        // The last rows (filled last) of the tiles holding columns 2900, 3100 and 4000: red up to the
        // middle of the whole, blue after.
        const int columns[] = {2900, 3100, 4000};
        const Pixel expected[] = {kRed, kBlue, kBlue};
        for (size_t index = 0; index < std::size(columns); ++index) {
            const detail::TextureTile tile = tileAt(columns[index]);
            SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
            SDL_RenderClear(sdl);
            const SDL_Rect source{0, 592, tile.width, 8};
            const SDL_Rect target{0, 0, tile.width, 8};
            SDL_RenderCopy(sdl, tile.texture, &source, &target);
            SDL_RenderFlush(sdl);
            const auto* pixels = static_cast<const Pixel*>(canvas->pixels);
            const int row = canvas->pitch / 4;
            EXPECT_TRUE(pixelNear(pixels[7 * row + columns[index] - tile.first_column], expected[index], 8))
                << "column " << columns[index] << ", the very last row";
        }
        store.close();
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(canvas);
    EXPECT_EQ(linesHolding("Renderer:"), 0U);
}

// Past the byte budget, the rasters drawn longest ago go first; one drawn this frame stays even over
// it, and rasters loaded for good are never counted or let go.
TEST(RasterBudget, TheLongestUnseenRastersGoUntilTheRestFitAndThoseOnScreenStay) {
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(canvas, nullptr);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(canvas);
    ASSERT_NE(sdl, nullptr);
    {
        detail::TextureStore store;
        store.open(sdl);
        const std::string square = testDataPath("square.svg");
        constexpr size_t kRasterBytes = size_t{64} * 64 * 4;
        const TextureHandle kept = store.loadSvg(square, 128, 128);
        std::vector<TextureHandle> requested;
        for (const int frame : {1, 2, 3}) {
            store.setFrame(static_cast<uint64_t>(frame));
            requested.push_back(store.requestSvg(square, 64, 64 + frame, true));
        }
        EXPECT_EQ(store.evictableBytes(), 3 * kRasterBytes) << "the square keeps its shape";
        store.markUsed(requested[0], 3);  // drawn again: now the newest with the third
        store.evictOverBudget(3, 2 * kRasterBytes);
        EXPECT_NE(store.find(requested[0]), nullptr);
        EXPECT_EQ(store.find(requested[1]), nullptr) << "drawn longest ago";
        EXPECT_NE(store.find(requested[2]), nullptr);

        store.markUsed(requested[2], 4);
        store.evictOverBudget(4, 0);
        EXPECT_EQ(store.find(requested[0]), nullptr);
        EXPECT_NE(store.find(requested[2]), nullptr) << "on screen, whatever the budget";
        EXPECT_NE(store.find(kept), nullptr) << "loaded for good";
        EXPECT_EQ(store.requestSvg(square, 64, 65, true).isNone(), false) << "asked again, made again";
        store.close();
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(canvas);
}

}  // namespace
}  // namespace sprout::render::testing

namespace sprout::render::testing {
namespace {

struct StoreOnCanvas {
    StoreOnCanvas() {
        canvas = SDL_CreateRGBSurfaceWithFormat(0, 64, 8, 32, SDL_PIXELFORMAT_RGBA32);
        sdl = canvas != nullptr ? SDL_CreateSoftwareRenderer(canvas) : nullptr;
        if (sdl != nullptr) store.open(sdl);
    }
    ~StoreOnCanvas() {
        store.close();
        if (sdl != nullptr) SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(canvas);
    }
    SDL_Surface* canvas = nullptr;
    SDL_Renderer* sdl = nullptr;
    detail::TextureStore store;
};

// A screen-sized raster from the workers goes up a tile a frame, as making a texture costs a frame more
// than filling it; the same drawing asked for as one texture or loaded at once stays whole, as nine-slice
// sprites and images need.
TEST(RasterTiles, ALargeRasterFromTheWorkersIsMadeATileAFrameAndOneLoadedAtOnceStaysWhole) {
    StoreOnCanvas on;
    ASSERT_NE(on.sdl, nullptr);
    detail::TextureStore& store = on.store;
    store.startWorkers(1, {});
    const std::string halves = testDataPath("halves.svg");
    constexpr size_t kBudget = size_t{12} << 20;  // the renderer's: 4 MB of pixels once took one frame
    EXPECT_TRUE(store.requestSvg(halves, 2560, 256, true).isNone());
    store.waitForWorkers();
    int frames = 0;
    TextureHandle made;
    while (made.isNone() && frames < 10) {
        store.collectFinished(kBudget);
        made = store.requestSvg(halves, 2560, 256, true);
        ++frames;
    }
    // 2.5 MB: a tile of 2 MB made in the first frame, filled in the second with the rest made.
    EXPECT_EQ(frames, 2);
    const detail::TextureSlot* slot = store.find(made);
    ASSERT_NE(slot, nullptr);
    ASSERT_EQ(slot->tiles.size(), 2U);
    EXPECT_EQ(slot->tiles[1].first_column + slot->tiles[1].width, 2560);

    // Asked for as one texture (a nine-slice sprite), or loaded at once: never cut.
    EXPECT_TRUE(store.requestSvg(halves, 2560, 256, true, true).isNone());
    store.waitForWorkers();
    TextureHandle sliced;
    for (int frame = 0; frame < 10 && sliced.isNone(); ++frame) {
        store.collectFinished(kBudget);
        sliced = store.requestSvg(halves, 2560, 256, true, true);
    }
    ASSERT_NE(store.find(sliced), nullptr);
    EXPECT_TRUE(store.find(sliced)->tiles.empty());
    EXPECT_NE(sliced, made);
    const TextureHandle whole = store.loadSvg(halves, 2000, 200);
    ASSERT_NE(store.find(whole), nullptr);
    EXPECT_TRUE(store.find(whole)->tiles.empty());
    EXPECT_EQ(store.find(whole)->width, 2000);
    EXPECT_EQ(linesHolding("Renderer:"), 0U);
}

// A first frame that must show everything gets a large raster at once as a quarter-size stand-in of
// the same picture; the whole one goes up over the next frames and replaces it, and small rasters
// come whole straight away.
TEST(RasterStandIn, ALargeRasterIsDrawnFromAQuarterSizeStandInUntilTheWholeOneIsUp) {
    StoreOnCanvas on;
    ASSERT_NE(on.sdl, nullptr);
    detail::TextureStore& store = on.store;
    store.startWorkers(1, {});
    const std::string halves = testDataPath("halves.svg");
    const std::string square = testDataPath("square.svg");
    constexpr size_t kBudget = size_t{16} << 10;  // 400x40 pixels are 64 kB; 16x16 are 1 kB
    EXPECT_TRUE(store.requestSvg(halves, 400, 40, true).isNone());
    EXPECT_TRUE(store.requestSvg(square, 16, 16, true).isNone());
    store.finishAll(kBudget);
    EXPECT_EQ(store.pendingRasters(), 1) << "the large one is still going up";
    const TextureHandle small = store.requestSvg(square, 16, 16, true);
    ASSERT_NE(store.find(small), nullptr);
    EXPECT_EQ(store.find(small)->width, 16) << "whole at once";
    const TextureHandle stand_in = store.requestSvg(halves, 400, 40, true);
    const detail::TextureSlot* slot = store.find(stand_in);
    ASSERT_NE(slot, nullptr) << "something to draw on the first frame";
    EXPECT_EQ(slot->width, 100);
    EXPECT_EQ(slot->height, 10);
    // The stand-in is the same picture: red on the left, blue on the right.
    SDL_RenderCopy(on.sdl, slot->texture, nullptr, nullptr);
    SDL_RenderFlush(on.sdl);
    const auto* pixels = static_cast<const Pixel*>(on.canvas->pixels);
    const int row = on.canvas->pitch / 4;
    EXPECT_TRUE(pixelNear(pixels[4 * row + 8], kRed, 8));
    EXPECT_TRUE(pixelNear(pixels[4 * row + 56], kBlue, 8));

    int frames = 0;
    while (store.pendingRasters() > 0 && frames < 100) {
        store.collectFinished(kBudget);
        ++frames;
    }
    EXPECT_GE(frames, 2) << "64 kB at 16 kB a frame";
    EXPECT_EQ(store.find(stand_in), nullptr) << "let go once the whole raster is up";
    const TextureHandle whole = store.requestSvg(halves, 400, 40, true);
    ASSERT_NE(store.find(whole), nullptr);
    EXPECT_EQ(store.find(whole)->width, 400);
    EXPECT_EQ(linesHolding("Renderer:"), 0U);
}

// What is readied ahead for the next scene has a budget of its own: the scene on screen cannot push
// it out, while it is still bounded.
TEST(RasterBudget, RastersReadiedAheadAndNotYetDrawnKeepABudgetOfTheirOwn) {
    StoreOnCanvas on;
    ASSERT_NE(on.sdl, nullptr);
    detail::TextureStore& store = on.store;
    store.startWorkers(1, {});
    const std::string square = testDataPath("square.svg");
    constexpr size_t kRasterBytes = size_t{64} * 64 * 4;
    store.setFrame(1);
    EXPECT_TRUE(store.requestSvg(square, 64, 64, true).isNone());   // on screen
    EXPECT_TRUE(store.requestSvg(square, 64, 65, false).isNone());  // readied ahead
    EXPECT_TRUE(store.requestSvg(square, 64, 66, false).isNone());  // readied ahead, then drawn
    store.finishAll();
    const TextureHandle shown = store.requestSvg(square, 64, 64, true);
    const TextureHandle readied = store.requestSvg(square, 64, 65, false);
    const TextureHandle drawn = store.requestSvg(square, 64, 66, false);
    store.setFrame(2);
    store.markUsed(shown, 2);
    store.markUsed(drawn, 1);
    store.evictOverBudget(2, kRasterBytes);
    EXPECT_NE(store.find(shown), nullptr) << "on screen";
    EXPECT_NE(store.find(readied), nullptr) << "within its own budget";
    EXPECT_EQ(store.find(drawn), nullptr) << "drawn once and unseen since: it counts with the drawn";

    store.evictOverBudget(2, 0);
    EXPECT_EQ(store.find(readied), nullptr) << "past its own budget";
    EXPECT_NE(store.find(shown), nullptr);
}

}  // namespace
}  // namespace sprout::render::testing
