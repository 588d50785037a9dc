// Whether a window or system event takes the app to the background (minimised, hidden, a phone's
// home button) or brings it back.
#pragma once

#include <optional>

union SDL_Event;

namespace sprout::platform {

// True when the event brings the app back to the foreground, false when it leaves it, none otherwise.
std::optional<bool> foregroundChangeOf(const SDL_Event& event);

}  // namespace sprout::platform
