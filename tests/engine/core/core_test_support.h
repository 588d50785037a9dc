// Shared pieces of the core tests: a frame step in the frame loop's order and a component that logs its
// calls.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/core.h"

namespace sprout::testing {

// One frame of the core's part of the frame loop (engine/app), in the loop's order: time advances by a
// fixed step, then starts, updates, timed calls and routines, and the end-of-frame destruction. The loop's
// other systems (input, physics, tweens, drawing) sit between these steps and do not matter here.
inline void runFrame(World& world, float step = 1.0F / 60.0F) {
    world.time().advance(step);
    world.runStarts();
    world.runUpdates();
    world.scheduler().tick(world.time());
    world.flushDestroyed();
}

inline void runFrames(World& world, int count, float step = 1.0F / 60.0F) {
    for (int i = 0; i < count; ++i) runFrame(world, step);
}

// Lines such as "A.awake", in call order; tests compare whole sequences.
using CallLog = std::vector<std::string>;

// Logs every lifecycle call as "<label>.<call>", then runs the hook set for that call, if any.
class Probe : public Component {
  public:
    using Hook = std::function<void(Probe&)>;

    Probe(CallLog& log, std::string label) : log_(log), label_(std::move(label)) {}

    void awake() override { record("awake", on_awake); }
    void onEnable() override { record("onEnable", on_enable); }
    void start() override { record("start", on_start); }
    void update() override { record("update", on_update); }
    void onDisable() override { record("onDisable", on_disable); }
    void onDestroy() override { record("onDestroy", on_destroy); }

    const std::string& label() const { return label_; }
    CallLog& log() const { return log_; }

    Hook on_awake;
    Hook on_enable;
    Hook on_start;
    Hook on_update;
    Hook on_disable;
    Hook on_destroy;

  private:
    void record(const char* call, const Hook& hook) {
        log_.push_back(label_ + "." + call);
        if (hook) hook(*this);
    }

    CallLog& log_;
    std::string label_;
};

}  // namespace sprout::testing
