// Assertion reporting: always logged, fatal only in debug builds.
#include "engine/core/assert.h"

#include <cstdlib>
#include <string>

#include "engine/log/log.h"

namespace sprout::detail {

void reportAssertionFailure(const char* expression, const char* file, int line, const char* message) {
    log::error(std::string("Assertion failed: ") + expression + " (" + message + ") at " + file + ":" +
               std::to_string(line));
#ifndef NDEBUG
    std::abort();
#endif
}

}  // namespace sprout::detail
