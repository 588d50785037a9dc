// Giving memory back to the system, over glibc's allocator settings; nothing elsewhere.
#include "engine/platform/memory_release.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace sprout::platform {

void releaseLargeBlocksWhenFreed() {
#if defined(__GLIBC__)
    // A fixed threshold also stops glibc from raising it each time such a block is freed.
    constexpr int kLargeBlockBytes = 1 << 20;
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
#endif
}

void returnFreeMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace sprout::platform
