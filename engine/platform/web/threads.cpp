// The page is built without shared memory, so it has its main thread only.
#include "engine/platform/threads.h"

namespace sprout::platform {

bool threadsAvailable() {
    return false;
}

}  // namespace sprout::platform
