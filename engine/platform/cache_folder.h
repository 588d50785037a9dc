// Where the game keeps what it can always make again (rasters of its drawings): the per-user cache.
#pragma once

#include <filesystem>

namespace sprout::platform {

// `$XDG_CACHE_HOME/SproutStreet/`, else `~/.cache/SproutStreet/` on Linux and alike; on other systems
// a "cache" folder inside the per-user data folder. Empty when there is none; not created here.
std::filesystem::path userCacheFolder();

}  // namespace sprout::platform
