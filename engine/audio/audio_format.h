// The one sample format the whole sound path uses: interleaved stereo float at 48 kHz.
#pragma once

namespace sprout::audio {

inline constexpr int kSampleRate = 48000;
inline constexpr int kChannelCount = 2;
inline constexpr float kSamplePeriod = 1.0F / static_cast<float>(kSampleRate);

}  // namespace sprout::audio
