// Step-wise routines as C++20 coroutines: a component's member that returns Routine and waits with
// `co_await waitSeconds(0.5F)`, `co_await waitRealSeconds(5)`, `co_await nextFrame()` or
// `co_await waitUntil(predicate)`. The world's scheduler resumes them after the frame's updates.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace sprout {

using RoutineId = uint64_t;

struct Wait {
    enum class Kind { NextFrame, ScaledSeconds, RealSeconds, Until };
    Kind kind = Kind::NextFrame;
    float seconds = 0.0F;
    std::function<bool()> predicate;
};

inline Wait nextFrame() {
    return {Wait::Kind::NextFrame, 0.0F, {}};
}
// Scaled seconds: a time scale of 0 holds the routine.
inline Wait waitSeconds(float seconds) {
    return {Wait::Kind::ScaledSeconds, seconds, {}};
}
// Real seconds: goes on whatever the time scale.
inline Wait waitRealSeconds(float seconds) {
    return {Wait::Kind::RealSeconds, seconds, {}};
}
// Checked once per frame after the updates.
inline Wait waitUntil(std::function<bool()> predicate) {
    return {Wait::Kind::Until, 0.0F, std::move(predicate)};
}

class Routine {
  public:
    struct promise_type {
        Wait wait;
        bool has_new_wait = false;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        std::suspend_always await_transform(Wait next) {
            wait = std::move(next);
            has_new_wait = true;
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool isDone() const { return !handle_ || handle_.done(); }
    // Runs the routine up to its next wait; returns false once it has finished.
    bool resume();
    promise_type& promise() { return handle_.promise(); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

  private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

}  // namespace sprout
