// Whether the device can reach a network: any interface that is up and not the loopback one.
#pragma once

#include <optional>

namespace sprout::platform {

bool isNetworkReachable();

// Fixes the answer (tests, and runs that must not depend on the machine's network); none restores the
// real question.
void setNetworkReachableOverride(std::optional<bool> answer);

}  // namespace sprout::platform
