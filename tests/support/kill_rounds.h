// The kill -9 harness of the crash tests: a child process that writes and reports, killed with SIGKILL at a
// moment among its writes, so that a test can check what the file holds after a crash.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace sprout::test_support {

// How many children a crash test kills: `usual` in ./test, SPROUT_KILL_ROUNDS for the long form. Under the
// sanitizers a round costs many times more, so there `underSanitizers` of them; the release build runs the
// full count.
inline int killRoundCount(int usual, int underSanitizers) {
    const char* wanted = std::getenv("SPROUT_KILL_ROUNDS");
    const int rounds = wanted != nullptr ? std::atoi(wanted) : 0;
    if (rounds > 0) return rounds;
#if defined(__SANITIZE_ADDRESS__)
    return underSanitizers;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return underSanitizers;
#endif
#endif
    static_cast<void>(underSanitizers);
    return usual;
}

// One child's life and death.
struct KilledChild {
    std::string error;     // why the round could not be run; empty when it ran
    int lastReported = 0;  // the last number the child reported before it died
    int status = 0;        // as waitpid gave it

    bool killedBySignal() const { return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL; }
};

// Forks a child that runs `work` with the write end of a pipe: after every write it has finished it writes
// one int there, and it never returns. Once `reportsBeforeKill` reports have come, `beforeKill` runs (a
// pause, say) and the child is killed with SIGKILL; what it reported until then is read to the end.
inline KilledChild killWhileWriting(const std::function<void(int report)>& work, int reportsBeforeKill,
                                    const std::function<void()>& beforeKill = {}) {
    KilledChild result;
    int channel[2];
    if (pipe(channel) != 0) return result.error = "no pipe", result;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        close(channel[0]);
        close(channel[1]);
        return result.error = "no fork", result;
    }
    if (child == 0) {
        close(channel[0]);
        work(channel[1]);
        _exit(5);  // work never returns; a child that does must not go on into the parent's test
    }
    close(channel[1]);
    int number = 0;
    for (int report = 0; report < reportsBeforeKill; ++report) {
        if (read(channel[0], &number, sizeof number) != static_cast<ssize_t>(sizeof number)) {
            result.error = "the child stopped after " + std::to_string(report) + " of " +
                           std::to_string(reportsBeforeKill) + " reports";
            break;
        }
        result.lastReported = number;
    }
    if (result.error.empty() && beforeKill) beforeKill();
    kill(child, SIGKILL);
    if (waitpid(child, &result.status, 0) != child && result.error.empty()) result.error = "waitpid failed";
    while (read(channel[0], &number, sizeof number) == static_cast<ssize_t>(sizeof number))
        result.lastReported = number;
    close(channel[0]);
    return result;
}

}  // namespace sprout::test_support
