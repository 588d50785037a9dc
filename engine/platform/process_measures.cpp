// Process clocks and memory over the POSIX clocks and /proc (Linux), with portable fallbacks.
#include "engine/platform/process_measures.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#if defined(__unix__)
#include <unistd.h>
#endif

namespace sprout::platform {
namespace {

// The process's start on the boot clock, read from /proc/self/stat (field 22, in clock ticks).
std::optional<double> processStartOnBootClock() {
#if defined(__linux__)
    std::ifstream file("/proc/self/stat");
    std::string text;
    if (!std::getline(file, text)) return std::nullopt;
    // The command name (field 2) is in parentheses and may hold spaces: count fields after it.
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    std::istringstream fields(text.substr(close + 1));
    std::string field;
    for (int index = 3; index < 22 && fields >> field; ++index) {
    }
    unsigned long long ticks = 0;
    if (!(fields >> ticks)) return std::nullopt;
    const long per_second = sysconf(_SC_CLK_TCK);
    if (per_second <= 0) return std::nullopt;
    return static_cast<double>(ticks) * 1000.0 / static_cast<double>(per_second);
#else
    return std::nullopt;
#endif
}

double bootClockMilliseconds() {
#if defined(__linux__)
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
#else
    return 0.0;
#endif
}

}  // namespace

double millisecondsSinceProcessStart() {
    using Clock = std::chrono::steady_clock;
    // Both origins are fixed on the first call, so later readings are steady-clock exact.
    static const Clock::time_point first_call = Clock::now();
    static const double start_before_first_call = [] {
        const std::optional<double> start = processStartOnBootClock();
        return start ? std::max(0.0, bootClockMilliseconds() - *start) : 0.0;
    }();
    return start_before_first_call +
           std::chrono::duration<double, std::milli>(Clock::now() - first_call).count();
}

double threadCpuMilliseconds() {
#if defined(__unix__)
    timespec used{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used) == 0)
        return static_cast<double>(used.tv_sec) * 1000.0 + static_cast<double>(used.tv_nsec) / 1e6;
#endif
    return static_cast<double>(std::clock()) * 1000.0 / CLOCKS_PER_SEC;
}

long long peakResidentBytes() {
#if defined(__linux__)
    std::ifstream file("/proc/self/status");
    std::string line;
    while (std::getline(file, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stoll(line.substr(6)) * 1024;  // given in kB
    }
#endif
    return 0;
}

}  // namespace sprout::platform
