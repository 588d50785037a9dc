// Seeded random numbers, so that a run with the same seed plays the same.
#pragma once

#include <cstdint>
#include <random>

namespace sprout {

class Random {
  public:
    explicit Random(uint64_t seed = 1) : engine_(seed) {}
    void seed(uint64_t seed) { engine_.seed(seed); }
    // Whole number in [minimum, maximum): the upper end is left out, as in a die of `maximum - minimum`
    // faces.
    int range(int minimum, int maximum) {
        if (maximum <= minimum) return minimum;
        return std::uniform_int_distribution<int>(minimum, maximum - 1)(engine_);
    }
    // Number in [minimum, maximum].
    float range(float minimum, float maximum) {
        if (maximum <= minimum) return minimum;
        return std::uniform_real_distribution<float>(minimum, maximum)(engine_);
    }
    float value() { return range(0.0F, 1.0F); }

  private:
    std::mt19937_64 engine_;
};

}  // namespace sprout
