// Per-user files in the browser: the page keeps /persist/ in the browser's own storage between visits,
// and a page has no environment.
#include "engine/platform/paths.h"

#include <sys/stat.h>

#include <cerrno>

#include "engine/log/log.h"

namespace sprout::platform {

std::string userDataFolder() {
    const std::string folder = "/persist/SproutStreet/";
    if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
        log::warning("No per-user data folder in the browser's storage; using the current folder");
        return {};
    }
    return folder;
}

std::string environmentValue(const char*) {
    return {};
}

}  // namespace sprout::platform
