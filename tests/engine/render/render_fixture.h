// A small offscreen renderer and pixel helpers shared by the render tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/log/log.h"
#include "engine/render/render.h"

namespace sprout::render::testing {

// Runs drawing commands on an offscreen renderer and turns the pixels into test verdicts.
// RenderTest opens the target before each test, and its drawFrame plays one whole frame and
// returns the image. That image then goes to pixelNear for single colours or to litBounds for the
// extent of what was drawn, while solidImage supplies plain pixels for textures.
inline ::testing::AssertionResult pixelNear(Pixel actual, Pixel expected, int tolerance = 2) {
    // The tolerance is inclusive: with 2, a channel of 253 matches 255 but 252 does not. Alpha is
    // compared too.
    const auto off = [&](uint8_t a, uint8_t b) { return std::abs(int{a} - int{b}) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        off(actual.a, expected.a)) {
        return ::testing::AssertionFailure()
               << "pixel (" << int{actual.r} << ", " << int{actual.g} << ", " << int{actual.b} << ", "
               << int{actual.a} << ") is not within " << tolerance << " of (" << int{expected.r} << ", "
               << int{expected.g} << ", " << int{expected.b} << ", " << int{expected.a} << ")";
    }
    return ::testing::AssertionSuccess();
}

constexpr Pixel kBlack{0, 0, 0, 255};
constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kGreen{0, 255, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};
constexpr Pixel kWhite{255, 255, 255, 255};

// The smallest rectangle holding every pixel whose red channel passes `threshold` (on black).
struct Bounds {
    // The box starts inside out, so the first lit pixel sets all four sides, and a max_x still at
    // -1 means nothing was lit.
    int min_x = 1 << 30;
    int min_y = 1 << 30;
    int max_x = -1;
    int max_y = -1;

    bool empty() const { return max_x < 0; }
    // Both ends are inclusive, hence the 1: columns 22 to 41 make a width of 20.
    int width() const { return empty() ? 0 : max_x - min_x + 1; }
    int height() const { return empty() ? 0 : max_y - min_y + 1; }
};

inline Bounds litBounds(const Image& image, int threshold = 127) {
    Bounds bounds;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Only red is read, so pure green or blue shapes count as unlit.
            if (image.at(x, y).r <= threshold) continue;
            bounds.min_x = std::min(bounds.min_x, x);
            bounds.min_y = std::min(bounds.min_y, y);
            bounds.max_x = std::max(bounds.max_x, x);
            bounds.max_y = std::max(bounds.max_y, y);
        }
    }
    return bounds;
}

inline Image solidImage(int width, int height, Pixel pixel) {
    Image image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<size_t>(width) * height, pixel);
    return image;
}

class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Clearing comes first so that a test counts only log lines from its own run.
        log::clearCapture();
        ASSERT_TRUE(renderer.openOffscreen(64, 64));
    }

    Image drawFrame(const DrawList& commands, Color clear = Color{0, 0, 0, 1}) {
        renderer.beginFrame(clear);
        renderer.draw(commands);
        // The pixels are read while the frame is still open, before endFrame.
        Image image = renderer.readPixels();
        renderer.endFrame();
        return image;
    }

    Renderer renderer;
};

inline std::string testDataPath(const std::string& name) {
    // An empty name gives the data folder itself, with a trailing slash.
    return std::string(SPROUT_TEST_DATA_DIR) + "/data/" + name;
}

}  // namespace sprout::render::testing
