// Per-user folder and environment look-ups, through SDL and the C library.
#include "engine/platform/paths.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "engine/log/log.h"

namespace sprout::platform {

std::string userDataFolder() {
    // Studio and game share the name; on Linux this is <data home>/SproutStreet/SproutStreet/.
    char* const folder = SDL_GetPrefPath("SproutStreet", "SproutStreet");
    if (folder == nullptr) {
        log::warning(std::string("No per-user data folder (") + SDL_GetError() +
                     "); using the current folder");
        return {};
    }
    std::string result(folder);
    SDL_free(folder);
    return result;
}

std::string environmentValue(const char* name) {
    const char* const value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

}  // namespace sprout::platform
