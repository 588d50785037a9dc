// Desktop systems run threads.
#include "engine/platform/threads.h"

namespace sprout::platform {

bool threadsAvailable() {
    return true;
}

}  // namespace sprout::platform
