// Hands an address to whatever shows web pages on this system, without waiting for it.
#pragma once

#include <string>

namespace sprout::platform {

// False (logged) when the system's opener cannot be started. The address comes from the game's own
// code, never from data.
bool openAddress(const std::string& address);

}  // namespace sprout::platform
