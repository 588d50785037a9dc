// A small seeded random source, so that every rendered sound is the same on every run and machine.
#pragma once

#include <cstdint>
#include <string_view>

namespace sprout::audio {

class RandomSource {
  public:
    explicit RandomSource(uint64_t seed = 1) : state_(seed ^ 0x9E3779B97F4A7C15ULL) {}

    uint64_t nextBits() {
        // splitmix64: fast, well mixed and trivially reproducible.
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    float nextUnit() { return static_cast<float>(nextBits() >> 40) * (1.0F / 16777216.0F); }
    // Uniform in [-1, 1).
    float nextSigned() { return nextUnit() * 2.0F - 1.0F; }
    float nextRange(float low, float high) { return low + (high - low) * nextUnit(); }

  private:
    uint64_t state_;
};

// A stable seed from a name (FNV-1a), so a clip's randomness depends on nothing but its name.
constexpr uint64_t seedFromName(std::string_view name) {
    uint64_t hash = 0xCBF29CE484222325ULL;
    for (const char character : name) {
        hash ^= static_cast<uint8_t>(character);
        hash *= 0x100000001B3ULL;
    }
    return hash;
}

}  // namespace sprout::audio
