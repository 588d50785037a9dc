// A plucked string by the Karplus-Strong method: a burst of noise circulating in a tuned, damped
// delay line. Guitars, harps, plucked pizzicato and the twang of a dart in the board.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sprout::audio {

class PluckedString {
  public:
    // `brightness` 0..1 sets how much of the pick's noise is left in (0 a thumb, 1 a plectrum);
    // `ringTime` is the seconds for the note to fall to -60 dB.
    PluckedString(float frequency, float brightness, float ringTime, uint64_t seed);
    float next();

  private:
    std::vector<float> line_;
    size_t position_ = 0;
    float fraction_ = 0.0F;
    float loopGain_ = 0.99F;
    float previous_ = 0.0F;
};

}  // namespace sprout::audio
