// Whether this platform runs work on threads of its own; where it does not (a browser page without
// shared memory), background work runs on the caller's thread instead.
#pragma once

namespace sprout::platform {

bool threadsAvailable();

}  // namespace sprout::platform
