// Store pages through the system's opener, started directly (no shell) so nothing in the name can
// become a command.
#include "engine/platform/link_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <thread>

#include "engine/log/log.h"

namespace sprout::platform {

bool isWellFormedPackageName(std::string_view packageName) {
    if (packageName.empty() || packageName.size() > 255) return false;
    bool partStart = true;
    for (const char c : packageName) {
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
    opened_.push_back(address);
    if (mode_ == Mode::RecordOnly) {
        log::info("Store page (not opened in this run): " + address);
        return true;
    }
    std::string program = "xdg-open";
    std::string argument = address;
    char* arguments[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ) != 0) {
        log::warning("Cannot start the system's opener for " + address);
        return false;
    }
    // The opener may take its time; reap it aside so the game never waits and leaves no zombie.
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
    return true;
}

}  // namespace sprout::platform
