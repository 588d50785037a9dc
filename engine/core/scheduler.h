// Timed calls and step-wise routines, resumed once per frame after the components' updates.
//
// Contract: timed calls fire in order of their due time (ties in the order they were asked for);
// routines resume in the order they were started. Anything scheduled while the scheduler runs waits
// at least until the next frame. Every entry belongs to a component and ends with its object.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"

namespace sprout {

class Scheduler {
  public:
    // Timed call of a named operation of `owner` after `delaySeconds` of scaled time.
    void addTimedCall(const Component& owner, std::string operation, float delaySeconds, const Time& time);
    // Timed call of a function; ends with the object `owner`.
    void addTimedCallback(ObjectRef owner, std::function<void()> callback, float delaySeconds,
                          const Time& time, bool realTime = false);
    void cancelTimedCalls(const Component& owner, std::string_view operation);
    bool hasTimedCall(const Component& owner, std::string_view operation) const;

    // Takes the routine and runs it up to its first wait. Returns 0 when it finished at once.
    RoutineId startRoutine(const Component& owner, Routine routine, const Time& time);
    void stopRoutine(RoutineId id);
    void stopRoutinesOf(const Component& owner);
    bool isRoutineRunning(RoutineId id) const;
    size_t routineCount() const;

    // Fires what is due and resumes what waited long enough.
    void tick(const Time& time);
    void clear();

  private:
    struct TimedCall {
        ComponentHandle owner;
        ObjectRef owner_object;
        std::string operation;  // empty when `callback` is used
        std::function<void()> callback;
        double due = 0.0;
        bool real_time = false;
        uint64_t order = 0;
        bool done = false;  // fired or cancelled while due in the current tick
    };
    struct RoutineEntry {
        RoutineId id = 0;
        ComponentHandle owner;
        Routine routine;
        Wait::Kind kind = Wait::Kind::NextFrame;
        double due = 0.0;
        uint64_t due_frame = 0;
        std::function<bool()> predicate;
        bool stopped = false;
    };

    // Reads the wait the routine just reached; false when the routine has finished.
    static bool takeWait(RoutineEntry& entry, const Time& time);

    std::vector<TimedCall> calls_;
    std::vector<TimedCall> firing_;  // the calls due in the tick under way
    std::vector<RoutineEntry> routines_;
    uint64_t next_order_ = 1;
    RoutineId next_routine_ = 1;
    bool ticking_ = false;
};

}  // namespace sprout
