// The loop that runs the game's frames: a plain loop on the desktop, the page's own frame callback in a
// browser (which cannot be blocked by a loop of ours).
#pragma once

#include <functional>

namespace sprout::platform {

// Calls `frame` once per displayed frame until it answers false. On the desktop this returns after the
// last frame. In a browser it returns at once and the page calls `frame` from then on, so `frame` must
// own everything it uses; after the last frame the page is told the run has ended.
void runFrameLoop(std::function<bool()> frame);

}  // namespace sprout::platform
