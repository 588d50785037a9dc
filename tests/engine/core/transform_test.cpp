// Transforms: reparenting, sibling order, world values, Euler angles and the world stamp.
#include <gtest/gtest.h>

#include "engine/log/log.h"

#include "engine/core/core.h"

namespace sprout {
namespace {

// Builds small object trees in a World, moves, turns, scales, reorders and reparents them, and
// compares what the transforms report with values worked out by hand. The fixture's tests start
// from two root objects: one whose transform distorts its children and one that stands free. World
// values are read between changes, so a result kept from before an ancestor changed would show up
// as a wrong number. Positions and scales are compared within a small tolerance, angles modulo a
// full turn, and sibling order as lists of names. The last test feeds in a cycle and expects a
// refusal.
constexpr float kTolerance = 1e-4F;

void expectNear(Vec3 actual, Vec3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

// Angles are equal when they differ by a whole turn.
void expectSameAngles(Vec3 actual, Vec3 expected, const char* what) {
    // Takes the shorter way round the circle, so values on both sides of zero compare as close.
    // For 359.995 and 0 the remainder is 359.995, and 360 minus that leaves 0.005, which passes
    // the 0.01 limit. The fmod also folds away extra whole turns, such as 370 against 10.
    auto turn_difference = [](float a, float b) {
        const float difference = std::fmod(std::fabs(a - b), 360.0F);
        return std::min(difference, 360.0F - difference);
    };
    // The angle limit is a hundred times wider than kTolerance, because these are degrees that
    // have been through a quaternion and back.
    EXPECT_LT(turn_difference(actual.x, expected.x), 1e-2F) << what << " x: " << actual.x;
    EXPECT_LT(turn_difference(actual.y, expected.y), 1e-2F) << what << " y: " << actual.y;
    EXPECT_LT(turn_difference(actual.z, expected.z), 1e-2F) << what << " z: " << actual.z;
}

// Names are collected in child order, so comparing the lists checks both membership and order.
std::vector<std::string> childNames(const Transform& transform) {
    std::vector<std::string> names;
    for (const Transform* child : transform.children()) names.push_back(child->gameObject().name());
    return names;
}

std::vector<std::string> rootNames(const World& world) {
    std::vector<std::string> names;
    for (const GameObject* root : world.roots()) names.push_back(root->name());
    return names;
}

// A parent moved, turned a quarter turn on Z and scaled by 2, and a loose object beside it.
class TransformTest : public ::testing::Test {
  protected:
    // The three parent values are all different from the identity, so a conversion that leaves out
    // the move, the turn or the scale gives a wrong number.
    void SetUp() override {
        parent.setLocalPosition({10, 0, 0});
        parent.setLocalEulerAngles({0, 0, 90});
        parent.setLocalScale({2, 2, 2});
        loose.setLocalPosition({12, 3, 0});
        loose.setLocalEulerAngles({0, 0, 30});
    }

    // The world must be declared before the two references, because members are initialised in
    // declaration order and both references are made by calling it. Creating Parent first also
    // fixes the root order the tests expect.
    World world;
    Transform& parent = world.createObject("Parent").transform();
    Transform& loose = world.createObject("Loose").transform();
};

TEST_F(TransformTest, ReparentingKeepsTheWorldPlaceByDefault) {
    // With the default argument the local values are recomputed so that the world values stay put.
    loose.setParent(&parent);
    EXPECT_EQ(loose.parent(), &parent);
    expectNear(loose.worldPosition(), {12, 3, 0}, "world position");
    expectSameAngles(loose.worldEulerAngles(), {0, 0, 30}, "world rotation");
    expectNear(loose.lossyScale(), {1, 1, 1}, "world scale");
    // (12,3) is (2,3) from the parent; turned back a quarter turn that is (3,-2); halved (1.5,-1).
    expectNear(loose.localPosition(), {1.5F, -1, 0}, "local position");
    // The local turn is the world turn minus the parent's: 30 - 90 = -60, which is 300. The scale
    // below is 1 / 2 for the same reason.
    expectSameAngles(loose.localEulerAngles(), {0, 0, 300}, "local rotation");
    expectNear(loose.localScale(), {0.5F, 0.5F, 0.5F}, "local scale");
    // Having a parent takes the object out of the world's root list.
    EXPECT_EQ(rootNames(world), std::vector<std::string>{"Parent"});
}

TEST_F(TransformTest, ReparentingCanKeepTheLocalValues) {
    // Passing false leaves the local numbers alone, so the object jumps in the world: its turn
    // becomes 90 + 30 = 120 and its scale 2 * 1 = 2.
    loose.setParent(&parent, false);
    expectNear(loose.localPosition(), {12, 3, 0}, "local position");
    expectSameAngles(loose.localEulerAngles(), {0, 0, 30}, "local rotation");
    // (12,3) scaled by 2 is (24,6), turned a quarter turn (-6,24), moved by (10,0).
    expectNear(loose.worldPosition(), {4, 24, 0}, "world position");
    expectSameAngles(loose.worldEulerAngles(), {0, 0, 120}, "world rotation");
    expectNear(loose.lossyScale(), {2, 2, 2}, "world scale");
}

TEST_F(TransformTest, DetachingMakesARootKeepingWorldOrLocalValues) {
    loose.setParent(&parent);
    // The object has no parent after this, so its local values must equal the world values it had:
    // the local (1.5, -1) turns back into (12, 3).
    loose.detach();
    EXPECT_EQ(loose.parent(), nullptr);
    EXPECT_EQ(parent.childCount(), 0U);
    expectNear(loose.localPosition(), {12, 3, 0}, "kept world position");
    expectSameAngles(loose.localEulerAngles(), {0, 0, 30}, "kept world rotation");
    expectNear(loose.localScale(), {1, 1, 1}, "kept world scale");
    // The extra parentheses keep the preprocessor from splitting the macro argument at the comma
    // inside the braces. Loose rejoins the roots at the end.
    EXPECT_EQ(rootNames(world), (std::vector<std::string>{"Parent", "Loose"}));

    // Attaching again brings back the local values (1.5, -1) and scale 0.5. Detaching with false
    // keeps those numbers, and without a parent they are now the world values too.
    loose.setParent(&parent);
    loose.detach(false);
    expectNear(loose.worldPosition(), {1.5F, -1, 0}, "kept local position");
    expectNear(loose.localScale(), {0.5F, 0.5F, 0.5F}, "kept local scale");
}

TEST_F(TransformTest, WorldMatrixFollowsEveryAncestorChange) {
    Transform& child = world.createObject("Child", &parent).transform();
    Transform& grandchild = world.createObject("Grandchild", &child).transform();
    child.setLocalPosition({1, 0, 0});
    grandchild.setLocalPosition({0, 1, 0});
    // Parent at (10,0) turned a quarter and doubled: child at (10,2); grandchild a further (0,1)*2 turned:
    // (-2,0).
    expectNear(grandchild.worldPosition(), {8, 2, 0}, "before");

    // From here one property of the topmost ancestor changes at a time and the grandchild, two
    // levels down, is read after each. Nothing is set on the grandchild itself, so the new value
    // has to come through the chain.
    parent.setLocalPosition({0, 0, 0});
    expectNear(grandchild.worldPosition(), {-2, 2, 0}, "after the parent moved");
    // Without the turn, the child's (1, 0) doubled is (2, 0) and the grandchild's (0, 1) doubled
    // adds (0, 2), giving (2, 2).
    parent.setLocalEulerAngles({0, 0, 0});
    expectNear(grandchild.worldPosition(), {2, 2, 0}, "after the parent turned");
    parent.setLocalScale({1, 1, 1});
    expectNear(grandchild.worldPosition(), {1, 1, 0}, "after the parent was scaled");
    // The grandchild is at (1, 1) with no turn or scale left in the chain, so its local point (1,
    // 0) lies at (2, 1). The inverse must lead back to the same point.
    expectNear(grandchild.transformPoint({1, 0, 0}), {2, 1, 0}, "a point of the grandchild");
    expectNear(grandchild.inverseTransformPoint({2, 1, 0}), {1, 0, 0}, "back to the grandchild");

    // The child stands at (1, 0), so world (5, 5) is stored as local (4, 5). Moving the parent by
    // (1, 0) afterwards carries the grandchild to (6, 5).
    grandchild.setWorldPosition({5, 5, 0});
    expectNear(grandchild.localPosition(), {4, 5, 0}, "local after placing in the world");
    parent.translate({1, 0, 0});
    expectNear(grandchild.worldPosition(), {6, 5, 0}, "carried by the parent");
}

TEST_F(TransformTest, WorldRotationCanBeSetUnderATurnedParent) {
    Transform& child = world.createObject("Child", &parent).transform();
    // The parent is already turned by 90, so the stored local turn has to be 45 - 90 = -45,
    // reported as 315.
    child.setWorldEulerAngles({0, 0, 45});
    expectSameAngles(child.worldEulerAngles(), {0, 0, 45}, "world");
    expectSameAngles(child.localEulerAngles(), {0, 0, 315}, "local");
}

TEST(TransformEuler, DegreesRoundTripForTurnsOnZAndY) {
    World world;
    Transform& transform = world.createObject("Turned").transform();
    // The cases turn about Z, about Y, or about both, with X left at zero. They include 180 and
    // 270 degrees, where a conversion that covers half a turn would lose the sign or the quadrant.
    const Vec3 cases[] = {{0, 0, 0},  {0, 0, 45},  {0, 0, 90},  {0, 0, 180},  {0, 0, 270}, {0, 0, 359},
                          {0, 90, 0}, {0, 180, 0}, {0, 270, 0}, {0, 180, 30}, {0, 45, 300}};
    for (const Vec3& degrees : cases) {
        const std::string what = "(" + std::to_string(degrees.x) + ", " + std::to_string(degrees.y) + ", " +
                                 std::to_string(degrees.z) + ")";
        transform.setLocalEulerAngles(degrees);
        expectSameAngles(transform.localEulerAngles(), degrees, what.c_str());
        // Whatever angles come back must describe the same turn.
        const Vec3 back = transform.localEulerAngles();
        const Quat again = Quat::fromEulerDegrees(back);
        // A quaternion and its negation describe the same turn, so the dot product may be 1 or -1,
        // and its absolute value is what counts.
        EXPECT_NEAR(std::fabs(again.dot(transform.localRotation())), 1.0F, 1e-4F) << what;
        // The comparison above treats 360 and 0 as equal, so the range from 0 up to but not
        // including 360 needs its own check.
        for (const float component : {back.x, back.y, back.z}) {
            EXPECT_GE(component, 0.0F) << what;
            EXPECT_LT(component, 360.0F) << what;
        }
    }
}

TEST_F(TransformTest, SiblingOrderCanBeChangedForChildrenAndRoots) {
    for (const char* name : {"A", "B", "C", "D"}) world.createObject(name, &parent);
    EXPECT_EQ(childNames(parent), (std::vector<std::string>{"A", "B", "C", "D"}));

    // The reference stays on the same transform while its place among the siblings changes, so it
    // can be reused through the moves below.
    Transform& c = *parent.find("C");
    EXPECT_EQ(c.siblingIndex(), 2);
    c.setAsFirstSibling();
    EXPECT_EQ(childNames(parent), (std::vector<std::string>{"C", "A", "B", "D"}));
    // Index 1 is A at this moment, since C has moved to the front.
    parent.child(1)->setAsLastSibling();
    EXPECT_EQ(childNames(parent), (std::vector<std::string>{"C", "B", "D", "A"}));
    // The index is the place after the move: with C taken out the list is B, D, A, and putting C
    // in at 2 gives B, D, C, A.
    c.setSiblingIndex(2);
    EXPECT_EQ(childNames(parent), (std::vector<std::string>{"B", "D", "C", "A"}));
    // An index past the end puts the child last and is no error, while asking for a child past the
    // end, as below, gives null.
    c.setSiblingIndex(99);
    EXPECT_EQ(childNames(parent), (std::vector<std::string>{"B", "D", "A", "C"}));
    EXPECT_EQ(parent.child(9), nullptr);

    // A new child goes last; a reparented one goes last too.
    loose.setParent(&parent);
    EXPECT_EQ(childNames(parent).back(), "Loose");

    world.createObject("Third");
    // Loose left the roots when it was reparented above, so Third comes right after Parent.
    EXPECT_EQ(rootNames(world), (std::vector<std::string>{"Parent", "Third"}));
    // Roots have a sibling order of their own, kept by the world, and the same calls change it.
    parent.setAsLastSibling();
    EXPECT_EQ(rootNames(world), (std::vector<std::string>{"Third", "Parent"}));
    EXPECT_EQ(parent.siblingIndex(), 1);
}

TEST_F(TransformTest, PathsFindDescendantsAndNameTheChain) {
    Transform& arm = world.createObject("Arm", &parent).transform();
    Transform& hand = world.createObject("Hand", &arm).transform();
    hand.gameObject().setActive(false);
    EXPECT_EQ(parent.find("Arm/Hand"), &hand) << "inactive ones count";
    EXPECT_EQ(parent.find("Arm"), &arm);
    EXPECT_EQ(parent.find("Hand"), nullptr) << "a path starts at the children";
    EXPECT_EQ(parent.find("Arm/Foot"), nullptr);
    // The path starts with the root's own name, whereas a path given to find() starts one level
    // below the transform it is called on.
    EXPECT_EQ(hand.path(), "Parent/Arm/Hand");
    EXPECT_EQ(&hand.root(), &parent);
    EXPECT_TRUE(hand.isChildOf(parent));
    // A transform counts as a child of itself here, so callers that need a strict descendant must
    // rule out equality themselves.
    EXPECT_TRUE(hand.isChildOf(hand));
    EXPECT_FALSE(parent.isChildOf(hand));
}

TEST_F(TransformTest, WorldStampChangesWhenTheObjectOrAnAncestorMoves) {
    Transform& child = world.createObject("Child", &parent).transform();
    Transform& grandchild = world.createObject("Grandchild", &child).transform();
    Transform& sibling = world.createObject("Sibling", &parent).transform();

    // Stamps are compared for equal or different and nothing more; no test relies on their size or
    // on how far they step.
    struct Stamps {
        uint64_t parent, child, grandchild, sibling, loose;
    };
    auto read = [&] {
        return Stamps{parent.worldStamp(), child.worldStamp(), grandchild.worldStamp(), sibling.worldStamp(),
                      loose.worldStamp()};
    };

    // A stamp must change for the moved object and those below it, and stay for its parent, its
    // sibling and the unrelated root.
    Stamps before = read();
    child.setLocalPosition({1, 0, 0});
    Stamps after = read();
    EXPECT_EQ(after.parent, before.parent);
    EXPECT_NE(after.child, before.child);
    EXPECT_NE(after.grandchild, before.grandchild);
    EXPECT_EQ(after.sibling, before.sibling);
    EXPECT_EQ(after.loose, before.loose);

    // The four ways to move the parent run one by one with fresh readings around each, so a setter
    // that fails to change the stamps can't hide behind another. Each call gives the parent a
    // value different from the one it holds.
    for (const auto& move : std::vector<std::function<void()>>{[&] {
                                                                   parent.setLocalPosition({3, 3, 0});
                                                               },
                                                               [&] {
                                                                   parent.setLocalEulerAngles({0, 0, 10});
                                                               },
                                                               [&] {
                                                                   parent.setLocalScale({1, 1, 1});
                                                               },
                                                               [&] {
                                                                   parent.translate({1, 0, 0});
                                                               }}) {
        before = read();
        move();
        after = read();
        EXPECT_NE(after.parent, before.parent);
        EXPECT_NE(after.child, before.child);
        EXPECT_NE(after.grandchild, before.grandchild);
        EXPECT_NE(after.sibling, before.sibling);
        EXPECT_EQ(after.loose, before.loose);
    }

    before = read();
    // The default reparenting keeps the world place, yet the stamps must still change. A new stamp
    // therefore means the object may have moved, not that it did.
    child.setParent(&loose);
    after = read();
    EXPECT_NE(after.child, before.child) << "reparenting may move it";
    EXPECT_NE(after.grandchild, before.grandchild);
    EXPECT_EQ(after.sibling, before.sibling);
}

// A programmer's error stops a debug build; a release build says so and leaves the tree as it was.
TEST(TransformDeath, AnObjectCannotBecomeAChildOfItsOwnDescendant) {
    World world;
    Transform& top = world.createObject("Top").transform();
    Transform& below = world.createObject("Below", &top).transform();
#ifdef NDEBUG
    // The capture is emptied first so that the last line read below comes from this call.
    log::clearCapture();
    top.setParent(&below);
    EXPECT_EQ(top.parent(), nullptr);
    EXPECT_EQ(below.parent(), &top);
    // An ASSERT is needed here because back() on an empty list is undefined.
    ASSERT_FALSE(log::capturedLines().empty());
    EXPECT_NE(log::capturedLines().back().text.find("an object cannot become a child of its own descendant"),
              std::string::npos);
#else
    EXPECT_DEATH(top.setParent(&below), "an object cannot become a child of its own descendant");
#endif
}

}  // namespace
}  // namespace sprout
