// The desktop's frame loop: the frames run one after another; each waits for the display itself.
#include "engine/platform/frame_loop.h"

namespace sprout::platform {

void runFrameLoop(std::function<bool()> frame) {
    while (frame()) {
    }
}

}  // namespace sprout::platform
