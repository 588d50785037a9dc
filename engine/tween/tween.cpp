// Set-up of one tween: the chained setters.
#include "engine/tween/tween.h"

#include <algorithm>

namespace sprout {

// Stores a tween's options and returns the tween, so calls can be chained. The phase decides what
// still takes effect, and a call that comes too late is ignored without a report.
Tween& Tween::setEase(Ease ease) {
    ease_ = ease;
    return *this;
}

Tween& Tween::setDelay(float seconds) {
    if (phase_ != Phase::Waiting) return *this;
    delay_ = std::max(seconds, 0.0F);
    // The countdown restarts with the full new delay; a negative delay becomes 0.
    delay_left_ = delay_;
    return *this;
}

Tween& Tween::setLoops(int count, LoopType type) {
    // Normalizes the count so that -1 is the one endless value: -5 becomes -1, 0 becomes 1, 3
    // stays 3.
    loops_ = count < 0 ? -1 : std::max(count, 1);
    loop_type_ = type;
    return *this;
}

Tween& Tween::setUpdate(TweenClock clock) {
    if (phase_ == Phase::Waiting) clock_ = clock;
    return *this;
}

Tween& Tween::setRelative(bool relative) {
    if (phase_ == Phase::Waiting) relative_ = relative;
    return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
    if (phase_ != Phase::Finished) on_complete_ = std::move(callback);
    return *this;
}

Tween& Tween::onLoop(std::function<void()> callback) {
    if (phase_ != Phase::Finished) on_loop_ = std::move(callback);
    return *this;
}

}  // namespace sprout
