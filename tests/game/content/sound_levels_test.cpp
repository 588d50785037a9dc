// The shipped sound library sounds even: no clip is much louder or softer than the rest, every clip keeps
// well clear of full scale, and what a tap in the playground plays is soft at the top, not a hiss.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <numbers>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/audio.h"
#include "tests/game/content/content_fixture.h"

namespace sprout::test {
namespace {

using audio::ClipPointer;
using audio::SoundLibrary;

double decibels(double level) {
    return 20.0 * std::log10(std::max(level, 1e-9));
}

// The loudness a listener hears: the root mean square of the loudest 400 ms (the whole clip if shorter).
double loudestWindowDecibels(const audio::Clip& clip) {
    const size_t frames = clip.frameCount();
    const size_t window = std::min<size_t>(frames, audio::kSampleRate * 2 / 5);
    double sum = 0.0;
    double loudest = 0.0;
    for (size_t i = 0; i < frames; ++i) {
        const double left = clip.sampleAt(2 * i);
        sum += left * left;
        if (i >= window) sum -= clip.sampleAt(2 * (i - window)) * clip.sampleAt(2 * (i - window));
        if (i + 1 >= window) loudest = std::max(loudest, sum / static_cast<double>(window));
    }
    return 10.0 * std::log10(std::max(loudest, 1e-12));
}

// The share of a clip's energy above 8 kHz, through a second-order high-pass: hiss and clicks live there.
double shareAboveEightKilohertz(const audio::Clip& clip) {
    const double w0 = 2.0 * std::numbers::pi * 8000.0 / audio::kSampleRate;
    const double alpha = std::sin(w0) / (2.0 * std::numbers::sqrt2 / 2.0);
    const double cosine = std::cos(w0);
    const double norm = 1.0 + alpha;
    const double b0 = (1.0 + cosine) / 2.0 / norm, b1 = -(1.0 + cosine) / norm, b2 = b0;
    const double a1 = -2.0 * cosine / norm, a2 = (1.0 - alpha) / norm;
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0, high = 0.0, all = 0.0;
    for (size_t i = 0; i < clip.frameCount(); ++i) {
        const double x = clip.sampleAt(2 * i);
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        high += y * y;
        all += x * x;
    }
    return all > 0.0 ? high / all : 0.0;
}

class SoundLevels : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        library = std::make_unique<SoundLibrary>();
        library->load((assetFolder() / "sounds").string());
    }
    static void TearDownTestSuite() { library.reset(); }
    static inline std::unique_ptr<SoundLibrary> library;
};

TEST_F(SoundLevels, EveryClipIsSoftAtTheTopAndAsLoudAsTheRest) {
    // Short knocks have a high crest, so they may sit a little under the rest; nothing sits above it.
    constexpr double kLoudest = -18.0, kSoftest = -29.0, kHighestPeak = -6.0;
    ASSERT_FALSE(library->names().empty());
    for (const std::string& name : library->names()) {
        const ClipPointer clip = library->find(name);
        ASSERT_NE(clip, nullptr) << name;
        const double peak = decibels(audio::measureLevels(clip->floatSamples()).peak);
        const double loudness = loudestWindowDecibels(*clip);
        EXPECT_LE(peak, kHighestPeak + 0.05) << name << " peaks at " << peak << " dBFS";
        EXPECT_LE(loudness, kLoudest) << name << " is " << loudness << " dB loud";
        EXPECT_GE(loudness, kSoftest) << name << " is " << loudness << " dB loud";
    }
}

// The clips the playground plays when something in the room is tapped.
std::set<std::string> playgroundTapClips() {
    std::ifstream file(assetFolder() / "scenes" / "playground.json");
    const nlohmann::json scene = nlohmann::json::parse(file);
    std::set<std::string> clips;
    const auto visit = [&](const auto& self, const nlohmann::json& node) -> void {
        if (node.is_object()) {
            if (node.value("type", "") == "play_tap_sound") clips.insert(node.value("playtap", ""));
            if (node.value("type", "") == "TapWobble") clips.insert(node.value("tapSound", ""));
            for (const auto& [key, value] : node.items()) self(self, value);
        } else if (node.is_array()) {
            for (const auto& value : node) self(self, value);
        }
    };
    visit(visit, scene);
    for (const std::string& name : allTemplateNames()) {
        std::ifstream templateFile(assetFolder() / "templates" / (name + ".json"));
        visit(visit, nlohmann::json::parse(templateFile));
    }
    clips.erase("");
    return clips;
}

TEST_F(SoundLevels, TapsInThePlaygroundAreWarmNotHiss) {
    const std::set<std::string> clips = playgroundTapClips();
    ASSERT_FALSE(clips.empty());
    for (const std::string& name : clips) {
        ASSERT_TRUE(library->contains(name)) << name;
        const double share = shareAboveEightKilohertz(*library->find(name));
        EXPECT_LT(share, 0.02) << name << " has " << share * 100.0 << " % of its energy above 8 kHz";
    }
}

}  // namespace
}  // namespace sprout::test
