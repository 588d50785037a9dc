// The SDL events of leaving and regaining the foreground.
#include "engine/platform/app_presence.h"

#include <SDL.h>

namespace sprout::platform {

// Keeps no state between calls, so one trip to the background can give false twice, first for the
// WILL event and then for the DID event.
std::optional<bool> foregroundChangeOf(const SDL_Event& event) {
    switch (event.type) {
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            return false;
        // SDL_APP_WILLENTERFOREGROUND, which SDL sends earlier, gets nullopt from the outer
        // default.
        case SDL_APP_DIDENTERFOREGROUND:
            return true;
        case SDL_WINDOWEVENT:
            // SDL_Event is a union; its window member is meaningful only under this type.
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    return false;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    return true;
                default:
                    return std::nullopt;
            }
        default:
            return std::nullopt;
    }
}

}  // namespace sprout::platform
