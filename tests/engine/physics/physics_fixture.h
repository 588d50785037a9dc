// Shared pieces of the physics tests: a world with its physics, quick object builders, and components
// that log the trigger and pointer reports they receive.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/physics/physics.h"

namespace sprout::testing {

using ReportLog = std::vector<std::string>;

// Logs "<object>.<report>:<other object>" for each trigger report.
class TriggerLog : public Component, public TriggerReceiver {
  public:
    // The log is kept by reference, so the vector must outlive the component. Several components
    // may share one log, which then shows the order of reports between objects.
    explicit TriggerLog(ReportLog& log) : log_(log) {}

    void onTriggerEnter2D(Collider2D& other) override { record("enter", other); }
    void onTriggerStay2D(Collider2D& other) override { record("stay", other); }
    void onTriggerExit2D(Collider2D& other) override { record("exit", other); }

    // Runs after the line is written, with the report's name.
    std::function<void(const std::string& report, Collider2D& other)> then;

  private:
    void record(const std::string& report, Collider2D& other) {
        // The line goes in before the callback runs, so anything the callback itself causes to be
        // logged comes after it.
        log_.push_back(gameObject().name() + "." + report + ":" + other.gameObject().name());
        // An unset std::function throws when called, so the hook is optional only because of this
        // check.
        if (then) then(report, other);
    }
    ReportLog& log_;
};

// Logs "<object>.<report>" for each pointer report.
class PointerLog : public Component, public PointerReceiver {
  public:
    explicit PointerLog(ReportLog& log) : log_(log) {}

    void onPointerDown() override { record("down"); }
    void onPointerDrag() override { record("drag"); }
    void onPointerUp() override { record("up"); }
    void onPointerClick() override { record("click"); }

    // Optional hook, run once the line is in the log, with the bare report name such as "down".
    std::function<void(const std::string& report)> then;

  private:
    void record(const std::string& report) {
        log_.push_back(gameObject().name() + "." + report);
        if (then) then(report);
    }
    ReportLog& log_;
};

// Keeps the order and any duplicates of the query's result, so a test can check both. The pointers
// must be non-null and their objects still alive.
inline std::vector<std::string> namesOf(const std::vector<Collider2D*>& colliders) {
    std::vector<std::string> names;
    names.reserve(colliders.size());
    for (const Collider2D* collider : colliders) names.push_back(collider->gameObject().name());
    return names;
}

// Same rule for ray hits: the names come out in hit order, nothing is sorted here.
inline std::vector<std::string> namesOf(const std::vector<RaycastHit2D>& hits) {
    std::vector<std::string> names;
    names.reserve(hits.size());
    for (const RaycastHit2D& hit : hits) names.push_back(hit.collider->gameObject().name());
    return names;
}

class PhysicsTest : public ::testing::Test {
  protected:
    GameObject& place(const std::string& name, Vec2 position, Transform* parent = nullptr) {
        GameObject& object = world.createObject(name, parent);
        // Set as a world position after parenting, so the given point holds whatever the parent's
        // own transform is.
        object.transform().setWorldPosition(toVec3(position));
        return object;
    }
    BoxCollider2D& box(const std::string& name, Vec2 position, Vec2 size) {
        // The object is already at its place when the collider is added.
        return place(name, position).addComponent<BoxCollider2D>(size);
    }
    CircleCollider2D& circle(const std::string& name, Vec2 position, float radius) {
        return place(name, position).addComponent<CircleCollider2D>(radius);
    }
    PolygonCollider2D& polygon(const std::string& name, Vec2 position, std::vector<Vec2> points) {
        return place(name, position).addComponent<PolygonCollider2D>(std::move(points));
    }

    // One frame's physics part: time advances, then the physics steps run.
    void stepFrame(float seconds = 1.0F / 60.0F) {
        // Time goes first because the step is handed the world's time and should see this frame's
        // seconds, not those of the frame before.
        world.time().advance(seconds);
        physics.step(world.time());
    }

    World world;
    // Declared after the world it refers to: members are built in this order and destroyed in
    // reverse, so the world outlives its physics.
    PhysicsWorld physics{world};
};

}  // namespace sprout::testing
