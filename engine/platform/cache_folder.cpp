// The per-user cache folder, from the environment on Linux and through SDL elsewhere.
#include "engine/platform/cache_folder.h"

#include "engine/platform/paths.h"

namespace sprout::platform {

std::filesystem::path userCacheFolder() {
#if defined(__linux__) || defined(__FreeBSD__)
    if (const std::string cache = environmentValue("XDG_CACHE_HOME"); !cache.empty() && cache.front() == '/')
        return std::filesystem::path(cache) / "SproutStreet";
    if (const std::string home = environmentValue("HOME"); !home.empty())
        return std::filesystem::path(home) / ".cache" / "SproutStreet";
    return {};
#else
    const std::string data = userDataFolder();
    return data.empty() ? std::filesystem::path() : std::filesystem::path(data) / "cache";
#endif
}

}  // namespace sprout::platform
