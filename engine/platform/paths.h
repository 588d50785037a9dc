// Where the game finds its per-user files and the overrides a person or a test sets from outside.
#pragma once

#include <string>

namespace sprout::platform {

// The folder where this user's saved data belongs (created if needed), ending in a path separator.
// Empty, after one warning line, when the system has no such folder; callers then use the current folder.
std::string userDataFolder();

// The value of an environment variable; empty when it is unset. Platforms without an environment
// (the browser) always answer empty.
std::string environmentValue(const char* name);

}  // namespace sprout::platform
