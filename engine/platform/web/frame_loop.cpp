// The browser's frame loop: the page's animation callback runs each frame, or a timer when the page asks
// for one (headless browsers run animation callbacks only now and then).
#include "engine/platform/frame_loop.h"

#include <emscripten.h>

#include <memory>

namespace sprout::platform {

namespace {

// The one loop of the page; it lives as long as the page.
std::unique_ptr<std::function<bool()>>& pageFrame() {
    static std::unique_ptr<std::function<bool()>> frame;
    return frame;
}

void runPageFrame() {
    static bool first = true;
    const bool more = pageFrame() && (*pageFrame())();
    if (first) {
        first = false;
        // The page's figure of how long it took to show the game.
        EM_ASM({ Module.firstFrameMilliseconds = performance.now(); });
    }
    if (more) return;
    emscripten_cancel_main_loop();
    EM_ASM({
        if (Module.onGameFinished) Module.onGameFinished();
    });
}

}  // namespace

void runFrameLoop(std::function<bool()> frame) {
    pageFrame() = std::make_unique<std::function<bool()>>(std::move(frame));
    emscripten_set_main_loop(runPageFrame, 0, 0);
    const int timer_milliseconds = EM_ASM_INT({ return Module.frameTimerMilliseconds | 0; });
    if (timer_milliseconds > 0) emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, timer_milliseconds);
}

}  // namespace sprout::platform
