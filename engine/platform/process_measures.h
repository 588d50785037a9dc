// What the start-up and frame timings read of the process: time since it began, CPU time the calling
// thread has used (which leaves out waiting for the display or for other threads), and peak memory.
#pragma once

namespace sprout::platform {

// Milliseconds since the operating system started this process; where that cannot be known, since
// the first call of this function.
double millisecondsSinceProcessStart();

// Milliseconds of CPU the calling thread has used so far.
double threadCpuMilliseconds();

// The most memory the process has held in RAM at once, in bytes; 0 where the system does not say.
long long peakResidentBytes();

}  // namespace sprout::platform
