// Network reachability as the browser knows it (navigator.onLine); no traffic is sent.
#include "engine/platform/network.h"

#include <emscripten.h>

namespace sprout::platform {

namespace {

std::optional<bool>& fixedAnswer() {
    static std::optional<bool> answer;
    return answer;
}

}  // namespace

bool isNetworkReachable() {
    if (fixedAnswer()) return *fixedAnswer();
    return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
}

void setNetworkReachableOverride(std::optional<bool> answer) {
    fixedAnswer() = answer;
}

}  // namespace sprout::platform
