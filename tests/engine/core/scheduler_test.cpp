// Timed calls and routines: due order, time scale, next-frame waits, and their end with their object.
#include <gtest/gtest.h>

#include "core_test_support.h"
#include "engine/log/log.h"

namespace sprout {
namespace {

using testing::CallLog;
using testing::Probe;
using testing::runFrame;
using testing::runFrames;

// Frames of a quarter second keep due times exact.
constexpr float kQuarter = 0.25F;

// Gives the frame as text, "@2" for the second frame, so one log line shows both what ran and
// when.
std::string at(const Time& time) {
    return "@" + std::to_string(time.frameCount);
}

// A registered type whose operations note the frame they ran in.
class Bell : public Component {
  public:
    explicit Bell(CallLog& log) : log_(log) {}
    // Ties each name to its method. invoke takes a name as text, so an operation left out here
    // could not be called by it.
    static void describe(TypeBuilder<Bell>& type) {
        type.operation("Ring", &Bell::ring).operation("Chime", &Bell::chime).operation("Dong", &Bell::dong);
    }
    void ring() { note("Ring"); }
    void chime() { note("Chime"); }
    void dong() { note("Dong"); }

  private:
    void note(const char* what) { log_.push_back(what + at(world().time())); }
    CallLog& log_;
};

// Notes when it is freed, to show that a stopped routine's state goes away.
struct Farewell {
    CallLog& log;
    std::string text;
    // Held as a local in a routine, so it runs both when the body ends and when a waiting routine
    // is dropped halfway.
    ~Farewell() { log.push_back(text); }
};

// The wait and the label are taken by value, so the routine has its own copies while it is
// suspended. The log and the time are references and must outlive it.
Routine waitThenNote(CallLog& log, const Time& time, Wait wait, std::string label) {
    log.push_back(label + ".begin" + at(time));
    co_await std::move(wait);
    log.push_back(label + ".end" + at(time));
}

// Notes one line per step, one step in each frame, then ".done" one frame after the last step.
// With 3 steps begun in frame 3, that gives 3, 4, 5 and done at 6.
Routine everyFrame(CallLog& log, const Time& time, std::string label, int steps) {
    // Made before the first wait, so each routine whose body has begun leaves a ".freed" line when
    // it goes.
    const Farewell farewell{log, label + ".freed"};
    for (int step = 0; step < steps; ++step) {
        log.push_back(label + std::to_string(step) + at(time));
        co_await nextFrame();
    }
    log.push_back(label + ".done" + at(time));
}

// Has no wait at all; co_return is what makes it a routine.
Routine finishedAtOnce(CallLog& log) {
    log.push_back("ran");
    co_return;
}

class SchedulerTest : public ::testing::Test {
  protected:
    // The type is registered before the bell is added, as the game registers its types before loading.
    void SetUp() override {
        world.types().add<Bell>("Bell");
        bell = &tower.addComponent<Bell>(log);
    }

    CallLog take() { return std::exchange(log, {}); }
    const Time& time() { return world.time(); }

    // Comes before the world, so it is destroyed after it: the bells and the waiting routines in
    // the world hold references to this log.
    CallLog log;
    World world;
    GameObject& tower = world.createObject("Tower");
    Bell* bell = nullptr;
};

TEST_F(SchedulerTest, InvokeCallsTheNamedOperationOnceAfterItsDelay) {
    bell->invoke("Ring", 0.5F);
    EXPECT_TRUE(bell->isInvoking("Ring"));
    EXPECT_TRUE(bell->isInvoking());
    EXPECT_FALSE(bell->isInvoking("Chime"));
    // Two frames of 0.25 s reach the delay of 0.5 s. The other two show that the call does not
    // repeat.
    runFrames(world, 4, kQuarter);
    EXPECT_EQ(take(), CallLog{"Ring@2"});
    EXPECT_FALSE(bell->isInvoking());
}

TEST_F(SchedulerTest, InvokingAnUnknownOperationWarnsWhenItComesDue) {
    // Clears earlier messages first, so that the warning checked below comes from this test.
    log::clearCapture();
    bell->invoke("Toll", 0.0F);
    runFrame(world, kQuarter);
    EXPECT_TRUE(log::captured(log::Level::Warning, "No operation \"Toll\" on Bell of Tower"));
}

// One long frame makes everything due at once, so the order in the log can only come from the due
// times: 0.25, 0.3, 0.5, 0.5, 0.75.
TEST_F(SchedulerTest, TimedCallsFireInDueOrderWithTiesInTheOrderAsked) {
    bell->invoke("Chime", 0.5F);
    bell->invoke("Ring", 0.25F);
    world.scheduler().addTimedCallback(
        &tower, [&] { log.push_back("callback" + at(time())); }, 0.3F, time());
    // Due at 0.5 s like Chime but asked for later, so it comes after it. The second Ring is a
    // separate call and does not replace the first.
    bell->invoke("Dong", 0.5F);
    bell->invoke("Ring", 0.75F);
    runFrame(world, 1.0F);
    EXPECT_EQ(take(), (CallLog{"Ring@1", "callback@1", "Chime@1", "Dong@1", "Ring@1"}));
}

TEST_F(SchedulerTest, CancelledCallsDoNotFire) {
    bell->invoke("Ring", 0.25F);
    bell->invoke("Chime", 0.25F);
    bell->invoke("Dong", 0.25F);
    // Cancels by name and leaves the other calls of the same bell in their order. Without a name,
    // as further down, all of them go.
    bell->cancelInvoke("Chime");
    EXPECT_FALSE(bell->isInvoking("Chime"));
    runFrame(world, kQuarter);
    EXPECT_EQ(take(), (CallLog{"Ring@1", "Dong@1"}));

    bell->invoke("Ring", 0.25F);
    bell->invoke("Dong", 0.25F);
    bell->cancelInvoke();
    runFrame(world, kQuarter);
    EXPECT_EQ(take(), CallLog{});
}

TEST_F(SchedulerTest, ACallCancelledByAnEarlierCallOfTheSameFrameDoesNotFire) {
    // Due at 0.25 s, ahead of Chime at 0.5 s, with both inside the single 1 s frame. Chime must
    // still be checked right before it fires, not only when the frame gathers its due calls.
    world.scheduler().addTimedCallback(
        &tower, [&] { bell->cancelInvoke("Chime"); }, 0.25F, time());
    bell->invoke("Chime", 0.5F);
    bell->invoke("Ring", 0.5F);
    runFrame(world, 1.0F);
    EXPECT_EQ(take(), CallLog{"Ring@1"});
    EXPECT_FALSE(bell->isInvoking());
}

// Two clocks run side by side: invoke and waitSeconds follow the scaled one, waitRealSeconds and
// callbacks that ask for it the real one.
TEST_F(SchedulerTest, TimeScaleZeroHoldsScaledWaitsWhileRealTimeGoesOn) {
    world.time().timeScale = 0.0F;
    bell->invoke("Ring", 0.5F);
    bell->startRoutine(waitThenNote(log, time(), waitSeconds(0.5F), "scaled"));
    bell->startRoutine(waitThenNote(log, time(), waitRealSeconds(0.5F), "real"));
    // The last argument puts this callback on real time, so it comes due although the scale is
    // zero.
    world.scheduler().addTimedCallback(
        &tower, [&] { log.push_back("real callback" + at(time())); }, 0.5F, time(), true);
    EXPECT_EQ(take(), (CallLog{"scaled.begin@0", "real.begin@0"}));

    // Four frames make 1 s of real time, so the real waits end in frame 2, while the scaled clock
    // has not moved.
    runFrames(world, 4, kQuarter);
    EXPECT_EQ(take(), (CallLog{"real callback@2", "real.end@2"}));
    EXPECT_EQ(time().time, 0.0);
    EXPECT_EQ(time().deltaTime, 0.0F);
    EXPECT_EQ(time().unscaledTime, 1.0);

    // The scaled waits still need their full 0.5 s. Two more frames after frame 4 supply it, hence
    // frame 6.
    world.time().timeScale = 1.0F;
    runFrames(world, 2, kQuarter);
    EXPECT_EQ(take(), (CallLog{"Ring@6", "scaled.end@6"}));
}

TEST_F(SchedulerTest, TimeScaleStretchesScaledWaits) {
    // Each 0.25 s frame now counts as 0.125 s, so a wait of 0.25 s takes two frames.
    world.time().timeScale = 0.5F;
    bell->startRoutine(waitThenNote(log, time(), waitSeconds(0.25F), "half"));
    runFrames(world, 2, kQuarter);
    EXPECT_EQ(take(), (CallLog{"half.begin@0", "half.end@2"}));
}

TEST_F(SchedulerTest, NextFrameWaitsResumeOnceInEachFollowingFrame) {
    // Frames that pass first, so the routine starts at frame 3 and its lines can be told from ones
    // counted from zero.
    runFrames(world, 3);
    const RoutineId id = bell->startRoutine(everyFrame(log, time(), "step", 3));
    EXPECT_NE(id, 0U);
    EXPECT_TRUE(world.scheduler().isRoutineRunning(id));
    EXPECT_EQ(take(), CallLog{"step0@3"}) << "runs at once up to its first wait";
    runFrames(world, 4);
    // The routine frees its state in the frame in which it ends, and its id no longer counts as
    // running.
    EXPECT_EQ(take(), (CallLog{"step1@4", "step2@5", "step.done@6", "step.freed"}));
    EXPECT_FALSE(world.scheduler().isRoutineRunning(id));
    EXPECT_EQ(world.scheduler().routineCount(), 0U);
}

// Four routines with different kinds of wait share one list. Those that are ready resume in the
// order they were started, whatever they waited for.
TEST_F(SchedulerTest, SeveralRoutinesResumeTogetherInTheOrderStarted) {
    bell->startRoutine(everyFrame(log, time(), "a", 2));
    bell->startRoutine(waitThenNote(log, time(), waitSeconds(0.5F), "wait"));
    bool open = false;
    bell->startRoutine(waitThenNote(log, time(), waitUntil([&] { return open; }), "until"));
    bell->startRoutine(everyFrame(log, time(), "b", 1));
    EXPECT_EQ(world.scheduler().routineCount(), 4U);
    EXPECT_EQ(take(), (CallLog{"a0@0", "wait.begin@0", "until.begin@0", "b0@0"}));

    // In frame 1 only the next-frame waits are over: half the time has passed, and the condition
    // is still false.
    runFrame(world, kQuarter);
    EXPECT_EQ(take(), (CallLog{"a1@1", "b.done@1", "b.freed"}));
    open = true;
    runFrame(world, kQuarter);
    EXPECT_EQ(take(), (CallLog{"a.done@2", "a.freed", "wait.end@2", "until.end@2"}));
    EXPECT_EQ(world.scheduler().routineCount(), 0U);
}

// Without this rule, a callback that schedules itself again with no delay would keep the scheduler
// in the same frame for ever.
TEST_F(SchedulerTest, WhatIsScheduledWhileTheSchedulerRunsWaitsForTheNextFrame) {
    world.scheduler().addTimedCallback(
        &tower,
        [&] {
            log.push_back("first" + at(time()));
            world.scheduler().addTimedCallback(
                &tower, [&] { log.push_back("second" + at(time())); }, 0.0F, time());
            // The routine runs at once up to its first wait, so "inner.begin" is still in frame 1.
            // Only its resuming has to wait for frame 2.
            bell->startRoutine(waitThenNote(log, time(), nextFrame(), "inner"));
        },
        0.0F, time());
    runFrames(world, 2, kQuarter);
    EXPECT_EQ(take(), (CallLog{"first@1", "inner.begin@1", "second@2", "inner.end@2"}));
}

TEST_F(SchedulerTest, StoppedRoutinesAreFreedAndNotResumed) {
    const RoutineId first = bell->startRoutine(everyFrame(log, time(), "a", 5));
    bell->startRoutine(everyFrame(log, time(), "b", 5));
    take();
    // Stopping drops the suspended routine inside the call, so its locals are destroyed at once
    // and "a.freed" is there before the next frame.
    bell->stopRoutine(first);
    EXPECT_EQ(take(), CallLog{"a.freed"});
    runFrame(world);
    EXPECT_EQ(take(), CallLog{"b1@1"});
    bell->stopAllRoutines();
    EXPECT_EQ(take(), CallLog{"b.freed"});
    EXPECT_EQ(world.scheduler().routineCount(), 0U);

    // The routine ends before it ever waits, so there is nothing left to stop or ask about and the
    // id is 0, the same value as for one that was not started.
    EXPECT_EQ(bell->startRoutine(finishedAtOnce(log)), 0U);
    EXPECT_EQ(take(), CallLog{"ran"});
}

TEST_F(SchedulerTest, RoutinesStopWhenTheirObjectBecomesInactive) {
    GameObject& clapper = world.createObject("Clapper", &tower.transform());
    Bell& inner = clapper.addComponent<Bell>(log);
    const RoutineId id = inner.startRoutine(everyFrame(log, time(), "swing", 5));
    bell->invoke("Ring", 0.5F);
    take();

    // The routine is on the child, but it ends when the parent goes inactive, because activity is
    // judged by the hierarchy.
    tower.setActive(false);
    EXPECT_EQ(take(), CallLog{"swing.freed"});
    EXPECT_FALSE(world.scheduler().isRoutineRunning(id));
    tower.setActive(true);
    runFrames(world, 2, kQuarter);
    EXPECT_EQ(take(), CallLog{"Ring@2"}) << "timed calls go on; the routine does not come back";

    log::clearCapture();
    tower.setActive(false);
    // The body does not begin, so its Farewell is never made and not even "late.freed" is logged.
    EXPECT_EQ(inner.startRoutine(everyFrame(log, time(), "late", 1)), 0U);
    EXPECT_EQ(take(), CallLog{}) << "never run";
    EXPECT_TRUE(
        log::captured("A routine of Bell on Tower/Clapper was not started because its object is inactive"));
}

// Rope comes after Tower in the scene, and its update runs before the scheduler's work of the same
// frame. It can therefore destroy the bell just ahead of its calls.
TEST_F(SchedulerTest, RoutinesAndTimedCallsEndWithTheirObjectWithinTheFrame) {
    GameObject& rope = world.createObject("Rope");
    Probe& puller = rope.addComponent<Probe>(log, "P");
    bell->startRoutine(everyFrame(log, time(), "swing", 5));
    runFrame(world, kQuarter);
    take();

    // This call and the callback below are both due in the coming frame, the very one in which the
    // tower is destroyed.
    bell->invoke("Chime", 0.25F);
    world.scheduler().addTimedCallback(
        &tower, [&] { log.push_back("callback"); }, 0.25F, time());
    puller.on_update = [&](Probe& self) {
        world.destroy(tower);
        self.on_update = nullptr;
    };
    runFrame(world, kQuarter);
    EXPECT_EQ(take(), (CallLog{"P.update", "swing.freed"}))
        << "nothing of the bell's object runs after its destruction";
    EXPECT_EQ(world.scheduler().routineCount(), 0U);
    runFrames(world, 2, kQuarter);
    // The rope is untouched and goes on updating, one line for each of the two frames.
    EXPECT_EQ(take(), (CallLog{"P.update", "P.update"}));
}

// Timed calls belong to the component that asked for them, not to its object: the tower and its
// first bell stay, and Ring still fires.
TEST_F(SchedulerTest, TimedCallsOfADestroyedComponentDoNotFire) {
    Bell& spare = tower.addComponent<Bell>(log);
    spare.invoke("Dong", 0.25F);
    bell->invoke("Ring", 0.25F);
    world.destroy(spare);
    runFrame(world, kQuarter);
    EXPECT_EQ(take(), CallLog{"Ring@1"});
}

TEST_F(SchedulerTest, DelayedDestroyWaitsScaledSeconds) {
    bell->startRoutine(everyFrame(log, time(), "swing", 10));
    const ObjectRef tower_ref = &tower;
    // Due after two frames of 0.25 s. Until then the tower is fully alive, so the routine resumes
    // as usual in frame 1.
    world.destroy(tower, 0.5F);
    take();
    runFrame(world, kQuarter);
    EXPECT_TRUE(tower_ref);
    EXPECT_EQ(take(), CallLog{"swing1@1"});
    runFrame(world, kQuarter);
    EXPECT_FALSE(tower_ref);
    EXPECT_EQ(take(), (CallLog{"swing.freed"})) << "destroyed by the timed call, before the routines resume";
}

}  // namespace
}  // namespace sprout
