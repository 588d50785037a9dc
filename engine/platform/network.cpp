// Network reachability from the system's interface list; no traffic is sent.
#include "engine/platform/network.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace sprout::platform {

namespace {
// Empty means no override; an override of false still counts as an answer, because
// isNetworkReachable tests the optional and not the value in it.
std::optional<bool>& fixedAnswer() {
    static std::optional<bool> answer;
    return answer;
}
}  // namespace

bool isNetworkReachable() {
    if (fixedAnswer()) return *fixedAnswer();
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return false;
    bool reachable = false;
    for (const ifaddrs* entry = interfaces; entry != nullptr && !reachable; entry = entry->ifa_next) {
        // An interface can be listed without an address, and the family below is read through this
        // pointer.
        if (entry->ifa_addr == nullptr) continue;
        const int family = entry->ifa_addr->sa_family;
        // IFF_UP is only the administrative state; IFF_RUNNING drops interfaces that are enabled
        // but have no working link.
        const bool up = (entry->ifa_flags & IFF_UP) != 0 && (entry->ifa_flags & IFF_RUNNING) != 0;
        const bool loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
        reachable = up && !loopback && (family == AF_INET || family == AF_INET6);
    }
    freeifaddrs(interfaces);
    return reachable;
}

void setNetworkReachableOverride(std::optional<bool> answer) {
    fixedAnswer() = answer;
}

}  // namespace sprout::platform
