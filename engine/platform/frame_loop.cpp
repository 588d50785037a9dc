// The desktop's frame loop: the frames run one after another; each waits for the display itself.
#include "engine/platform/frame_loop.h"

#include <utility>

namespace sprout::platform {

void runFrameLoop(std::function<bool()> frame) {
    const std::function<bool()> run = std::move(frame);
    while (run()) {
    }
}

}  // namespace sprout::platform
