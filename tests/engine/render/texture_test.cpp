// SVG rasterising and caching, image files, fallbacks for broken files, and PNG screenshots.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "tests/engine/render/render_fixture.h"

namespace sprout::render::testing {
namespace {

// Covers the path from a requested size or file to drawn pixels and back to disk. Raster sizes
// snap up to shared steps, and those steps decide which SVG requests get the same cached texture.
// Loads report failure by returning the fallback texture and writing to the log, so the tests
// compare handles with that texture and count captured lines. Drawing is judged by reading pixels
// back from an offscreen canvas, and a saved screenshot is loaded again to compare it with the
// frame it came from.
TEST(RenderRasterSize, RoundsUpToQuarterOctaveSteps) {
    const struct {
        float pixels;
        int expected;
    } cases[] = {
        {-5.0F, 1},      {0.0F, 1},   {1.0F, 1},         {1.5F, 2},     {64.0F, 64},
        {64.5F, 77},     {77.0F, 77}, {100.0F, 108},     {128.0F, 128}, {129.0F, 153},
        {5000.0F, 5120}, {NAN, 1},    {20000.0F, 16384},
    };
    for (const auto& item : cases) {
        // For example, 64.5 goes up to 64 * 2^(1/4) = 76.1, kept as 77 whole pixels. Asking for 77
        // must give 77 again, so a size that was already rounded does not climb another step.
        // Zero, negative and NaN requests end at 1, and 20000 stops at 16384.
        EXPECT_EQ(rasterSizeFor(item.pixels), item.expected) << "for " << item.pixels << " pixels";
    }
    // Every size inside a step shares its raster; no step is more than 2^(1/4) above the request.
    for (float pixels = 2.0F; pixels < 2048.0F; pixels *= 1.07F) {
        const int raster = rasterSizeFor(pixels);
        EXPECT_GE(raster, pixels);
        // The ceil and the extra 1 leave room for rounding to whole pixels, which matters most at
        // small sizes.
        EXPECT_LE(raster, std::ceil(pixels * std::pow(2.0F, 0.25F)) + 1.0F);
    }
}

using RenderTextureTest = RenderTest;

TEST_F(RenderTextureTest, SvgIsRasterisedSharplyAtEachRequestedSize) {
    // square.svg is a 16x16 drawing with a red square from 4 to 12: a quarter in from each side.
    for (const int size : {32, 128}) {
        SCOPED_TRACE(size);
        // The canvas is as large as the drawing, so one texel lands on one pixel and scaling
        // cannot blur the edges under test.
        ASSERT_TRUE(renderer.openOffscreen(size, size));
        const TextureHandle texture =
            renderer.loadSvg(testDataPath("square.svg"), {float(size), float(size)});
        ASSERT_NE(texture, renderer.fallbackTexture());
        // 32 and 128 are themselves steps, so the raster matches the request exactly; 33 would
        // come back as 39.
        EXPECT_EQ(renderer.textureSize(texture), (Vec2{float(size), float(size)}));

        renderer.beginFrame(Color{0, 0, 0, 1});
        renderer.draw(
            {Quad{.corners = cornersOf(Rect{{0, 0}, {float(size), float(size)}}), .texture = texture}});
        const Image image = renderer.readPixels();
        // At size 32 the edge is 8, so along the middle row pixel 7 is black, 8 and 23 are red,
        // and 24 is black again.
        const int edge = size / 4;
        const int middle = size / 2;
        // The step from black to red happens within one pixel, as a raster made at this size draws it.
        EXPECT_TRUE(pixelNear(image.at(edge - 1, middle), kBlack, 8));
        EXPECT_TRUE(pixelNear(image.at(edge, middle), kRed, 8));
        EXPECT_TRUE(pixelNear(image.at(size - edge - 1, middle), kRed, 8));
        EXPECT_TRUE(pixelNear(image.at(size - edge, middle), kBlack, 8));
        EXPECT_TRUE(pixelNear(image.at(middle, edge - 1), kBlack, 8));
        EXPECT_TRUE(pixelNear(image.at(middle, edge), kRed, 8));
    }
}

TEST_F(RenderTextureTest, SvgIsCachedPerFileAndRasterStep) {
    const std::string path = testDataPath("square.svg");
    const TextureHandle first = renderer.loadSvg(path, {32, 32});
    EXPECT_EQ(renderer.loadSvg(path, {32, 32}), first);
    // The step below 32 is about 26.9, so 30.5 and 31 both round up to the 32 raster.
    EXPECT_EQ(renderer.loadSvg(path, {30.5F, 31}), first);  // same quarter-octave step
    const TextureHandle larger = renderer.loadSvg(path, {33, 33});
    EXPECT_NE(larger, first);
    // 33 is just past the 32 step, and the next one is 32 * 1.189 = 38.05, rounded up to 39.
    EXPECT_EQ(renderer.textureSize(larger), (Vec2{39, 39}));
    EXPECT_EQ(renderer.loadSvg(path, {33, 33}), larger);

    // Unloading forgets the cache entry: the next request makes a new texture.
    renderer.unloadTexture(first);
    const TextureHandle again = renderer.loadSvg(path, {32, 32});
    // The new handle must differ, so a copy of the old one still held somewhere does not come to
    // name the new texture.
    EXPECT_NE(again, first);
    EXPECT_EQ(renderer.textureSize(again), (Vec2{32, 32}));
}

TEST_F(RenderTextureTest, MissingOrBrokenFilesLogOnceAndDrawTheChecker) {
    const std::string missing = testDataPath("no_such_sprite.svg");
    const std::string broken = testDataPath("broken.svg");
    const std::string missing_png = testDataPath("no_such_picture.png");
    const std::string folder = testDataPath("");
    const struct {
        const char* name;
        bool sprite;  // loaded as an SVG sprite, else as an image
        std::string file;
        std::string exact_line;  // checked word for word where the message has no SDL text in it
    } cases[] = {
        {"missing svg", true, missing,
         "Sprite '" + missing + "': cannot open the file; expected an SVG image there. Drawing a checker."},
        {"broken svg", true, broken, ""},
        {"folder as svg", true, folder,
         "Sprite '" + folder +
             "': not a file of a readable size; expected an SVG image there. Drawing a checker."},
        {"missing png", false, missing_png,
         "Image '" + missing_png + "': cannot open the file; expected a PNG image there. Drawing a checker."},
        {"folder as png", false, folder, ""},
        {"svg read as png", false, broken, ""},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        const auto load = [&](float size) {
            // Images take no size, so for them the later request at 200 simply repeats the first
            // one.
            return item.sprite ? renderer.loadSvg(item.file, {size, size}) : renderer.loadImage(item.file);
        };
        // The captured log is shared by all cases; without clearing it, the count below would
        // include lines from the case before.
        log::clearCapture();
        EXPECT_EQ(load(16), renderer.fallbackTexture());
        // The second request must give the same fallback and add no line, which the count of one
        // then confirms.
        EXPECT_EQ(load(16), renderer.fallbackTexture());
        // This has to stop the test on failure, because the next checks index the first line.
        ASSERT_EQ(log::capturedLines().size(), 1U);
        EXPECT_EQ(log::capturedLines()[0].level, log::Level::Error);
        EXPECT_NE(log::capturedLines()[0].text.find("'" + item.file + "'"), std::string::npos)
            << log::capturedLines()[0].text;
        if (!item.exact_line.empty()) {
            EXPECT_EQ(log::capturedLines()[0].text, item.exact_line);
        }
        // Asked for again at another zoom step, a broken sprite says nothing new.
        log::clearCapture();
        // 16 and 200 fall on different raster steps, so the failure has to be remembered for the
        // file and not for each raster.
        EXPECT_EQ(load(200), renderer.fallbackTexture());
        EXPECT_TRUE(log::capturedLines().empty());
    }

    const Image image = drawFrame(
        {Quad{.corners = cornersOf(Rect{{0, 0}, {16, 16}}), .texture = renderer.loadSvg(missing, {16, 16})}});
    // Pixels 1 and 5 of the same row fall in neighbouring squares of the checker, one magenta and
    // one dark grey.
    EXPECT_TRUE(pixelNear(image.at(1, 1), Pixel{255, 0, 255, 255}));
    EXPECT_TRUE(pixelNear(image.at(5, 1), Pixel{40, 40, 40, 255}));
}

TEST_F(RenderTextureTest, BadPixelImagesAreRefusedWithTheChecker) {
    Image short_of_pixels = solidImage(4, 4, kWhite);
    // Width and height still promise 16 pixels while only 15 remain, so the size of the data must
    // be checked against them.
    short_of_pixels.pixels.pop_back();
    EXPECT_EQ(renderer.createTexture(short_of_pixels), renderer.fallbackTexture());
    EXPECT_EQ(renderer.createTexture(Image{}), renderer.fallbackTexture());
    EXPECT_EQ(log::capturedLines().size(), 2U);
}

TEST_F(RenderTextureTest, PngScreenshotRoundTrips) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "sprout_render_test";
    // The folder has to exist before saving: savePng does not make missing folders, as the last
    // test shows.
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "round_trip.png").string();

    const Image drawn = drawFrame({
        FilledRect{Rect{{0, 0}, {64, 64}}, Color{0.2F, 0.4F, 0.6F, 1}},
        FilledCircle{.center = {20, 30}, .radius = 9, .color = Color{1, 0.5F, 0, 1}},
        LineStrip{.points = {{4, 60}, {60, 4}}, .start_width = 3, .end_width = 6},
    });
    // The same shapes are drawn again by hand because the screenshot is taken while the frame is
    // open, between beginFrame and endFrame.
    renderer.beginFrame(Color{0, 0, 0, 1});
    renderer.draw({FilledRect{Rect{{0, 0}, {64, 64}}, Color{0.2F, 0.4F, 0.6F, 1}},
                   FilledCircle{.center = {20, 30}, .radius = 9, .color = Color{1, 0.5F, 0, 1}},
                   LineStrip{.points = {{4, 60}, {60, 4}}, .start_width = 3, .end_width = 6}});
    ASSERT_TRUE(renderer.savePng(path));
    renderer.endFrame();

    const TextureHandle loaded = renderer.loadImage(path);
    ASSERT_NE(loaded, renderer.fallbackTexture());
    EXPECT_EQ(renderer.textureSize(loaded), (Vec2{64, 64}));
    // Image files are cached by path as well, so a second load returns the same handle.
    EXPECT_EQ(renderer.loadImage(path), loaded);
    const Image redrawn = drawFrame({Quad{.corners = cornersOf(Rect{{0, 0}, {64, 64}}), .texture = loaded}});
    ASSERT_EQ(redrawn.pixels.size(), drawn.pixels.size());
    for (size_t i = 0; i < drawn.pixels.size(); ++i) {
        // Equality is exact, since neither the PNG nor a one-to-one redraw may change a channel.
        // Stopping at the first mismatch avoids thousands of failures; index 130 would be reported
        // as pixel 2, 2.
        ASSERT_EQ(redrawn.pixels[i], drawn.pixels[i])
            << "first difference at pixel " << i % 64 << ", " << i / 64 << ": " << int{redrawn.pixels[i].r}
            << " " << int{redrawn.pixels[i].g} << " " << int{redrawn.pixels[i].b} << " "
            << int{redrawn.pixels[i].a} << " vs " << int{drawn.pixels[i].r} << " " << int{drawn.pixels[i].g}
            << " " << int{drawn.pixels[i].b} << " " << int{drawn.pixels[i].a};
    }
    std::filesystem::remove_all(folder);
}

TEST_F(RenderTextureTest, ScreenshotIntoAMissingFolderFailsWithTheReason) {
    const std::string path = testDataPath("no_such_folder/shot.png");
    renderer.beginFrame(Color{0, 0, 0, 1});
    EXPECT_FALSE(renderer.savePng(path));
    renderer.endFrame();
    ASSERT_EQ(log::capturedLines().size(), 1U);
    // Finding the text at position 0 means the line starts with it; whatever reason follows is
    // left open.
    EXPECT_EQ(log::capturedLines()[0].text.rfind("Screenshot '" + path + "': cannot write the PNG file", 0),
              0U)
        << log::capturedLines()[0].text;
}

}  // namespace
}  // namespace sprout::render::testing
