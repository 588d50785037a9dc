// Timed calls and routines.
#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"

namespace sprout {

// Runs delayed calls and coroutines for components. New calls go into calls_ with a due time on
// the scaled or real clock; a new routine runs to its first wait and is then kept in routines_.
// Once per frame tick moves the due calls to firing_ and fires them in order, then resumes each
// routine whose wait is over, while takeWait turns the wait it reached into a due time, frame or
// predicate. Code run by a tick may call back in, so stopped routines are only flagged then and
// erased at its end.
void Routine::promise_type::unhandled_exception() {
    // The game throws nothing; a routine that does ends here, logged, and the frame goes on.
    log::error("A routine ended with an exception");
}

bool Routine::resume() {
    // Resuming an empty or finished handle is undefined behaviour. A finished coroutine stays
    // suspended at its end, so done() can still be read until the Routine destroys it.
    if (isDone()) return false;
    handle_.resume();
    return !handle_.done();
}

void Scheduler::addTimedCall(const Component& owner, std::string operation, float delaySeconds,
                             const Time& time) {
    // A negative delay counts as 0. At time 10 a delay of 0.5 is due at 10.5, and next_order_
    // settles ties between equal due times.
    calls_.push_back({ComponentHandle(&owner),
                      ObjectRef(&owner.gameObject()),
                      std::move(operation),
                      {},
                      time.time + std::max(0.0F, delaySeconds),
                      false,
                      next_order_++});
}

void Scheduler::addTimedCallback(ObjectRef owner, std::function<void()> callback, float delaySeconds,
                                 const Time& time, bool realTime) {
    const double now = realTime ? time.unscaledTime : time.time;
    calls_.push_back(
        {{}, owner, {}, std::move(callback), now + std::max(0.0F, delaySeconds), realTime, next_order_++});
}

// An empty `operation` matches every named call of the owner. Callbacks carry no operation name,
// so they are not cancelled here.
void Scheduler::cancelTimedCalls(const Component& owner, std::string_view operation) {
    const ComponentHandle handle(&owner);
    auto matches = [&](const TimedCall& call) {
        return call.owner == handle && !call.operation.empty() &&
               (operation.empty() || call.operation == operation);
    };
    std::erase_if(calls_, matches);
    // A call of the tick under way may cancel one that is due later in the same tick.
    for (auto& call : firing_) {
        if (matches(call)) call.done = true;
    }
}

bool Scheduler::hasTimedCall(const Component& owner, std::string_view operation) const {
    const ComponentHandle handle(&owner);
    auto matches = [&](const TimedCall& call) {
        // Fired calls stay in firing_ until all due ones are through, so `done` must be checked;
        // an operation asking about its own call while it runs gets false unless another is
        // queued.
        return !call.done && call.owner == handle && !call.operation.empty() &&
               (operation.empty() || call.operation == operation);
    };
    return std::any_of(calls_.begin(), calls_.end(), matches) ||
           std::any_of(firing_.begin(), firing_.end(), matches);
}

bool Scheduler::takeWait(RoutineEntry& entry, const Time& time) {
    if (entry.routine.isDone()) return false;
    auto& promise = entry.routine.promise();
    if (!promise.has_new_wait) return true;
    // Cleared so that one co_await is read only once.
    promise.has_new_wait = false;
    entry.kind = promise.wait.kind;
    switch (entry.kind) {
        case Wait::Kind::NextFrame:
            // A routine that reaches this wait in frame 10 is due in frame 11, so a tick still to
            // come in frame 10 passes over it.
            entry.due_frame = time.frameCount + 1;
            break;
        case Wait::Kind::ScaledSeconds:
            // Counted from the clock now, not from the previous due time: a 0.5 second wait
            // reached at 10.02 is due at 10.52, so lateness adds up over a loop of waits.
            entry.due = time.time + promise.wait.seconds;
            break;
        case Wait::Kind::RealSeconds:
            entry.due = time.unscaledTime + promise.wait.seconds;
            break;
        case Wait::Kind::Until:
            entry.predicate = std::move(promise.wait.predicate);
            break;
    }
    return true;
}

RoutineId Scheduler::startRoutine(const Component& owner, Routine routine, const Time& time) {
    if (!routine) return 0;
    RoutineEntry entry;
    entry.id = next_routine_++;
    entry.owner = ComponentHandle(&owner);
    entry.routine = std::move(routine);
    // The routine runs synchronously up to its first wait, like a plain call would.
    if (!entry.routine.resume() || !takeWait(entry, time)) return 0;
    const RoutineId id = entry.id;
    routines_.push_back(std::move(entry));
    return id;
}

void Scheduler::stopRoutine(RoutineId id) {
    for (auto& entry : routines_) {
        if (entry.id == id) entry.stopped = true;
    }
    // During a tick erasing would shift the entries that tick walks by index, so the flag is
    // enough and tick erases them at its end.
    if (!ticking_) std::erase_if(routines_, [](const RoutineEntry& entry) { return entry.stopped; });
}

void Scheduler::stopRoutinesOf(const Component& owner) {
    const ComponentHandle handle(&owner);
    for (auto& entry : routines_) {
        if (entry.owner.serial() == handle.serial()) entry.stopped = true;
    }
    if (!ticking_) std::erase_if(routines_, [](const RoutineEntry& entry) { return entry.stopped; });
}

bool Scheduler::isRoutineRunning(RoutineId id) const {
    return std::any_of(routines_.begin(), routines_.end(),
                       [id](const RoutineEntry& entry) { return entry.id == id && !entry.stopped; });
}

size_t Scheduler::routineCount() const {
    return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(),
                                             [](const RoutineEntry& entry) { return !entry.stopped; }));
}

void Scheduler::tick(const Time& time) {
    ticking_ = true;

    // Timed calls: take the due ones out first, so calls they add wait for a later frame.
    firing_.clear();
    std::vector<TimedCall> waiting;
    for (auto& call : calls_) {
        const double now = call.real_time ? time.unscaledTime : time.time;
        (call.due <= now ? firing_ : waiting).push_back(std::move(call));
    }
    calls_ = std::move(waiting);
    // Due times 2.0, 1.0 and 1.0 with orders 1, 3 and 2 fire as orders 2, 3, 1.
    std::stable_sort(firing_.begin(), firing_.end(), [](const TimedCall& a, const TimedCall& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    // An object or component destroyed earlier in this frame is still in memory until the frame ends,
    // but its calls ended with its destruction. Calls only add to calls_, so firing_ keeps its place.
    for (size_t i = 0; i < firing_.size(); ++i) {
        TimedCall& call = firing_[i];
        if (call.done) continue;
        // Set before the call runs, so that hasTimedCall no longer counts it.
        call.done = true;
        const GameObject* object = call.owner_object.get();
        if (object == nullptr || object->isDestroyPending()) continue;
        if (call.callback) {
            // Runs from a local, so a callback that leads to clear() does not destroy the function
            // it is running in; the name below is copied for the same reason.
            const std::function<void()> callback = std::move(call.callback);
            callback();
        } else if (Component* owner = call.owner.get(); owner != nullptr && !owner->isDestroyPending()) {
            const std::string operation = call.operation;
            owner->callOperation(operation);
        }
    }
    firing_.clear();

    // Routines: only those present when the tick began; new ones wait for the next frame.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry& entry = routines_[i];
        if (entry.stopped) continue;
        Component* owner = entry.owner.get();
        if (owner == nullptr) {
            // Flagged rather than erased, to keep the indices of this loop in place.
            entry.stopped = true;
            continue;
        }
        bool ready = false;
        switch (entry.kind) {
            case Wait::Kind::NextFrame:
                ready = time.frameCount >= entry.due_frame;
                break;
            case Wait::Kind::ScaledSeconds:
                ready = time.time >= entry.due;
                break;
            case Wait::Kind::RealSeconds:
                ready = time.unscaledTime >= entry.due;
                break;
            case Wait::Kind::Until:
                // A missing predicate counts as met, so the routine goes on at the next tick.
                ready = !entry.predicate || entry.predicate();
                break;
        }
        if (!ready) continue;
        // Resuming may start routines and grow the vector: work on a moved-out copy.
        Routine routine = std::move(entry.routine);
        const bool alive = routine.resume();
        // Looked up again, because routines started during the resume may have reallocated the
        // vector and left `entry` dangling.
        RoutineEntry& current = routines_[i];
        current.routine = std::move(routine);
        // The routine may have stopped itself while it ran; takeWait is then skipped and the entry
        // goes with the erase below.
        if (!alive || current.stopped || !takeWait(current, time)) current.stopped = true;
    }
    std::erase_if(routines_, [](const RoutineEntry& entry) { return entry.stopped; });
    ticking_ = false;
}

// Dropping the entries destroys their suspended coroutines, and with them their locals. The id and
// order counters run on, so an old RoutineId does not come to name a new routine.
void Scheduler::clear() {
    calls_.clear();
    firing_.clear();
    routines_.clear();
}

}  // namespace sprout
