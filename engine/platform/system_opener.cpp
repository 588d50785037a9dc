// The desktop's opener (xdg-open), started directly (no shell) so nothing in the address can become a
// command.
#include "engine/platform/system_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "engine/log/log.h"

namespace sprout::platform {

bool openAddress(const std::string& address) {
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
