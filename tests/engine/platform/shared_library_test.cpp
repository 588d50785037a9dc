// Libraries opened at run time: a missing library or function is named in the failure, not a crash.
#include "engine/platform/shared_library.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/font_library.h"
#include "engine/platform/image_library.h"

namespace sprout {
namespace {

using platform::SharedLibrary;

// The three arguments are the name for people, the file to open and the package that provides it;
// the failure text must carry all three.
TEST(SharedLibraryTest, MissingLibraryIsNamedWithItsPackage) {
    SharedLibrary library("Nothing", "libsprout-no-such-library.so.7", "libsprout-nothing7");
    EXPECT_FALSE(library.isOpen());
    // Looking up a function in a library that did not open gives null, so callers can test the
    // pointer.
    EXPECT_EQ(library.find<int()>("TTF_Init"), nullptr);
    const std::string& failure = library.failure();
    EXPECT_NE(failure.find("Nothing (libsprout-no-such-library.so.7) cannot be opened"), std::string::npos)
        << failure;
    EXPECT_NE(failure.find("libsprout-nothing7"), std::string::npos) << failure;
}

// Needs SDL2_ttf installed on the machine; without it the test stops at the assertion and prints
// the failure text.
TEST(SharedLibraryTest, FindsFunctionsAndNamesTheFirstMissingOne) {
    SharedLibrary library("SDL2_ttf", "libSDL2_ttf-2.0.so.0", "libsdl2-ttf-2.0-0");
    ASSERT_TRUE(library.isOpen()) << library.failure();
    using LinkedVersion = const SDL_version*();
    auto* version = library.find<LinkedVersion>("TTF_Linked_Version");
    ASSERT_NE(version, nullptr);
    // Compares the library found at run time with the headers used at build time. Only the major
    // number has to agree, as minor versions may differ between machines.
    EXPECT_EQ(version()->major, SDL_TTF_MAJOR_VERSION);
    EXPECT_TRUE(library.failure().empty());

    EXPECT_EQ(library.find<int()>("TTF_NoSuchFunction"), nullptr);
    EXPECT_EQ(library.find<int()>("TTF_AnotherMissingFunction"), nullptr);
    // Two lookups have failed by now, and the text still names the first.
    EXPECT_NE(library.failure().find("has no function TTF_NoSuchFunction"), std::string::npos)
        << library.failure();
    // What was found stays usable.
    EXPECT_EQ(version()->major, SDL_TTF_MAJOR_VERSION);
}

// Four threads, two for each library: even indices open the image library and odd ones the font
// library, so each first use may be contested.
TEST(MediaLibrariesTest, OpenOnFirstUseFromSeveralThreads) {
    // Raster workers and the main thread may each be first to need a library.
    constexpr int kThreads = 4;
    std::atomic<int> opened{0};
    std::vector<std::thread> threads;
    threads.reserve(kThreads);
    for (int index = 0; index < kThreads; ++index) {
        threads.emplace_back([index, &opened] {
            if (index % 2 == 0 ? platform::image::openLibrary() : platform::font::openLibrary()) ++opened;
        });
    }
    for (std::thread& thread : threads) thread.join();
    // Read after the joins, when each thread has finished counting.
    EXPECT_EQ(opened.load(), kThreads);
    ASSERT_TRUE(platform::font::start()) << SDL_GetError();
    platform::font::stop();
}

struct PngSignatureCase {
    std::string bytes;
    bool png;
};

// Runs once for each row of the Signatures list below.
class PngSignatureTest : public testing::TestWithParam<PngSignatureCase> {};

TEST_P(PngSignatureTest, ChecksTheSignatureAndLeavesTheStreamWhereItWas) {
    // Two bytes stand before the signature and the check starts behind them, so it must read from
    // the current position. Returning to 2 proves that it went back there, not to the start.
    const std::string bytes = "ab" + GetParam().bytes;
    // The stream reads straight from this string without copying it, so the string must live until
    // the close.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    ASSERT_NE(stream, nullptr);
    SDL_RWseek(stream, 2, RW_SEEK_SET);
    EXPECT_EQ(platform::image::isPng(stream), GetParam().png);
    EXPECT_EQ(SDL_RWtell(stream), 2);
    SDL_RWclose(stream);
}

// The first four bytes decide: a stream holding just those is accepted, three of them are too few,
// and a changed first byte is refused.
INSTANTIATE_TEST_SUITE_P(Signatures, PngSignatureTest,
                         testing::Values(PngSignatureCase{"\x89PNG\r\n\x1a\n....", true},
                                         PngSignatureCase{"\x89PNG", true}, PngSignatureCase{"\x89PN", false},
                                         PngSignatureCase{"", false},
                                         PngSignatureCase{"<svg xmlns='http://www.w3.org/2000/svg'/>", false},
                                         PngSignatureCase{"\x88PNG\r\n\x1a\n", false}));

// A null stream is answered with false, so a failed open can be passed straight in.
TEST(PngSignatureCheckTest, NoStreamIsNoPng) {
    EXPECT_FALSE(platform::image::isPng(nullptr));
}

}  // namespace
}  // namespace sprout
