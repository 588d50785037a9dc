// Programmer's-error checks: abort in debug builds; in release builds log the failure and carry on,
// because a child playing cannot report a crash.
#pragma once

namespace sprout::detail {
void reportAssertionFailure(const char* expression, const char* file, int line, const char* message);
}

#define SPROUT_ASSERT(expression, message)                                                      \
    do {                                                                                        \
        if (!(expression))                                                                      \
            ::sprout::detail::reportAssertionFailure(#expression, __FILE__, __LINE__, message); \
    } while (false)
