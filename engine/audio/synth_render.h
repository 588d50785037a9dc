// Turns a clip recipe into samples: every layer and note rendered, mixed, given space, levelled,
// and made to start and end at silence (or, for a loop, to run on into its own start seamlessly).
#pragma once

#include <vector>

#include "engine/audio/synth_recipe.h"

namespace sprout::audio {

// Interleaved stereo samples at the engine's rate.
std::vector<float> renderClipSamples(const ClipDefinition& clip);

}  // namespace sprout::audio
