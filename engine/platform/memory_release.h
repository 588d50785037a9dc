// How the process gives memory back to the system: large blocks (textures, rasters, tunes) straight
// when they are freed, and the rest of what is free when asked (after a scene change).
#pragma once

namespace sprout::platform {

// From now on, blocks of a megabyte or more are their own pages, handed back when freed. Without it the
// allocator soon keeps such blocks in its heap once one was freed, and the pixels of the scene left
// behind stay resident under the next one's (30 MB more at a change into a wide room).
void releaseLargeBlocksWhenFreed();

// Hands the free memory of every allocator arena back to the system.
void returnFreeMemory();

}  // namespace sprout::platform
