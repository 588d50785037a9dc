// The facts read from an SVG's header: size, pivot, slices and density, and the refusals of bad ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "engine/graphics/sprite.h"
#include "engine/log/log.h"
#include "engine/scene/asset_catalog.h"

namespace sprout {
namespace {

std::string svg(const std::string& attributes, const std::string& body = "<rect width='1' height='1'/>") {
    return "<?xml version=\"1.0\"?>\n<!-- a comment <g> -->\n<svg xmlns=\"http://www.w3.org/2000/svg\" " +
           attributes + ">" + body + "</svg>\n";
}

TEST(SvgFacts, ReadsTheHeader) {
    SpriteInfo info;
    std::string error;
    ASSERT_TRUE(readSvgFacts(svg(R"(viewBox="0,0 120 +80.5" data-pivot='0.5 0' data-slice="1 2 3 4")"
                                 R"( data-pixels-per-unit="1e2")"),
                             info, error))
        << error;
    EXPECT_EQ(info.pixel_size, (Vec2{120, 80.5F}));
    EXPECT_EQ(info.pivot, (Vec2{0.5F, 0}));
    EXPECT_EQ(info.border_left, 1);
    EXPECT_EQ(info.border_bottom, 4);
    EXPECT_EQ(info.pixels_per_unit, 100);

    SpriteInfo sized;
    ASSERT_TRUE(readSvgFacts(svg(R"(width="64px" height="32px")"), sized, error)) << error;
    EXPECT_EQ(sized.pixel_size, (Vec2{64, 32}));
    // A name that merely ends like an attribute is another attribute.
    ASSERT_TRUE(readSvgFacts(svg(R"(my-viewBox="0 0 1 1" viewBox="0 0 10 20")"), sized, error)) << error;
    EXPECT_EQ(sized.pixel_size, (Vec2{10, 20}));
}

TEST(SvgFacts, RefusesBadHeadersAndBrokenBodies) {
    const std::string kSingleStop =
        "a gradient has a single <stop>; a gradient needs two (the same colour twice for a flat fill)";
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"<html></html>", "no <svg> element"},
        {"<svg viewBox='0 0 1 1'", "the <svg> element is not closed"},
        {svg(R"(viewBox="0 0 1e39 10")"), "viewBox must be \"x y width height\" with a positive size"},
        {svg(R"(viewBox="0 0 10")"), "viewBox must be \"x y width height\" with a positive size"},
        {svg(R"(viewBox="0 0 -5 10")"), "viewBox must be \"x y width height\" with a positive size"},
        {svg(R"(viewBox="0 0 1e9 1e9")"),
         "the drawing claims 1000000000.000000 x 1000000000.000000 pixels; a sprite is at most 16384 pixels "
         "a "
         "side"},
        {svg(R"(viewBox="0 0 1 1" data-pivot="1e-46 0")"), "data-pivot must be \"x y\" in 0..1"},
        {svg(R"(viewBox="0 0 1 1" data-pixels-per-unit="0")"),
         "data-pixels-per-unit must be a positive number"},
        {svg(R"(height="5")"), "the <svg> element has neither a viewBox nor width and height"},
        {svg(R"(viewBox="0 0 1 1")", "<g><rect/>"), "the body is broken: </svg> closes nothing open"},
        {svg(R"(viewBox="0 0 1 1")", "</g>"), "the body is broken: </g> closes nothing open"},
        {"<svg viewBox='0 0 1 1'><g>", "the body is broken: <g> is never closed"},
        {"<svg viewBox='0 0 1 1'><g", "an element is not closed"},
        // Mutations that once made the rasteriser read past the end of the file.
        {svg(R"(viewBox="0 0 4 3")", R"(<rect fill="url(#g1"/>)"), "a url( in <rect> is not closed"},
        {svg(R"(viewBox="0 0 4 3")", R"(<rect style="fill:url(#g1;stroke:none"/>)"),
         "a url( in <rect> is not closed"},
        {svg(R"(viewBox="0 0 4 3")", R"(<rect =""fill="red"/>)"),
         "an attribute of <rect> is not name=\"value\""},
        {svg(R"(viewBox="0 0 4 3")", R"(<rect fill=red/>)"), "an attribute of <rect> has no quoted value"},
        {svg(R"(viewBox="0 0 4 3")", R"(<rect fill="red"width="2"/>)"),
         "the attributes of <rect> run together"},
        {svg(R"(viewBox="0 0 4 3")", R"(<stop offset="0" st/>)"),
         "an attribute of <stop> is not name=\"value\""},
        // A gradient of one stop makes the rasteriser read 256 stops from it; <stop/> without a space is
        // no stop to it, and a comment or the text after </svg> hides nothing from it.
        {svg(R"(viewBox="0 0 4 3")", R"(<linearGradient id="g"><stop offset="0" stop-color="red"/>)"
                                     R"svg(</linearGradient><rect fill="url(#g)"/>)svg"),
         kSingleStop},
        {svg(R"(viewBox="0 0 4 3")", R"(<radialGradient id="g"><stop offset="0"/><stop/></radialGradient>)"),
         kSingleStop},
        {svg(R"(viewBox="0 0 4 3")", R"(<!-- > <linearGradient id="g"><stop offset="0"/> -->)"), kSingleStop},
        {svg(R"(viewBox="0 0 4 3")") + R"(<linearGradient id="g"><stop offset="1" />)", kSingleStop},
        {svg(R"(viewBox="0 0 4 3")", R"(<!-- > <rect fill="url(#g"/> -->)"),
         "a url( is not closed by ')' within its value"},
        {svg(R"(viewBox="0 0 4 3")", std::string("<g/>\0<g/>", 9)), "the text holds a NUL byte"},
        // A transform that shrinks the drawing to nothing leaves the rasteriser's inverse of it unset,
        // and a gradient is then read through it far outside its colours: on its own, with garbage
        // after its number, through nested groups, or as a matrix.
        {svg(R"(viewBox="0 0 4 3")", R"svg(<g transform="scale(0)"><rect/></g>)svg"),
         "a transform in <g> shrinks the drawing to nothing"},
        {svg(R"(viewBox="0 0 4 3")",
             "<g transform=\"translate(9 8) scale(0\xd2\xd1"
             "65)\"><rect/></g>"),
         "a transform in <g> shrinks the drawing to nothing"},
        {svg(R"(viewBox="0 0 4 3")",
             R"svg(<g transform="scale(0.01)"><g transform="scale(0.1, 0.02)"/></g>)svg"),
         "a transform in <g> shrinks the drawing to nothing"},
        {svg(R"(viewBox="0 0 4 3")", R"svg(<rect transform="matrix(1 2 2 4 0 0)"/>)svg"),
         "a transform in <rect> shrinks the drawing to nothing"},
        {svg(R"(viewBox="0 0 4 3")", R"svg(<linearGradient gradientTransform="scale(0 1)"/>)svg"),
         "a transform in <linearGradient> shrinks the drawing to nothing"},
    };
    for (const auto& check : cases) {
        SpriteInfo info;
        std::string error;
        EXPECT_FALSE(readSvgFacts(check.text, info, error)) << check.text;
        EXPECT_EQ(error, check.error) << check.text;
    }
}

TEST(SvgFacts, AHugeAttributeIsReadWithoutDeepRecursion) {
    // A megabyte of numbers once overflowed the stack of a pattern matcher.
    std::string box = "0 0 10 10";
    box += std::string(size_t{1} << 20, ' ');
    SpriteInfo info;
    std::string error;
    EXPECT_TRUE(readSvgFacts(svg("viewBox=\"" + box + "\""), info, error)) << error;
    EXPECT_FALSE(readSvgFacts(svg("viewBox=\"" + std::string(size_t{1} << 20, '7') + "\""), info, error));
}

TEST(SvgFacts, APngSpriteHoldingOtherTextIsRefusedUnread) {
    // The image loader guesses a file's kind from its contents: SVG text in a .png would reach the
    // rasteriser without the checks above.
    const auto root =
        std::filesystem::temp_directory_path() / ("sprout-png-sprite-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "sprites");
    std::ofstream(root / "sprites" / "disguised.png") << svg(R"(viewBox="0 0 4 3")");
    AssetCatalog catalog(root);
    catalog.addFileKind("sprite", "sprites", {".svg", ".png"});
    SpriteLibrary sprites(catalog);
    log::clearCapture();
    EXPECT_EQ(sprites.find("disguised"), nullptr);
    ASSERT_FALSE(log::capturedLines().empty());
    EXPECT_NE(log::capturedLines().back().text.find("disguised.png: is not a PNG image"), std::string::npos)
        << log::capturedLines().back().text;
    std::filesystem::remove_all(root);
}

TEST(SvgFacts, EveryShippedDrawingPassesTheChecks) {
    // The checks stand between a file and the rasteriser; they must never refuse the game's own art.
    int drawings = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::filesystem::path(SPROUT_ASSET_DIR) / "sprites")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".svg") continue;
        std::ifstream file(entry.path(), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        SpriteInfo info;
        std::string error;
        EXPECT_TRUE(readSvgFacts(text.str(), info, error)) << entry.path() << ": " << error;
        ++drawings;
    }
    EXPECT_GT(drawings, 0);
}

}  // namespace
}  // namespace sprout
