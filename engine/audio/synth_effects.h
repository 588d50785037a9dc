// Space for rendered sounds: a damped stereo echo and a small room reverb, applied to a whole clip.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/audio/synth_filter.h"

namespace sprout::audio {

struct EchoDefinition {
    float delay = 0.0F;       // seconds between repeats; 0 turns the echo off
    float feedback = 0.3F;    // level of each repeat relative to the one before, 0..0.9
    float mix = 0.25F;        // level of the echoes added to the dry sound
    float damping = 3500.0F;  // hertz: each repeat is duller than the one before, as in a real room
};

struct ReverbDefinition {
    float mix = 0.0F;      // level of the reverb added to the dry sound; 0 turns it off
    float size = 0.5F;     // 0 a small room .. 1 a hall
    float damping = 0.4F;  // 0 bright .. 1 dark
};

// Seconds of sound the effect adds after its input falls silent (to -60 dB).
float echoTail(const EchoDefinition& echo);
float reverbTail(const ReverbDefinition& reverb);

class Echo {
  public:
    explicit Echo(const EchoDefinition& definition);
    // Processes interleaved stereo in place.
    void process(std::span<float> interleaved);

  private:
    EchoDefinition definition_;
    std::vector<float> left_;
    std::vector<float> right_;
    size_t leftPosition_ = 0;
    size_t rightPosition_ = 0;
    OnePoleFilter leftDamping_;
    OnePoleFilter rightDamping_;
};

// A Schroeder-Moorer reverb: four damped combs in parallel, shared by both sides, then two allpasses
// per side with slightly different lengths so the room sounds wide.
class Reverb {
  public:
    explicit Reverb(const ReverbDefinition& definition);
    void process(std::span<float> interleaved);

  private:
    struct Comb {
        std::vector<float> buffer;
        size_t position = 0;
        float memory = 0.0F;
    };
    struct Allpass {
        std::vector<float> buffer;
        size_t position = 0;
    };
    // Runs the combs over one block of input, leaving their sum in `wet`.
    void processCombs(std::span<const float> input, float* wet);
    static void processAllpass(Allpass& allpass, std::span<float> wet);

    ReverbDefinition definition_;
    float feedback_;
    float damping_;
    Comb combs_[4];
    Allpass allpasses_[2][2];  // [side][stage]
};

}  // namespace sprout::audio
