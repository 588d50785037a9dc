// Lifecycle of components: wake, enable, start, update, disable and destroy, in scene order.
#include <gtest/gtest.h>

#include "core_test_support.h"
#include "engine/log/log.h"

namespace sprout {
namespace {

using testing::CallLog;
using testing::Probe;
using testing::runFrame;
using testing::runFrames;

// A second component type, so that look-ups by type have something to tell apart.
class Shape : public Probe {
  public:
    using Probe::Probe;
};

class LifecycleTest : public ::testing::Test {
  protected:
    // Adds a probe that writes its calls to the shared log under its label, as in "A.awake". The
    // returned reference lets a test set hooks on it or switch it off.
    Probe& probe(GameObject& object, const std::string& label) {
        return object.addComponent<Probe>(log, label);
    }
    // The calls logged since the last take.
    CallLog take() { return std::exchange(log, {}); }

    // Declared before the world, so it is destroyed after it: the probes in the world write to
    // this log.
    CallLog log;
    World world;
};

// A held tree can be built in full before any component wakes. Releasing it walks the tree depth
// first: an object's own components in the order added, then its children in sibling order.
TEST_F(LifecycleTest, ReleasingAHeldTreeWakesAndEnablesEachComponentInSceneOrder) {
    // Room(A, B) > [Table(C) > Cup(D), Lamp(E, inactive), Door(F)], built the way the scene loader does.
    GameObject& room = world.createHeldObject("Room", nullptr);
    probe(room, "A");
    probe(room, "B");
    GameObject& table = world.createHeldObject("Table", &room.transform());
    probe(table, "C");
    GameObject& cup = world.createHeldObject("Cup", &table.transform());
    probe(cup, "D");
    GameObject& lamp = world.createHeldObject("Lamp", &room.transform());
    // Switched off while still held, so the release passes over E. The object stays in the tree
    // with its component unwoken.
    lamp.setActive(false);
    probe(lamp, "E");
    GameObject& door = world.createHeldObject("Door", &room.transform());
    probe(door, "F");

    runFrame(world);
    EXPECT_EQ(take(), CallLog{}) << "a held tree takes no part in frames";
    EXPECT_FALSE(room.activeInHierarchy());
    EXPECT_EQ(world.findObject("Room"), nullptr);

    world.releaseHeld(room);
    // Each component gets both awake and onEnable before the next one wakes, so A.onEnable runs
    // while B has not woken yet.
    EXPECT_EQ(take(), (CallLog{"A.awake", "A.onEnable", "B.awake", "B.onEnable", "C.awake", "C.onEnable",
                               "D.awake", "D.onEnable", "F.awake", "F.onEnable"}));
    EXPECT_TRUE(cup.activeInHierarchy());
    EXPECT_FALSE(lamp.activeInHierarchy());

    // The frame runs every pending start before the first update, so an update can rely on what
    // the starts of other components have set up.
    runFrame(world);
    EXPECT_EQ(take(), (CallLog{"A.start", "B.start", "C.start", "D.start", "F.start", "A.update", "B.update",
                               "C.update", "D.update", "F.update"}));

    lamp.setActive(true);
    EXPECT_EQ(take(), (CallLog{"E.awake", "E.onEnable"}))
        << "components of inactive objects wake when first active";
    // E starts late but updates in its scene place, between D and F, and not at the end of the
    // list.
    runFrame(world);
    EXPECT_EQ(take(),
              (CallLog{"E.start", "A.update", "B.update", "C.update", "D.update", "E.update", "F.update"}));
}

// Objects made with createObject are live from the beginning, so addComponent itself wakes and
// enables the component before it returns.
TEST_F(LifecycleTest, CreatedObjectsWakeEachComponentAsItIsAdded) {
    GameObject& shelf = world.createObject("Shelf");
    probe(shelf, "A");
    EXPECT_EQ(take(), (CallLog{"A.awake", "A.onEnable"}));
    probe(shelf, "B");
    EXPECT_EQ(take(), (CallLog{"B.awake", "B.onEnable"}));

    // Under an inactive parent, nothing wakes until the parent is active.
    GameObject& box = world.createObject("Box");
    // Box is inactive before Toy and the probes are added. Toy's own flag stays on, but its parent
    // keeps it inactive in the hierarchy, so neither C nor D wakes.
    box.setActive(false);
    GameObject& toy = world.createObject("Toy", &box.transform());
    probe(box, "C");
    probe(toy, "D");
    EXPECT_FALSE(toy.activeInHierarchy());
    runFrame(world);
    EXPECT_EQ(take(), (CallLog{"A.start", "B.start", "A.update", "B.update"}));

    box.setActive(true);
    EXPECT_EQ(take(), (CallLog{"C.awake", "C.onEnable", "D.awake", "D.onEnable"}));
    // A and B started in the frame before, so only C and D start here, ahead of all four updates.
    runFrame(world);
    EXPECT_EQ(take(), (CallLog{"C.start", "D.start", "A.update", "B.update", "C.update", "D.update"}));
}

// Waking depends on the object being active, while onEnable and start also need the component
// itself to be enabled.
TEST_F(LifecycleTest, StartRunsOnceAndOnlyForComponentsThatWereEnabled) {
    GameObject& bench = world.createHeldObject("Bench", nullptr);
    probe(bench, "A");
    Probe& idle = probe(bench, "N");
    idle.setEnabled(false);  // as the loader does for "enabled": false
    world.releaseHeld(bench);
    EXPECT_EQ(take(), (CallLog{"A.awake", "A.onEnable", "N.awake"}));

    runFrames(world, 3);
    EXPECT_EQ(take(), (CallLog{"A.start", "A.update", "A.update", "A.update"}));
    EXPECT_FALSE(idle.hasStarted());

    // A disable/enable cycle does not start again.
    Probe& active = *bench.getComponent<Probe>();
    // A has already started, so the cycle logs only the two enable calls and the frames below hold
    // no second A.start.
    active.setEnabled(false);
    active.setEnabled(true);
    EXPECT_EQ(take(), (CallLog{"A.onDisable", "A.onEnable"}));

    idle.setEnabled(true);
    EXPECT_EQ(take(), (CallLog{"N.onEnable"}));
    // The first frame gives N.start, A.update and N.update, and the second only the two updates.
    // The start that was held back for three frames comes once N is enabled.
    runFrames(world, 2);
    EXPECT_EQ(take(), (CallLog{"N.start", "A.update", "N.update", "A.update", "N.update"}));
}

// onDestroy pairs with awake, and onDisable with onEnable. N was woken but not enabled, so it gets
// just the first pair.
TEST_F(LifecycleTest, NeverEnabledComponentNeverStartsAndStillHearsItsDestruction) {
    GameObject& chest = world.createHeldObject("Chest", nullptr);
    probe(chest, "N").setEnabled(false);
    world.releaseHeld(chest);
    runFrames(world, 3);
    EXPECT_EQ(take(), (CallLog{"N.awake"}));

    world.destroy(chest);
    runFrame(world);
    EXPECT_EQ(take(), (CallLog{"N.onDestroy"})) << "woken but never enabled: no onDisable";
}

// A component added while a frame runs wakes inside addComponent, but it joins neither the starts
// nor the updates of that frame.
TEST_F(LifecycleTest, ComponentsAddedDuringAFrameStartInTheNextFrame) {
    GameObject& first = world.createObject("First");
    GameObject& second = world.createObject("Second");
    Probe& a = probe(first, "A");
    probe(second, "B");
    take();
    // Y is added during the starts, even before B has started, and still has to wait. X is added
    // during the updates.
    a.on_start = [&](Probe&) { probe(second, "Y"); };
    a.on_update = [&](Probe& self) {
        probe(second, "X");
        // Clears the hook so that the next frame does not add a second X.
        self.on_update = nullptr;
    };

    runFrame(world);
    EXPECT_EQ(take(), (CallLog{"A.start", "Y.awake", "Y.onEnable", "B.start", "A.update", "X.awake",
                               "X.onEnable", "B.update"}));
    runFrame(world);
    // Starts follow here in the order Y, X, as they were added. The updates then go through First
    // before Second, and through Second's components as B, Y, X.
    EXPECT_EQ(take(), (CallLog{"Y.start", "X.start", "A.update", "B.update", "Y.update", "X.update"}));
}

// Switching an object off or on passes down its tree within the setActive call, so the log can be
// checked without running a frame.
TEST_F(LifecycleTest, DeactivatingDisablesTheActiveTreeInsideTheCallAndActivatingEnablesIt) {
    // Box(A, E disabled) > [Lid(B) > Hinge(D), Toy(C, inactive)]
    GameObject& box = world.createObject("Box");
    probe(box, "A");
    probe(box, "E").setEnabled(false);
    GameObject& lid = world.createObject("Lid", &box.transform());
    probe(lid, "B");
    GameObject& hinge = world.createObject("Hinge", &lid.transform());
    probe(hinge, "D");
    GameObject& toy = world.createObject("Toy", &box.transform());
    // Inactive before C is added, so C has not woken when the box is switched off and on below.
    toy.setActive(false);
    probe(toy, "C");
    runFrame(world);
    take();

    box.setActive(false);
    // E is missing because it was already disabled, and C because it was never enabled. Only
    // components that change state are told.
    EXPECT_EQ(take(), (CallLog{"A.onDisable", "B.onDisable", "D.onDisable"}));
    EXPECT_FALSE(hinge.activeInHierarchy());
    // activeSelf is the object's own flag and stays true. activeInHierarchy also needs every
    // parent to be active.
    EXPECT_TRUE(hinge.activeSelf());
    EXPECT_FALSE(hinge.getComponent<Probe>()->isActiveAndEnabled());
    runFrame(world);
    EXPECT_EQ(take(), CallLog{});

    // Only Toy's own flag changes now. It takes effect when Box is activated, which is when C
    // first wakes.
    toy.setActive(true);  // its parent is still inactive
    EXPECT_EQ(take(), CallLog{});

    box.setActive(true);
    // A, B and D woke before and are only enabled again, while C gets its first awake. E keeps its
    // own disabled state and stays silent.
    EXPECT_EQ(take(), (CallLog{"A.onEnable", "B.onEnable", "D.onEnable", "C.awake", "C.onEnable"}));
    runFrame(world);
    EXPECT_EQ(take(), (CallLog{"C.start", "A.update", "B.update", "D.update", "C.update"}));
}

// The scene order is Fan, Switch, Light, so the switch acts after F has updated and before L has
// had its turn.
TEST_F(LifecycleTest, ActivationChangesDuringAFrameTakeEffectInsideTheCall) {
    GameObject& fan = world.createObject("Fan");
    GameObject& switcher = world.createObject("Switch");
    GameObject& light = world.createObject("Light");
    probe(fan, "F");
    Probe& s = probe(switcher, "S");
    probe(light, "L");
    runFrame(world);
    take();

    // Light goes first to show that the onDisable calls come in the order of the calls, not in
    // scene order.
    s.on_update = [&](Probe&) {
        light.setActive(false);
        fan.setActive(false);
    };
    runFrame(world);
    EXPECT_EQ(take(), (CallLog{"F.update", "S.update", "L.onDisable", "F.onDisable"}))
        << "an object deactivated earlier in the frame does not update";

    // Light comes after the switch in scene order, so its turn is still ahead when it is enabled.
    // It is nevertheless left out of this frame's updates.
    s.on_update = [&](Probe&) {
        light.setActive(true);
        fan.setActive(true);
    };
    runFrame(world);
    EXPECT_EQ(take(), (CallLog{"S.update", "L.onEnable", "F.onEnable"}))
        << "an object enabled during the frame updates from the next one";
    s.on_update = nullptr;
    runFrame(world);
    EXPECT_EQ(take(), (CallLog{"F.update", "S.update", "L.update"}));
}

// B is awake and enabled with its start still to come when K's start switches it off. That start
// must be dropped for now, but not lost.
TEST_F(LifecycleTest, ObjectDeactivatedBeforeItsFirstStartStartsInTheFrameItIsNextEnabled) {
    GameObject& keeper = world.createObject("Keeper");
    GameObject& bell = world.createObject("Bell");
    Probe& k = probe(keeper, "K");
    probe(bell, "B");
    take();
    k.on_start = [&](Probe&) { bell.setActive(false); };

    runFrames(world, 2);
    EXPECT_EQ(take(), (CallLog{"K.start", "B.onDisable", "K.update", "K.update"}));
    EXPECT_FALSE(bell.getComponent<Probe>()->hasStarted());

    // Switches the bell back on during an update and then clears itself, so it acts in just one
    // frame.
    k.on_update = [&](Probe& self) {
        bell.setActive(true);
        self.on_update = nullptr;
    };
    runFrames(world, 2);
    // B does not wake again. Its first start comes after the new onEnable and before its first
    // update, in the second of the two frames.
    EXPECT_EQ(take(), (CallLog{"K.update", "B.onEnable", "B.start", "K.update", "B.update"}));
}

// Destruction has two stages: onDisable runs inside destroy and the objects are hidden from
// look-ups, while onDestroy and the freeing wait for the end of the frame.
TEST_F(LifecycleTest, DestroyDisablesAtOnceAndDestroysTheTreeAtTheEndOfTheFrame) {
    // Hammer(H), Vase(V) > [Shard(C), Spare(P, inactive, never woken)]
    GameObject& hammer = world.createObject("Hammer");
    GameObject& vase = world.createObject("Vase");
    GameObject& shard = world.createObject("Shard", &vase.transform());
    GameObject& spare = world.createObject("Spare", &vase.transform());
    spare.setActive(false);
    Probe& h = probe(hammer, "H");
    probe(vase, "V");
    // These references are kept to see what becomes of them once their targets are freed; plain
    // pointers could not tell.
    const ComponentRef<Probe> shard_probe = &probe(shard, "C");
    probe(spare, "P");
    const ObjectRef vase_ref = &vase;
    const ObjectRef shard_ref = &shard;
    const ObjectRef spare_ref = &spare;
    runFrame(world);
    take();
    ASSERT_EQ(world.objectCount(), 4U);

    h.on_update = [&](Probe& self) {
        world.destroy(vase);
        // The second call finds the tree already pending, so V and C get one onDisable and one
        // onDestroy each.
        world.destroy(vase);  // twice is once
        EXPECT_TRUE(shard.isDestroyPending());
        EXPECT_EQ(world.findObject("Vase"), nullptr);
        EXPECT_EQ(world.findObject("Vase/Shard"), nullptr);
        // V and C are pending and P is inactive, so H's own probe is the only one left to find.
        EXPECT_EQ(world.findObjectOfType<Probe>(), &self);
        self.on_update = nullptr;
    };
    // A zero delay makes the callback due in this same frame. Its "tick" shows that timed calls
    // run after the updates and before the pending objects are destroyed.
    world.scheduler().addTimedCallback(
        &hammer, [&] { log.push_back("tick"); }, 0.0F, world.time());
    runFrame(world);
    // P is freed without a call, since a component that never woke gets no onDestroy.
    EXPECT_EQ(take(),
              (CallLog{"H.update", "V.onDisable", "C.onDisable", "tick", "V.onDestroy", "C.onDestroy"}));

    EXPECT_FALSE(vase_ref);
    EXPECT_FALSE(shard_ref);
    EXPECT_FALSE(spare_ref);
    EXPECT_FALSE(shard_probe);
    // Four objects less Vase, Shard and Spare leave the hammer alone.
    EXPECT_EQ(world.objectCount(), 1U);
    EXPECT_EQ(world.roots(), std::vector<GameObject*>{&hammer});
    runFrame(world);
    EXPECT_EQ(take(), (CallLog{"H.update"}));
}

// destroy marks the whole tree at the moment of the call, so moving the balloon to the root
// afterwards does not save it.
TEST_F(LifecycleTest, AChildMovedOutOfADestroyedTreeWithinTheFrameIsStillDestroyed) {
    GameObject& cart = world.createObject("Cart");
    GameObject& balloon = world.createObject("Balloon", &cart.transform());
    probe(cart, "C");
    probe(balloon, "B");
    const ObjectRef balloon_ref = &balloon;
    take();

    world.destroy(cart);
    balloon.transform().detach();
    runFrame(world);
    EXPECT_EQ(take(), (CallLog{"C.onDisable", "B.onDisable", "C.onDestroy", "B.onDestroy"}));
    EXPECT_FALSE(balloon_ref);
    EXPECT_EQ(world.objectCount(), 0U);
    EXPECT_TRUE(world.roots().empty());
}

// This is the reverse case: the toy leaves during the parent's onDisable, before destroy has
// reached the children, and so it is not marked.
TEST_F(LifecycleTest, AChildLetGoInItsParentsOnDisableSurvivesTheParent) {
    // Hand(H) > [Toy(T), Glove(G)]: the hand drops the toy when it goes; the glove goes with it.
    GameObject& hand = world.createObject("Hand");
    GameObject& toy = world.createObject("Toy", &hand.transform());
    GameObject& glove = world.createObject("Glove", &hand.transform());
    // Changes the child list in the middle of destroy. The walk must look at the children after
    // this call, or the toy would be marked too.
    probe(hand, "H").on_disable = [&](Probe&) { toy.transform().detach(); };
    probe(toy, "T");
    // Adds a component to an object that is already going. No "late" entry appears in the log, so
    // the new probe is neither woken nor told of its destruction.
    probe(glove, "G").on_disable = [&](Probe& self) { self.gameObject().addComponent<Probe>(log, "late"); };
    const ObjectRef toy_ref = &toy;
    runFrame(world);
    take();

    world.destroy(hand);
    EXPECT_FALSE(toy.isDestroyPending());
    runFrame(world);
    // Both onDisable calls come from destroy itself. In the frame that follows, T still updates
    // while H and G only get their onDestroy.
    EXPECT_EQ(take(), (CallLog{"H.onDisable", "G.onDisable", "T.update", "H.onDestroy", "G.onDestroy"}));
    ASSERT_TRUE(toy_ref);
    EXPECT_EQ(world.roots(), std::vector<GameObject*>{&toy});
    EXPECT_EQ(world.objectCount(), 1U);
}

// A change of parent works like setActive: what counts is whether the object is active in the
// hierarchy before and after the move.
TEST_F(LifecycleTest, MovingUnderAnInactiveParentDisablesAndMovingOutEnables) {
    GameObject& shelf = world.createObject("Shelf");
    shelf.setActive(false);
    GameObject& book = world.createObject("Book");
    probe(book, "B");
    runFrame(world);
    take();

    book.transform().setParent(&shelf.transform());
    EXPECT_EQ(take(), (CallLog{"B.onDisable"}));
    EXPECT_FALSE(book.activeInHierarchy());
    // B logs nothing in this frame: the next take holds only the onEnable from the detach.
    runFrame(world);
    book.transform().detach();
    EXPECT_EQ(take(), (CallLog{"B.onEnable"}));
    runFrame(world);
    // B had started before the move, so it goes straight on with updates.
    EXPECT_EQ(take(), (CallLog{"B.update"}));
}

// Destroying a component follows the same two stages as an object, but its object and the other
// components carry on.
TEST_F(LifecycleTest, DestroyedComponentLeavesItsObjectRunning) {
    GameObject& clock = world.createObject("Clock");
    Probe& hand = probe(clock, "A");
    probe(clock, "B");
    const ComponentRef<Probe> hand_ref = &hand;
    runFrame(world);
    take();

    world.destroy(hand);
    EXPECT_EQ(take(), (CallLog{"A.onDisable"}));
    // getComponents leaves A out as soon as it is pending, although A is freed only at the end of
    // the next frame.
    EXPECT_EQ(clock.getComponents<Probe>().size(), 1U);
    runFrame(world);
    EXPECT_EQ(take(), (CallLog{"B.update", "A.onDestroy"}));
    EXPECT_FALSE(hand_ref);
    EXPECT_EQ(clock.components().size(), 1U);
}

// During the swap the old and the new shape both exist on the crate, and each look-up must give
// only the new one.
TEST_F(LifecycleTest, ReplacingAComponentLeavesExactlyOneOfItsTypeWithinTheFrame) {
    GameObject& crate = world.createObject("Crate");
    Probe& swapper = probe(crate, "S");
    // A Shape and not a plain Probe, so that look-ups for Shape pass over the swapper S.
    const ComponentRef<Shape> old_shape = &crate.addComponent<Shape>(log, "old");
    runFrame(world);
    take();

    ComponentRef<Shape> new_shape;
    swapper.on_update = [&](Probe& self) {
        world.destroy(*old_shape);
        new_shape = &crate.addComponent<Shape>(log, "new");
        // Checked inside the update, while the old shape is still waiting to be freed. After the
        // frame these look-ups could not return it anyway.
        EXPECT_EQ(crate.getComponents<Shape>(), std::vector<Shape*>{new_shape.get()});
        EXPECT_EQ(crate.getComponent<Shape>(), new_shape.get());
        EXPECT_EQ(world.findObjectsOfType<Shape>(), std::vector<Shape*>{new_shape.get()});
        EXPECT_EQ(crate.getComponentInChildren<Shape>(), new_shape.get());
        self.on_update = nullptr;
    };
    runFrame(world);
    // The old shape sits after S on the crate and is disabled before its turn, so it has no update
    // here. The new one has to wait for the next frame.
    EXPECT_EQ(take(), (CallLog{"S.update", "old.onDisable", "new.awake", "new.onEnable", "old.onDestroy"}));
    EXPECT_FALSE(old_shape);
    ASSERT_TRUE(new_shape);
    EXPECT_EQ(crate.getComponents<Shape>(), std::vector<Shape*>{new_shape.get()});

    runFrame(world);
    EXPECT_EQ(take(), (CallLog{"new.start", "S.update", "new.update"}));
}

// Destroying may ask for more destroying, so the end of the frame goes on until nothing is
// pending.
TEST_F(LifecycleTest, DestroyingFromOnDestroyIsFinishedInTheSameFlush) {
    GameObject& rope = world.createObject("Rope");
    GameObject& bucket = world.createObject("Bucket");
    probe(rope, "R").on_destroy = [&](Probe&) { world.destroy(bucket); };
    probe(bucket, "B");
    runFrame(world);
    take();

    world.destroy(rope);
    runFrame(world);
    // The bucket is still alive during the updates, hence B.update. It is then disabled and
    // destroyed right after R.onDestroy, with no frame in between.
    EXPECT_EQ(take(), (CallLog{"R.onDisable", "B.update", "R.onDestroy", "B.onDisable", "B.onDestroy"}));
    EXPECT_EQ(world.objectCount(), 0U);
}

// The order is read from the tree as it now stands, not from the order of creation or start.
TEST_F(LifecycleTest, UpdatesFollowSiblingOrderChanges) {
    GameObject& first = world.createObject("First");
    GameObject& second = world.createObject("Second");
    GameObject& parent = world.createObject("Parent");
    GameObject& left = world.createObject("Left", &parent.transform());
    GameObject& right = world.createObject("Right", &parent.transform());
    probe(first, "1");
    probe(second, "2");
    probe(parent, "P");
    probe(left, "L");
    probe(right, "R");
    runFrame(world);
    take();

    // After these moves the roots are Parent, Second, First, with Right before Left under Parent.
    // Parents update before their children, which gives P, R, L, 2, 1.
    right.transform().setAsFirstSibling();
    parent.transform().setSiblingIndex(0);
    first.transform().setAsLastSibling();
    runFrame(world);
    EXPECT_EQ(take(), (CallLog{"P.update", "R.update", "L.update", "2.update", "1.update"}));
}

// Persistence belongs to root objects, so a mark on a child has to be passed on to its whole tree.
TEST_F(LifecycleTest, UnloadingDestroysEveryTreeButThePersistentOnesAtOnce) {
    GameObject& music = world.createObject("Music");
    GameObject& room = world.createObject("Room");
    GameObject& note = world.createObject("Note", &music.transform());
    probe(music, "M");
    probe(room, "R");
    probe(note, "N");
    take();

    log::clearCapture();
    // Note is a child of Music. The mark goes to the root, with a log message to say so.
    world.markPersistent(note);
    EXPECT_TRUE(log::captured("Only whole trees survive scene changes; keeping the tree of Music"));
    EXPECT_TRUE(world.isPersistent(music));
    EXPECT_FALSE(world.isPersistent(room));

    world.unloadScene();
    // Both calls are logged without running a frame: unloading does not leave its work for the end
    // of the next one.
    EXPECT_EQ(take(), (CallLog{"R.onDisable", "R.onDestroy"}));
    EXPECT_EQ(world.roots(), std::vector<GameObject*>{&music});
    runFrame(world);
    // The first frame runs only now, so M and N still have their starts to come.
    EXPECT_EQ(take(), (CallLog{"M.start", "N.start", "M.update", "N.update"}));
}

// The log lives outside the block, so anything a component said while the world was being closed
// would still be in it.
TEST(LifecycleEnd, ClosingTheWorldMakesNoLifecycleCalls) {
    CallLog log;
    {
        World world;
        GameObject& object = world.createObject("Object");
        object.addComponent<Probe>(log, "A");
        runFrame(world);
        // Leaves the object disabled but not yet freed. The onDisable this logs is cleared below,
        // so only calls made by closing the world would count.
        world.destroy(object);  // pending at close
        log.clear();
    }
    EXPECT_EQ(log, CallLog{});
}

}  // namespace
}  // namespace sprout
