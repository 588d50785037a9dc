// Store pages, opened only for well-formed package names.
#include "engine/platform/link_opener.h"

#include <cctype>

#include "engine/log/log.h"
#include "engine/platform/system_opener.h"

namespace sprout::platform {

bool isWellFormedPackageName(std::string_view packageName) {
    if (packageName.empty() || packageName.size() > 255) return false;
    // True at the start and after each dot: "a..b" fails at the second dot, "com.1x" at the digit,
    // and "com." at the final return.
    bool partStart = true;
    for (const char c : packageName) {
        // The cctype functions need a value that fits unsigned char; a negative plain char would
        // be undefined behaviour.
        const auto u = static_cast<unsigned char>(c);
        if (c == '.') {
            if (partStart) return false;  // an empty part
            partStart = true;
            continue;
        }
        if (partStart && std::isalpha(u) == 0) return false;
        if (std::isalnum(u) == 0 && c != '_') return false;
        partStart = false;
    }
    return !partStart;
}

// Appends the name unescaped, so it must have passed isWellFormedPackageName, whose letters,
// digits, dots and underscores need no escaping in a query.
std::string storePageAddress(std::string_view packageName) {
    return "https://play.google.com/store/apps/details?id=" + std::string(packageName);
}

bool LinkOpener::openStorePage(std::string_view packageName) {
    if (!isWellFormedPackageName(packageName)) {
        log::error("The store page is not opened: \"" + std::string(packageName) +
                   "\" is not a package name (letters, digits, dots and underscores)");
        return false;
    }
    const std::string address = storePageAddress(packageName);
    // Recorded before the mode is looked at, so opened() also keeps an address that openAddress
    // then fails to open.
    opened_.push_back(address);
    if (mode_ == Mode::RecordOnly) {
        log::info("Store page (not opened in this run): " + address);
        return true;
    }
    return openAddress(address);
}

}  // namespace sprout::platform
