// The browser opens an address in a new tab, cut off from the game's page.
#include "engine/platform/system_opener.h"

#include <emscripten.h>

#include "engine/log/log.h"

namespace sprout::platform {

bool openAddress(const std::string& address) {
    // The address goes over as a string argument, never as script text. With noopener the browser
    // answers null even when the tab opened, so the answer tells nothing.
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener,noreferrer"); }, address.c_str());
    log::info("Store page opened in a new tab: " + address);
    return true;
}

}  // namespace sprout::platform
