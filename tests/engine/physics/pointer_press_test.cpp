// Presses on colliders: the topmost collider wins, the UI comes first, drags follow the press anywhere.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "physics_fixture.h"

namespace sprout {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::namesOf;
using testing::PhysicsTest;
using testing::PointerLog;
using testing::ReportLog;

// Feeds hand-made pointer frames to a PointerPressRouter and compares the report lines that reach
// the objects. Each test builds its objects with prop, sends down, hold and up in the order of a
// gesture, and reads the shared log, cleared where a new phase needs a fresh list. The router
// keeps the gesture's state between calls, so a press left open carries into the next ones. No
// physics step runs here: presses must find colliders without one.
class PressTest : public PhysicsTest {
  protected:
    // A pressable object: a box collider and a logging receiver.
    GameObject& prop(const std::string& name, Vec2 position, Vec2 size = {2, 2}) {
        GameObject& object = place(name, position);
        object.addComponent<BoxCollider2D>(size);
        object.addComponent<PointerLog>(log);
        return object;
    }
    // The press frame sets the first two flags, hold keeps only the second and up sets only the
    // third.
    void down(Vec2 point, bool over_ui = false) { router.route({true, true, false, point, over_ui}); }
    void hold(Vec2 point) { router.route({false, true, false, point, false}); }
    void up(Vec2 point) { router.route({false, false, true, point, false}); }

    ReportLog log;
    PointerPressRouter router{physics};
};

TEST_F(PressTest, APressDragsEveryFrameAndReleasesWherever) {
    prop("Broom", {0, 0});
    down({0.5F, 0.5F});
    EXPECT_THAT(log, ElementsAre("Broom.down"));
    hold({0.5F, 0.5F});  // not moving
    hold({8, 8});        // far outside the collider
    hold({8, 8});
    up({0, 0});
    // Three holds give three drags, moved or not. The click depends on where the release happens:
    // {0, 0} is back on the Broom, so the trip to {8, 8} does not cost it.
    EXPECT_THAT(
        log, ElementsAre("Broom.down", "Broom.drag", "Broom.drag", "Broom.drag", "Broom.up", "Broom.click"));
    log.clear();
    down({0, 0});
    up({9, 9});
    EXPECT_THAT(log, ElementsAre("Broom.down", "Broom.up")) << "no click when released elsewhere";
    log.clear();
    hold({0, 0});
    up({0, 0});
    EXPECT_THAT(log, IsEmpty()) << "nothing without a press";
    EXPECT_EQ(router.pressedObject(), nullptr);
}

TEST_F(PressTest, TheTopmostColliderWinsAndTiesGoToTheNewest) {
    prop("Table", {0, 0}, {6, 6});
    prop("Cup", {0, 0});
    prop("Plate", {0, 0});
    // The first number of a key outranks the second: at {0, 0} Cup's {1, 0} beats Plate's {0, 9}.
    // The Table reaches 3 from its centre and the others 1, so {2.5, 2.5} touches the Table alone.
    const std::map<std::string, DepthKey> depths = {{"Table", {0, 5}}, {"Cup", {1, 0}}, {"Plate", {0, 9}}};
    struct DepthCase {
        const char* label;
        bool with_depths;
        Vec2 point;
        const char* expected;
    };
    const std::vector<DepthCase> cases = {
        {"no depth function: the newest collider", false, {0, 0}, "Plate"},
        {"the character layer beats higher orders on a lower layer", true, {0, 0}, "Cup"},
        {"only the table is under the point", true, {2.5F, 2.5F}, "Table"},
    };
    for (const DepthCase& test : cases) {
        if (test.with_depths) {
            router.setDepthFunction([&](const GameObject& object) { return depths.at(object.name()); });
        } else {
            router.setDepthFunction(nullptr);
        }
        log.clear();
        down(test.point);
        up(test.point);
        EXPECT_THAT(log, ElementsAre(std::string(test.expected) + ".down", std::string(test.expected) + ".up",
                                     std::string(test.expected) + ".click"))
            << test.label;
    }
    router.setDepthFunction([](const GameObject&) { return DepthKey{2, 2}; });
    EXPECT_EQ(router.topmostAt({0, 0})->gameObject().name(), "Plate") << "equal depths: the newest";
}

TEST_F(PressTest, DisabledOrInactiveCollidersGetNoPress) {
    prop("Table", {0, 0}, {6, 6});
    GameObject& knife = prop("Knife", {0, 0});
    GameObject& ghost = prop("Ghost", {0, 0});
    // Both are newer than the Table and would win the press, so the Table's lines show that
    // switching off the component or the object takes the collider out.
    knife.getComponent<BoxCollider2D>()->setEnabled(false);
    ghost.setActive(false);
    down({0, 0});
    up({0, 0});
    EXPECT_THAT(log, ElementsAre("Table.down", "Table.up", "Table.click"));
}

TEST_F(PressTest, TheUiTakesThePressAndItsWholeGesture) {
    prop("Door", {0, 0});
    // Only the press frame is flagged as over the UI; the later frames lie on the Door without the
    // flag and must still stay silent.
    down({0, 0}, true);
    hold({0, 0});
    up({0, 0});
    EXPECT_THAT(log, IsEmpty());
    down({0, 0});
    EXPECT_THAT(log, ElementsAre("Door.down")) << "the next press outside the UI works";
}

TEST_F(PressTest, APressedObjectKeepsItsGestureAfterSwitchingItsColliderOff) {
    GameObject& knife = prop("Knife", {0, 0});
    // The hook runs inside the down report, so the collider goes off while the press is still
    // being handled. Drag and up go to the remembered object; the click needs its collider under
    // the release point.
    knife.getComponent<PointerLog>()->then = [&](const std::string& report) {
        if (report == "down") knife.getComponent<BoxCollider2D>()->setEnabled(false);
    };
    down({0, 0});
    hold({0, 0});
    up({0, 0});
    EXPECT_THAT(log, ElementsAre("Knife.down", "Knife.drag", "Knife.up")) << "no click: the collider is off";
    log.clear();
    down({0, 0});
    EXPECT_THAT(log, IsEmpty()) << "and no new press";
}

TEST_F(PressTest, DestroyingThePressedObjectEndsTheGestureQuietly) {
    GameObject& bubble = prop("Bubble", {0, 0});
    down({0, 0});
    world.destroy(bubble);
    // One hold falls between destroy and flushDestroyed and one after it, so the object must be
    // out of the gesture in both states.
    hold({0, 0});
    world.flushDestroyed();
    hold({0, 0});
    up({0, 0});
    EXPECT_THAT(log, ElementsAre("Bubble.down"));
    EXPECT_EQ(router.pressedObject(), nullptr);

    // Destroyed by its own press report.
    GameObject& balloon = prop("Balloon", {0, 0});
    balloon.getComponent<PointerLog>()->then = [&](const std::string&) { world.destroy(balloon); };
    log.clear();
    down({0, 0});
    hold({0, 0});
    up({0, 0});
    world.flushDestroyed();
    EXPECT_THAT(log, ElementsAre("Balloon.down"));
}

TEST_F(PressTest, OnlyEnabledReceiversHearAndEachInComponentOrder) {
    GameObject& lamp = prop("Lamp", {0, 0});
    PointerLog& second = lamp.addComponent<PointerLog>(log);
    PointerLog& third = lamp.addComponent<PointerLog>(log);
    third.setEnabled(false);
    second.then = [&](const std::string& report) { log.push_back("second." + report); };
    down({0, 0});
    // The first two receivers write the same line, then the hook adds its own; a third Lamp.down
    // would mean the disabled receiver was told.
    EXPECT_THAT(log, ElementsAre("Lamp.down", "Lamp.down", "second.down"));
}

TEST_F(PressTest, APressAndReleaseInOneFrame) {
    prop("Switch", {0, 0});
    router.route({true, false, true, {0, 0}, false});
    EXPECT_THAT(log, ElementsAre("Switch.down", "Switch.up", "Switch.click"));
}

TEST_F(PressTest, PressesFollowMovedCollidersAndLayerMask) {
    GameObject& chalk = prop("Chalk", {0, 0});
    chalk.transform().setWorldPosition({10, 0, 0});
    down({0, 0});
    up({0, 0});
    EXPECT_THAT(log, IsEmpty());
    down({10, 0});
    up({10, 0});
    EXPECT_THAT(log, ElementsAre("Chalk.down", "Chalk.up", "Chalk.click"));
    log.clear();
    chalk.setLayer(2);
    // Clears bit 2 and leaves the other bits set, so only layer 2, where the chalk now is, drops
    // out.
    router.setLayerMask(~(1U << 2));
    down({10, 0});
    EXPECT_THAT(log, IsEmpty());
}

}  // namespace
}  // namespace sprout
