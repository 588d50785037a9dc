// Overlap queries: exact shapes, result order, layer masks, membership and colliders following transforms.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "physics_fixture.h"

namespace sprout {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::namesOf;
using testing::PhysicsTest;

// A small scene whose shapes have corners, curves and a notch, so that box-only tests would fail:
//   Box     2x2 box centred at (0, 0)
//   Round   circle of radius 1 at (4, 0)
//   Roof    triangle (-1,0) (1,0) (0,1) placed at (0, 3)
//   Ell     L-shaped outline at (8, 0): the square (0..2, 0..2) without its top-right quarter (1..2, 1..2)
class OverlapScene : public PhysicsTest {
  protected:
    void SetUp() override {
        // Created out of left-to-right order so that creation order differs from position order.
        polygon("Ell", {8, 0}, {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
        box("Box", {0, 0}, {2, 2});
        polygon("Roof", {0, 3}, {{-1, 0}, {1, 0}, {0, 1}});
        circle("Round", {4, 0}, 1.0F);
    }
};

// One row of the circle query table. The expected names are in creation order, and the label is
// printed when the row fails.
struct CircleCase {
    const char* label;
    Vec2 center;
    float radius;
    std::vector<std::string> expected;
};

TEST_F(OverlapScene, CircleQueriesTestTheExactShapesAndListCollidersInCreationOrder) {
    // The misses are cases where a test against bounds would hit. From (1.5, 1.5) the box corner
    // (1, 1) is 0.707 away, so radius 0.6 misses and 0.75 hits. The point (4.9, 0.9) is 1.273 from
    // the middle of Round, which leaves a gap of 0.273 to the curve, more than the radius 0.2. The
    // point (0.8, 3.8) is about 0.42 beyond the slope of Roof, and (9.6, 1.6) is 0.6 from both
    // inner edges of Ell.
    const std::vector<CircleCase> cases = {
        {"inside the box", {0.2F, -0.3F}, 0.1F, {"Box"}},
        {"beyond the box corner, inside its bounds reach", {1.5F, 1.5F}, 0.6F, {}},
        {"reaching the box corner", {1.5F, 1.5F}, 0.75F, {"Box"}},
        {"touching the box edge exactly", {1.5F, 0.0F}, 0.5F, {"Box"}},
        {"between box and circle", {2.5F, 0.0F}, 0.45F, {}},
        {"wide: box, then circle (creation order)", {2.0F, 0.0F}, 1.05F, {"Box", "Round"}},
        {"near the circle's bounds corner but off its curve", {4.9F, 0.9F}, 0.2F, {}},
        {"on the circle's curve", {4.0F, 1.05F}, 0.1F, {"Round"}},
        {"in the triangle's bounds corner, outside the slope", {0.8F, 3.8F}, 0.1F, {}},
        {"inside the triangle", {0.0F, 3.3F}, 0.1F, {"Roof"}},
        {"in the notch of the L", {9.6F, 1.6F}, 0.3F, {}},
        {"in the foot of the L", {9.6F, 0.5F}, 0.3F, {"Ell"}},
        {"everything: Ell was created first", {4.0F, 1.0F}, 6.0F, {"Ell", "Box", "Roof", "Round"}},
        {"zero radius is a point", {0.0F, 0.0F}, 0.0F, {"Box"}},
    };
    for (const CircleCase& test : cases) {
        // The lists are compared as vectors, so a right set in a wrong order fails too.
        EXPECT_EQ(namesOf(physics.overlapCircleAll(test.center, test.radius)), test.expected) << test.label;
    }
}

TEST_F(OverlapScene, PointQueriesCountTheEdgeAsInside) {
    EXPECT_THAT(namesOf(physics.overlapPointAll({1.0F, 1.0F})), ElementsAre("Box")) << "corner";
    EXPECT_THAT(namesOf(physics.overlapPointAll({-1.0F, 0.3F})), ElementsAre("Box")) << "edge";
    EXPECT_THAT(namesOf(physics.overlapPointAll({1.001F, 0.0F})), IsEmpty());
    EXPECT_THAT(namesOf(physics.overlapPointAll({9.5F, 1.5F})), IsEmpty()) << "the notch";
    // In Ell's own coordinates this is (0.5, 1.5), in the upright arm, while the notch point above
    // is (1.5, 1.5).
    EXPECT_THAT(namesOf(physics.overlapPointAll({8.5F, 1.5F})), ElementsAre("Ell"));
    // The point is on the rightmost edge of Round, at 4 + 1 = 5. The single query must give the
    // same collider as the front of the full list.
    EXPECT_EQ(physics.overlapPoint({5.0F, 0.0F}), physics.overlapPointAll({5.0F, 0.0F}).front());
    EXPECT_EQ(physics.overlapPoint({20.0F, 0.0F}), nullptr);
}

TEST_F(PhysicsTest, OrderFollowsTheCollidersCreationNotTheObjects) {
    // Only the object is made here. Its collider follows after Middle's, so object order and
    // collider order differ.
    GameObject& early = place("Early", {0, 0});
    box("Middle", {0, 0}, {1, 1});
    early.addComponent<CircleCollider2D>(0.5F);  // the collider is newer than Middle's
    box("Late", {0, 0}, {1, 1});
    EXPECT_THAT(namesOf(physics.overlapCircleAll({0, 0}, 0.1F)), ElementsAre("Middle", "Early", "Late"));
    // The single query returns the oldest collider at the point, which is Middle's even though the
    // object Early is older.
    EXPECT_EQ(physics.overlapPoint({0, 0})->gameObject().name(), "Middle");
}

TEST_F(PhysicsTest, LayerMasksSelectByTheObjectsLayerBit) {
    // The three boxes lie on top of each other, so the mask alone decides which of them are found.
    box("Default", {0, 0}, {1, 1});
    // The layer is changed after the collider has joined the world, so queries must go by the
    // object's present layer.
    box("Three", {0, 0}, {1, 1}).gameObject().setLayer(3);
    box("Five", {0, 0}, {1, 1}).gameObject().setLayer(5);
    struct MaskCase {
        uint32_t mask;
        std::vector<std::string> expected;
    };
    // Bit n stands for layer n. An object nobody moved is on layer 0 and answers to 1U << 0; a bit
    // without objects and an empty mask both find nothing.
    const std::vector<MaskCase> cases = {
        {kAllLayers, {"Default", "Three", "Five"}}, {1U << 0, {"Default"}}, {1U << 3, {"Three"}},
        {(1U << 3) | (1U << 5), {"Three", "Five"}}, {1U << 4, {}},          {0, {}},
    };
    for (const MaskCase& test : cases) {
        EXPECT_EQ(namesOf(physics.overlapCircleAll({0, 0}, 0.1F, test.mask)), test.expected) << test.mask;
        EXPECT_EQ(namesOf(physics.overlapPointAll({0, 0}, test.mask)), test.expected) << test.mask;
        // The ray comes down from y = 5 and meets the three top edges at the same distance, so the
        // expected order here is the creation order among equal hits.
        EXPECT_EQ(namesOf(physics.raycastAll({0, 5}, {0, -1}, kUnlimitedDistance, test.mask)), test.expected)
            << test.mask;
    }
}

// Each way a collider can leave the world, applied to the middle one of three, then undone where it can be.
TEST_F(PhysicsTest, InactiveDisabledAndDestroyedCollidersAreInNoQuery) {
    // One way out of the world and, where there is one, the way back. An empty undo marks a
    // destruction, which cannot be taken back; the loop then checks the flush instead.
    struct Exclusion {
        const char* label;
        std::function<void(World&, GameObject& object, Collider2D& collider)> leave;
        std::function<void(GameObject& object, Collider2D& collider)> undo;
    };
    const std::vector<Exclusion> cases = {
        {"object deactivated", [](World&, GameObject& object, Collider2D&) { object.setActive(false); },
         [](GameObject& object, Collider2D&) { object.setActive(true); }},
        {"collider disabled", [](World&, GameObject&, Collider2D& collider) { collider.setEnabled(false); },
         [](GameObject&, Collider2D& collider) { collider.setEnabled(true); }},
        {"parent deactivated",
         [](World&, GameObject& object, Collider2D&) {
             // Only Holder is switched off. The collider and its own object keep their settings,
             // and the collider still has to leave the queries.
             object.transform().parent()->gameObject().setActive(false);
         },
         [](GameObject& object, Collider2D&) { object.transform().parent()->gameObject().setActive(true); }},
        {"collider destroyed, same frame",
         [](World& world, GameObject&, Collider2D& collider) { world.destroy(collider); }, nullptr},
        {"object destroyed, same frame",
         [](World& world, GameObject& object, Collider2D&) { world.destroy(object); }, nullptr},
    };
    for (const Exclusion& test : cases) {
        // A fresh world for each case keeps one case's leftovers out of the next. It is declared
        // before its physics world and so is destroyed after it.
        World scene;
        PhysicsWorld scene_physics(scene);
        auto make = [&](const std::string& name, Transform* parent) -> Collider2D& {
            return scene.createObject(name, parent).addComponent<BoxCollider2D>(Vec2{1, 1});
        };
        make("First", nullptr);
        GameObject& holder = scene.createObject("Holder");
        // Middle alone sits under Holder, so deactivating the parent cannot touch First or Last.
        Collider2D& middle = make("Middle", &holder.transform());
        make("Last", nullptr);
        EXPECT_THAT(namesOf(scene_physics.overlapPointAll({0, 0})), ElementsAre("First", "Middle", "Last"))
            << test.label;

        // For the two destroy cases the queries below run before flushDestroyed, so the collider
        // must drop out at the moment of the call and not at the end of the frame.
        test.leave(scene, middle.gameObject(), middle);
        EXPECT_THAT(namesOf(scene_physics.overlapPointAll({0, 0})), ElementsAre("First", "Last"))
            << test.label;
        EXPECT_THAT(namesOf(scene_physics.overlapCircleAll({0, 0}, 1.0F)), ElementsAre("First", "Last"))
            << test.label;
        EXPECT_THAT(namesOf(scene_physics.raycastAll({0, 5}, {0, -1})), ElementsAre("First", "Last"))
            << test.label;
        // The collider is also gone from the count, so it is not merely filtered out of the
        // results.
        EXPECT_EQ(scene_physics.colliderCount(), 2U) << test.label;
        if (test.undo) {
            test.undo(middle.gameObject(), middle);
            // A collider that returns takes its old place between the other two; it is not put at
            // the end as if it were new.
            EXPECT_THAT(namesOf(scene_physics.overlapPointAll({0, 0})),
                        ElementsAre("First", "Middle", "Last"))
                << test.label;
        } else {
            // Carrying out the destruction must not change the answer. The references to the
            // middle object and collider are not used after this point.
            scene.flushDestroyed();
            EXPECT_THAT(namesOf(scene_physics.overlapPointAll({0, 0})), ElementsAre("First", "Last"))
                << test.label;
        }
    }
}

TEST_F(PhysicsTest, ReplacingABoxLeavesExactlyOneColliderForLaterQueriesInTheFrame) {
    BoxCollider2D& old_box = box("Shirt", {0, 0}, {1, 1});
    GameObject& shirt = old_box.gameObject();
    // The old box is destroyed but not flushed when the new one is added, so for a moment the
    // object has had two boxes in one frame.
    world.destroy(old_box);
    BoxCollider2D& new_box = shirt.addComponent<BoxCollider2D>(Vec2{3, 3});
    // The point lies inside both boxes, 0.2 being less than the half widths 0.5 and 1.5, so an old
    // box left behind would show up as a second result.
    const std::vector<Collider2D*> found = physics.overlapPointAll({0.2F, 0});
    ASSERT_EQ(found.size(), 1U);
    // Compared by address, since both boxes belong to the same object and would give the same
    // name.
    EXPECT_EQ(found.front(), &new_box);
}

TEST_F(PhysicsTest, AQueryRightAfterAMoveSeesTheNewPlace) {
    BoxCollider2D& cup = box("Cup", {0, 0}, {1, 1});
    // Asking once before the move matters: whatever a query stores about the box is then out of
    // date when the next one comes.
    ASSERT_THAT(namesOf(physics.overlapPointAll({0, 0})), ElementsAre("Cup"));
    cup.transform().setWorldPosition({5, 5, 0});
    EXPECT_THAT(namesOf(physics.overlapPointAll({0, 0})), IsEmpty());
    EXPECT_THAT(namesOf(physics.overlapPointAll({5.4F, 4.6F})), ElementsAre("Cup"));

    // A parent's move carries the child's collider along.
    GameObject& tray = place("Tray", {0, 0});
    // The tray stands at the origin, so the cup stays at (5, 5) when it becomes a child. The
    // tray's move then takes it to (-5, 5).
    cup.transform().setParent(&tray.transform());
    tray.transform().translate({-10, 0, 0});
    EXPECT_THAT(namesOf(physics.overlapPointAll({-5, 5})), ElementsAre("Cup"));

    // Shape fields changed in code are seen too.
    cup.size = {4, 1};
    // With a width of 4 the box spans x from -7 to -3. At its old width of 1 it ended at -4.5, so
    // this point was outside.
    EXPECT_THAT(namesOf(physics.overlapPointAll({-3.2F, 5})), ElementsAre("Cup"));
    // The middle of the box goes up to (-5, 7) while the object stays where it is, so the old
    // place is empty.
    cup.offset = {0, 2};
    EXPECT_THAT(namesOf(physics.overlapPointAll({-5, 5})), IsEmpty());
    EXPECT_THAT(namesOf(physics.overlapPointAll({-5, 7})), ElementsAre("Cup"));
}

TEST_F(PhysicsTest, CollidersFollowRotationAndScale) {
    BoxCollider2D& plank = box("Plank", {0, 0}, {4, 0.2F});
    plank.transform().setLocalEulerAngles({0, 0, 90});
    // Turned by 90 degrees, the plank spans y from -2 to 2 and is only 0.2 wide in x.
    EXPECT_THAT(namesOf(physics.overlapPointAll({0, 1.9F})), ElementsAre("Plank"));
    EXPECT_THAT(namesOf(physics.overlapPointAll({1.9F, 0})), IsEmpty());

    plank.transform().setLocalEulerAngles({0, 0, 45});
    // At 45 degrees this point is 1.70 along the plank, inside its half length of 2. The point
    // (1.2, 0) is 0.85 off its middle line, far more than the half thickness of 0.1, although it
    // lies within the bounds.
    EXPECT_THAT(namesOf(physics.overlapPointAll({1.2F, 1.2F})), ElementsAre("Plank"));
    EXPECT_THAT(namesOf(physics.overlapPointAll({1.2F, 0})), IsEmpty());

    CircleCollider2D& ball = circle("Ball", {10, 0}, 0.5F);
    // The offset is scaled with the object: 1 * 2 is added to x = 10, which gives the centre 12.
    ball.offset = {1, 0};
    ball.transform().setLocalScale({2, 3, 1});
    // Centre at (12, 0), radius 0.5 times the larger scale.
    EXPECT_THAT(namesOf(physics.overlapPointAll({12, 1.45F})), ElementsAre("Ball"));
    // The radius is 0.5 * 3 = 1.5, so 1.45 above the centre is inside and 1.55 is not.
    EXPECT_THAT(namesOf(physics.overlapPointAll({12, 1.55F})), IsEmpty());
    EXPECT_THAT(namesOf(physics.overlapPointAll({11, 0})), ElementsAre("Ball"));
}

TEST_F(PhysicsTest, AnObjectTurnedAboutYIsNarrowerByTheCosine) {
    BoxCollider2D& door = box("Door", {0, 0}, {2, 4});
    door.transform().setLocalEulerAngles({0, 60, 0});
    const Rect bounds = door.bounds();
    // The cosine of 60 degrees is 0.5, so the width 2 becomes 1 and the door spans x from -0.5 to
    // 0.5. The height along the axis of the turn stays 4.
    EXPECT_NEAR(bounds.size.x, 1.0F, 1e-5F);
    EXPECT_NEAR(bounds.size.y, 4.0F, 1e-5F);
    EXPECT_THAT(namesOf(physics.overlapPointAll({0.45F, 1.9F})), ElementsAre("Door"));
    EXPECT_THAT(namesOf(physics.overlapPointAll({0.55F, 0})), IsEmpty()) << "outside the narrowed door";
    // The circle's centre is 0.4 from the narrowed edge at x = 0.5: radius 0.45 reaches it and
    // 0.35 does not. Against the full width both would hit.
    EXPECT_THAT(namesOf(physics.overlapCircleAll({0.9F, 0}, 0.45F)), ElementsAre("Door"));
    EXPECT_THAT(namesOf(physics.overlapCircleAll({0.9F, 0}, 0.35F)), IsEmpty());

    // Edge-on, the door has no area left and is in no query.
    door.transform().setLocalEulerAngles({0, 90, 0});
    EXPECT_THAT(namesOf(physics.overlapPointAll({0, 0})), IsEmpty());
    EXPECT_THAT(namesOf(physics.raycastAll({-5, 0}, {1, 0})), IsEmpty());
    // Having had no area is not lasting: turned back, the door is found again at its full width.
    door.transform().setLocalEulerAngles({0, 0, 0});
    EXPECT_THAT(namesOf(physics.overlapPointAll({0.9F, 0})), ElementsAre("Door"));
}

TEST_F(PhysicsTest, MirroredObjectsKeepTheirShape) {
    // A right triangle flipped left to right by a negative scale, and stretched up.
    PolygonCollider2D& flag = polygon("Flag", {0, 0}, {{0, 0}, {2, 0}, {0, 1}});
    // The corners become (0, 0), (-2, 0) and (0, 2). The flip also reverses the direction in which
    // they run around the shape, and that must not swap inside and outside.
    flag.transform().setLocalScale({-1, 2, 1});
    // At x = -1.5 the slanted edge is at y = 0.5, so 0.2 is inside and 0.8, tested below, is
    // outside.
    EXPECT_THAT(namesOf(physics.overlapPointAll({-1.5F, 0.2F})), ElementsAre("Flag"));
    EXPECT_THAT(namesOf(physics.overlapPointAll({-0.2F, 1.7F})), ElementsAre("Flag"));
    EXPECT_THAT(namesOf(physics.overlapPointAll({-1.5F, 0.8F})), IsEmpty()) << "beyond the slanted edge";
    EXPECT_THAT(namesOf(physics.overlapPointAll({1.5F, 0.2F})), IsEmpty()) << "where it was before the flip";
    BoxCollider2D& sign = box("Sign", {10, 0}, {2, 1});
    sign.transform().setLocalScale({1, -1, 1});
    // Flipping a centred box gives the same box, x from 9 to 11 and y from -0.5 to 0.5; a point
    // near its corner shows that it is still whole.
    EXPECT_THAT(namesOf(physics.overlapPointAll({10.9F, 0.4F})), ElementsAre("Sign"));
}

TEST_F(PhysicsTest, AnOutlineThatCrossesItselfIsUsedAsItsHullWithAWarning) {
    // The size check at the end counts every captured line, so lines from earlier have to go
    // first.
    log::clearCapture();
    polygon("Bow", {0, 0}, {{0, 0}, {2, 2}, {2, 0}, {0, 2}});
    // The edges cross at (1, 1) and leave a triangle on the left and one on the right. This point
    // is below the crossing, outside both triangles but inside the hull, the square from 0 to 2.
    EXPECT_THAT(namesOf(physics.overlapPointAll({1.0F, 0.2F})), ElementsAre("Bow")) << "inside the hull only";
    EXPECT_THAT(namesOf(physics.overlapPointAll({2.1F, 1.0F})), IsEmpty());
    EXPECT_TRUE(log::captured(
        log::Level::Warning,
        "PolygonCollider2D on Bow: the edges of its points cross; expected a closed outline that "
        "does not cross itself, using its convex hull"));
    EXPECT_EQ(log::capturedLines().size(), 1U) << "said once, not at every query";
}

TEST_F(PhysicsTest, ShapesWithoutAreaAreInNoQuery) {
    // Four ways to have no area: a zero radius, a zero height, too few points and points on one
    // line. Both queries pass right over them, so only the missing area can explain the empty
    // results.
    circle("Dot", {0, 0}, 0.0F);
    box("Line", {0, 0}, {2, 0});
    polygon("Pair", {0, 0}, {{0, 0}, {1, 0}});
    polygon("Straight", {0, 0}, {{0, 0}, {1, 0}, {2, 0}});
    EXPECT_THAT(physics.overlapCircleAll({0, 0}, 1.0F), IsEmpty());
    EXPECT_THAT(physics.raycastAll({0.5F, 5}, {0, -1}), IsEmpty());
}

TEST_F(PhysicsTest, OverlapColliderFindsEverythingTouchingItButItself) {
    BoxCollider2D& table = box("Table", {0, 0}, {4, 1});
    box("Vase", {1, 1}, {1, 1});                          // touches the top edge
    circle("Sensor", {-2.2F, 0}, 0.5F).isTrigger = true;  // overlaps the left end
    box("Lamp", {0, 3}, {1, 1});                          // apart
    box("Cat", {0, 0}, {1, 1}).gameObject().setLayer(2);  // inside
    // The table reaches from -2 to 2 and up to 0.5. The vase's lower edge is exactly at 0.5 and
    // counts, and the sensor reaches in to x = -1.7. The table itself is not listed.
    EXPECT_THAT(namesOf(physics.overlapCollider(table)), ElementsAre("Vase", "Sensor", "Cat"));
    // Only the named field of the filter changes. The call above, which uses the defaults, shows
    // that triggers are included unless this is switched off.
    EXPECT_THAT(namesOf(physics.overlapCollider(table, {.includeTriggers = false})),
                ElementsAre("Vase", "Cat"));
    EXPECT_THAT(namesOf(physics.overlapCollider(table, {.layerMask = 1U << 2})), ElementsAre("Cat"));
    table.setEnabled(false);
    EXPECT_THAT(physics.overlapCollider(table), IsEmpty()) << "a collider out of the world overlaps nothing";
}

// A chain of touching boxes: the walk reaches along it breadth first, asks once about each collider
// (each search's finds in creation order), carries on from whatever collider the answer names and
// stops where the answer is none.
TEST_F(PhysicsTest, OverlapWalkFollowsChainsOfTouchingCollidersAskingOnceAboutEach) {
    //  Far  Left  Start  Right  Wall | Beyond      (Hat sits on Right; Ghost is a trigger on Left)
    box("Right", {1, 0}, {1, 1});
    // Start touches only Right and Left. Wall and Hat are reached through Right, Far and Ghost
    // through Left, which gives the two rounds of the expected order.
    BoxCollider2D& start = box("Start", {0, 0}, {1, 1});
    box("Left", {-1, 0}, {1, 1});
    box("Far", {-2, 0}, {1, 1});
    box("Wall", {2, 0}, {1, 1});
    box("Beyond", {3, 0}, {1, 1});
    box("Hat", {1, 1}, {0.5F, 1});
    circle("Ghost", {-1, 0.5F}, 0.2F).isTrigger = true;
    box("Apart", {0, 5}, {1, 1});

    std::vector<std::string> met;
    const auto walk = [&](const ContactFilter2D& filter) {
        // The list is shared by the walks, so it is emptied before each one; the names of the
        // first walk would otherwise lead the second.
        met.clear();
        physics.walkOverlaps(
            start,
            [&](Collider2D& collider) -> const Collider2D* {
                met.push_back(collider.gameObject().name());
                // A null answer means that nothing is searched from this collider. Beyond touches
                // only Wall, so it is never met.
                return collider.gameObject().name() == "Wall" ? nullptr : &collider;
            },
            filter);
        return met;
    };
    EXPECT_THAT(walk({}), ElementsAre("Right", "Left", "Wall", "Hat", "Far", "Ghost"))
        << "the wall is met but ends the chain; Beyond and Apart are never reached";
    EXPECT_THAT(walk({.includeTriggers = false}), ElementsAre("Right", "Left", "Wall", "Hat", "Far"));

    start.setEnabled(false);
    // Emptied here as well, because this walk does not go through the lambda above.
    met.clear();
    physics.walkOverlaps(start, [&](Collider2D& collider) -> const Collider2D* {
        met.push_back(collider.gameObject().name());
        return &collider;
    });
    EXPECT_THAT(met, IsEmpty()) << "a collider out of the world starts no walk";
}

TEST_F(PhysicsTest, OverlapWalkCarriesOnFromTheColliderTheAnswerNames) {
    BoxCollider2D& start = box("Start", {0, 0}, {1, 1});
    // A bench with a round trigger touching Start and a long seat that reaches Step; the round alone
    // touches nothing else.
    GameObject& bench = world.createObject("Bench");
    bench.transform().setWorldPosition({0, -1, 0});
    // The round reaches up to y = -0.4 and so overlaps Start, whose lower edge is at -0.5. The
    // seat's top is at -0.9 and does not touch Start.
    bench.addComponent<CircleCollider2D>(0.6F).isTrigger = true;
    bench.addComponent<BoxCollider2D>(Vec2{3, 0.2F});
    // The left edge of Step is at x = 1.5, exactly where the seat ends; the round ends at 0.6.
    box("Step", {2, -1}, {1, 1});

    std::vector<std::string> met;
    physics.walkOverlaps(start, [&](Collider2D& collider) -> const Collider2D* {
        met.push_back(collider.gameObject().name());
        // The answer may be another collider than the one met. For the bench's round it is the
        // seat, for Step it is its own box. The seat, already searched from, is not asked about
        // when the search from Step comes upon it, so Bench appears once.
        return collider.gameObject().getComponent<BoxCollider2D>();
    });
    EXPECT_THAT(met, ElementsAre("Bench", "Step")) << "met through the round, searched on from the seat";
}

struct BoxGapCase {
    Vec2 other;  // the middle of a unit box beside the unit box at the origin
    bool touching;
};

// Joins the physics fixture with a test parameter, so each gap below runs as a test of its own
// with a fresh world.
class BoxGapTest : public PhysicsTest, public ::testing::WithParamInterface<BoxGapCase> {};

// Unturned boxes take a short way to the answer; it must be the shape test's, edges and corners included.
TEST_P(BoxGapTest, UnturnedBoxesTouchExactlyWhenTheShapeTestSaysSo) {
    BoxCollider2D& left = box("Left", {0, 0}, {1, 1});
    box("Right", GetParam().other, {1, 1});
    // A collider is not in its own result, so the size is 1 when the other box touches and 0 when
    // it does not.
    EXPECT_EQ(physics.overlapCollider(left).size(), GetParam().touching ? 1U : 0U)
        << "the other at " << GetParam().other.x << ", " << GetParam().other.y;
}

// Two unit boxes touch when their middles are at most 1 apart in both x and y. In (1.001, 0.999)
// the x distance alone separates them, though y overlaps; (0.999, -0.999) overlaps by a hair in
// both.
INSTANTIATE_TEST_SUITE_P(Gaps, BoxGapTest,
                         ::testing::Values(BoxGapCase{{0.5F, 0.0F}, true},     // overlapping
                                           BoxGapCase{{1.0F, 0.0F}, true},     // edge to edge
                                           BoxGapCase{{1.001F, 0.0F}, false},  // a hair apart
                                           BoxGapCase{{0.0F, -1.0F}, true},    // under it, edge to edge
                                           BoxGapCase{{1.0F, 1.0F}, true},     // corner to corner
                                           BoxGapCase{{1.001F, 0.999F}, false},
                                           BoxGapCase{{0.999F, -0.999F}, true}));

TEST_F(PhysicsTest, BoundsAreTheWorldBoxAroundTheShape) {
    BoxCollider2D& crate = box("Crate", {3, 1}, {2, 1});
    crate.offset = {1, 0};
    crate.transform().setLocalScale({2, 2, 1});
    const Rect crate_bounds = crate.bounds();
    // The scale works on offset and size alike: the middle is at x = 3 + 1 * 2 = 5 and the width
    // is 2 * 2 = 4, so the left edge is at 3.
    EXPECT_NEAR(crate_bounds.min.x, 3.0F, 1e-5F);
    EXPECT_NEAR(crate_bounds.min.y, 0.0F, 1e-5F);
    EXPECT_NEAR(crate_bounds.size.x, 4.0F, 1e-5F);
    EXPECT_NEAR(crate_bounds.size.y, 2.0F, 1e-5F);

    crate.transform().setLocalScale({1, 1, 1});
    crate.offset = {};
    crate.transform().setLocalEulerAngles({0, 0, 90});
    const Rect turned = crate.bounds();
    // A quarter turn swaps width and height, and without an offset the middle stays on the object
    // at x = 3.
    EXPECT_NEAR(turned.size.x, 1.0F, 1e-5F);
    EXPECT_NEAR(turned.size.y, 2.0F, 1e-5F);
    EXPECT_NEAR(turned.center().x, 3.0F, 1e-5F);

    const Rect roof = polygon("Roof", {-2, 0}, {{-1, 0}, {1, 0}, {0, 3}}).bounds();
    // The outline's leftmost point -1 is moved by the object's x of -2.
    EXPECT_NEAR(roof.min.x, -3.0F, 1e-5F);
    EXPECT_NEAR(roof.max().y, 3.0F, 1e-5F);

    CircleCollider2D& ball = circle("Ball", {0, 5}, 0.5F);
    ball.setEnabled(false);
    const Rect ball_bounds = ball.bounds();
    EXPECT_NEAR(ball_bounds.min.y, 4.5F, 1e-5F) << "bounds do not depend on being enabled";
    EXPECT_NEAR(ball_bounds.size.x, 1.0F, 1e-5F);
}

TEST_F(PhysicsTest, ABoxAddedWithoutSizeFitsTheLocalBounds) {
    // The provider decides by name, so every object called Shirt below gets the same bounds and
    // the one called Stone gets none.
    physics.setLocalBoundsProvider([](const GameObject& object) -> std::optional<Rect> {
        if (object.name() != "Shirt") return std::nullopt;
        return Rect{{-0.5F, 0.0F}, {1.0F, 2.0F}};
    });
    GameObject& shirt = place("Shirt", {10, 0});
    const BoxCollider2D& fitted = shirt.addComponent<BoxCollider2D>();
    EXPECT_EQ(fitted.size, (Vec2{1.0F, 2.0F}));
    // The offset is the middle of the given bounds: -0.5 + 1 / 2 = 0 and 0 + 2 / 2 = 1. The box
    // covers the bounds instead of being centred on the object.
    EXPECT_EQ(fitted.offset, (Vec2{0.0F, 1.0F}));
    EXPECT_THAT(namesOf(physics.overlapPointAll({10, 1.9F})), ElementsAre("Shirt"));

    const BoxCollider2D& plain = place("Stone", {0, 0}).addComponent<BoxCollider2D>();
    EXPECT_EQ(plain.size, (Vec2{1.0F, 1.0F})) << "no bounds: a unit box";

    const BoxCollider2D& sized = place("Shirt", {0, 0}).addComponent<BoxCollider2D>(Vec2{3, 3});
    EXPECT_EQ(sized.size, (Vec2{3, 3})) << "a given size is kept";

    // On an inactive object the box fits when it wakes, to the bounds of that moment.
    GameObject& hidden = place("Shirt", {0, 0});
    // Deactivated before the collider is added, so the fitting cannot happen while it is being
    // added.
    hidden.setActive(false);
    BoxCollider2D& later = hidden.addComponent<BoxCollider2D>();
    // Until the object wakes, the size stays at zero; it is neither the fitted size nor the unit
    // box.
    EXPECT_EQ(later.size, (Vec2{0, 0}));
    hidden.setActive(true);
    EXPECT_EQ(later.size, (Vec2{1.0F, 2.0F}));
}

TEST(PhysicsWorldSetUp, TakesInCollidersEnabledBeforeItAndLeavesThemWhenGone) {
    World world;
    GameObject& early = world.createObject("Early");
    // Added while the world has no physics yet, so the physics world has to look for existing
    // colliders when it is built.
    early.addComponent<BoxCollider2D>(Vec2{1, 1});
    {
        PhysicsWorld physics(world);
        // The physics world makes itself known to the world when it is built; the check after the
        // block shows that it withdraws again when it is destroyed.
        EXPECT_EQ(world.findService<PhysicsWorld>(), &physics);
        EXPECT_THAT(namesOf(physics.overlapPointAll({0, 0})), ElementsAre("Early"));
        world.createObject("Late").addComponent<CircleCollider2D>(1.0F);
        EXPECT_THAT(namesOf(physics.overlapPointAll({0, 0})), ElementsAre("Early", "Late"));
    }
    EXPECT_EQ(world.findService<PhysicsWorld>(), nullptr);
    // Colliders outlive the physics world safely.
    early.getComponent<BoxCollider2D>()->setEnabled(false);
    // Disabling and destroying a collider would normally concern the physics world, so both are
    // tried after it has gone.
    world.destroy(early);
    world.flushDestroyed();
}

// Scene data reaches the components through the registry: enum names, lists of points, vectors.
TEST(PhysicsRegistry, SceneDataSetsTheFieldsOfEachComponent) {
    // The least a field reader can be given: object references resolve to null and asset checks
    // pass, so the results depend only on the plain values being read.
    class PlainContext : public LoadContext {
      public:
        // Keeps a reference, so the world must be declared first and outlive the context.
        explicit PlainContext(World& world) : world_(world) {}
        bool resolveObject(const nlohmann::json&, ObjectRef& out, std::string&) override {
            return out = nullptr, true;
        }
        bool checkAsset(std::string_view, const std::string&, std::string&) override { return true; }
        World& world() override { return world_; }

      private:
        World& world_;
    };
    World world;
    PlainContext context(world);
    // The types must be registered before make or find can look them up by name.
    registerPhysicsComponents(world.types());
    // Builds a component the way scene data does: find the type by name, create it, then let each
    // named field read its JSON value. The component is never attached to an object, so only its
    // fields are tested.
    auto make = [&](const char* type, const nlohmann::json& fields) {
        const TypeInfo* info = world.types().find(type);
        EXPECT_NE(info, nullptr) << type;
        std::unique_ptr<Component> component = info->create();
        for (const auto& [name, value] : fields.items()) {
            const FieldInfo* field = info->findField(name);
            std::string error;
            EXPECT_NE(field, nullptr) << type << "." << name;
            // EXPECT does not stop the test, so an unknown field must be kept from being
            // dereferenced here.
            if (field != nullptr) {
                EXPECT_TRUE(field->read(*component, value, context, error)) << name << ": " << error;
            }
        }
        return component;
    };

    // In nlohmann's brace syntax a list of pairs that each start with a string becomes an object,
    // while {2, 3} stays an array. That is how a vector is written in the data.
    const auto box = make("BoxCollider2D", {{"size", {2, 3}}, {"offset", {0.5, -1}}, {"isTrigger", true}});
    // A cast to a reference throws when the type does not match, so a wrongly registered type ends
    // the test here.
    const auto& typed_box = dynamic_cast<const BoxCollider2D&>(*box);
    EXPECT_EQ(typed_box.size, (Vec2{2, 3}));
    EXPECT_EQ(typed_box.offset, (Vec2{0.5F, -1}));
    EXPECT_TRUE(typed_box.isTrigger);

    const auto circle = make("CircleCollider2D", {{"radius", 0.25}});
    EXPECT_FLOAT_EQ(dynamic_cast<const CircleCollider2D&>(*circle).radius, 0.25F);

    const auto outline = make("PolygonCollider2D", {{"points", {{0, 0}, {1, 0}, {0, 1}}}});
    // The order of the points is compared too, since it defines the outline.
    EXPECT_EQ(dynamic_cast<const PolygonCollider2D&>(*outline).points,
              (std::vector<Vec2>{{0, 0}, {1, 0}, {0, 1}}));

    const auto body = make("Rigidbody2D", {{"bodyType", "Static"}, {"gravityScale", 0}});
    EXPECT_EQ(dynamic_cast<const Rigidbody2D&>(*body).bodyType, BodyType::Static);
    EXPECT_FLOAT_EQ(dynamic_cast<const Rigidbody2D&>(*body).gravityScale, 0.0F);
    EXPECT_EQ(Rigidbody2D().bodyType, BodyType::Kinematic)
        << "a body is kinematic unless scene data says otherwise";

    const TypeInfo* body_type = world.types().find("Rigidbody2D");
    std::string error;
    Rigidbody2D target;
    // An unknown enum name makes the read return false and fill in the error, which lists the
    // accepted names and quotes the one found.
    EXPECT_FALSE(body_type->findField("bodyType")->read(target, "Floaty", context, error));
    EXPECT_EQ(error, "expected one of Dynamic, Kinematic, Static, found \"Floaty\"");
}

}  // namespace
}  // namespace sprout
