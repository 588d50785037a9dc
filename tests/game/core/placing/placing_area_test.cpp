// Placing areas: the order placed objects are drawn at, points read from the children, and the pose an
// area keeps on the animator it drives.
#include <gtest/gtest.h>

#include "game/characters/character_manager.h"
#include "placing_fixture.h"

namespace sprout::test {
namespace {

// A shelf whose placed objects are drawn just in front of its own sprite (order 7), and a ball.
const char* const kShelf = R"(
    {"name": "Shelf", "position": [0, 0, 0],
     "components": [
        {"type": "SpriteRenderer", "sprite": "playground/shelf_low", "sortingOrder": 7},
        {"type": "BoxCollider2D", "size": [4, 0.4]},
        {"type": "PlacingObjectData", "objectForReference_SP": "Shelf", "sortingOrderOfPlacingObject": 50,
         "arrayOfPoints": ["Shelf/Left", "Shelf/Right"]}],
     "children": [{"name": "Left", "position": [-1, 0.2, 0]}, {"name": "Right", "position": [1, 0.2, 0]}]},
    {"name": "Ball", "position": [5, 3, 0],
     "components": [{"type": "SpriteRenderer", "sprite": "items/ball", "sortingOrder": 2},
                    {"type": "BoxCollider2D", "size": [0.5, 0.5]},
                    {"type": "Interactable", "arrayOfAreasToCollideWith": ["Shelf"]}]})";

// The scene data asks for order 50, but the reference sprite stands at 7. Without manual mode the
// area overwrites its own value when it is enabled: 7 + 1 = 8.
TEST_F(PlacingFixture, AnAreaDrawsPlacedObjectsJustInFrontOfItsReference) {
    loadObjects(kShelf);
    EXPECT_EQ(area("Shelf").sortingOrderOfPlacingObject, 8) << "taken when the area is enabled";

    // The drop point is exactly where Left lies, so the ball goes there and its own order 2 gives
    // way to 8.
    releaseAt(*find("Ball"), {-1.0F, 0.2F});
    EXPECT_EQ(ordersOf("Shelf/Left/Ball"), std::vector<int>{8});

    // The reference is followed at every placement.
    sprite("Shelf").sortingOrder = 12;
    // Detaching frees Left and makes the ball a root again. The next line looks it up as plain
    // "Ball", a path it does not have while it sits under the shelf. The new order must then be 12
    // + 1 = 13, which shows that the 8 from enabling is not reused.
    find("Shelf/Left/Ball")->transform().detach();
    releaseAt(*find("Ball"), {1.0F, 0.2F});
    EXPECT_EQ(ordersOf("Shelf/Right/Ball"), std::vector<int>{13});
}

// Same shelf and same reference at order 7, but the flag keeps the 50 from the scene data both on
// the placed ball and in what the area reports, where automatic mode would give 8.
TEST_F(PlacingFixture, AnAreaInManualModeKeepsTheDesignersOrder) {
    std::string scene = kShelf;
    const std::string anchor = R"("sortingOrderOfPlacingObject": 50,)";
    // The anchor has to match the text in kShelf to the letter, comma included. If someone
    // reformats that scene, find returns npos and replace throws std::out_of_range.
    scene.replace(scene.find(anchor), anchor.size(), anchor + R"( "isManualMode": true,)");
    loadObjects(scene);
    releaseAt(*find("Ball"), {-1.0F, 0.2F});
    EXPECT_EQ(ordersOf("Shelf/Left/Ball"), std::vector<int>{50});
    EXPECT_EQ(area("Shelf").getSortingOrderToPlace(), 50);
}

// No arrayOfPoints is given here, so the two points can come only from the children, in sibling
// order.
TEST_F(PlacingFixture, AnAreaThatFindsItsOwnPointsRereadsThemWhenEnabledAgain) {
    loadObjects(R"({"name": "Rack", "components": [{"type": "BoxCollider2D", "size": [2, 1]},
                                                    {"type": "PlacingObjectData", "isAutoGet": true}],
                    "children": [{"name": "A"}, {"name": "B"}]})");
    game::PlacingObjectData& rack = area("Rack");
    ASSERT_EQ(rack.arrayOfPoints.size(), 2U);
    EXPECT_EQ(rack.arrayOfPoints[0].get(), find("Rack/A"));
    EXPECT_EQ(rack.arrayOfPoints[1].get(), find("Rack/B"));

    // C is created last but moved to the front. The expected result C, A, B therefore shows that
    // the list follows sibling order, not the order of creation, and that old entries are replaced
    // instead of being kept beside the new ones.
    GameObject& c = world().createObject("C", &find("Rack")->transform());
    c.transform().setAsFirstSibling();
    // The area has to go off and on again, because the points are read on enabling.
    rack.setEnabled(false);
    rack.setEnabled(true);
    ASSERT_EQ(rack.arrayOfPoints.size(), 3U);
    EXPECT_EQ(rack.arrayOfPoints[0].get(), &c);
    EXPECT_EQ(rack.arrayOfPoints[2].get(), find("Rack/B"));
}

// The scene sets neither a trigger flag nor an audio source, so both must come from the area's own
// start-up. The source takes its loop flag and volume from the area and stays silent until
// something is placed.
TEST_F(PlacingFixture, AnAreaStartsAsATriggerWithItsOwnLoopingSource) {
    loadObjects(R"({"name": "Stove", "components": [{"type": "BoxCollider2D", "size": [2, 1]},
                    {"type": "PlacingObjectData", "isLoopType": true, "ClipVolume": 0.7}]})");
    const game::PlacingObjectData& stove = area("Stove");
    const Collider2D* collider = find("Stove")->getComponent<Collider2D>();
    EXPECT_EQ(stove.myCollider2D.get(), collider);
    EXPECT_TRUE(collider->isTrigger);
    EXPECT_TRUE(stove.ForOnceTimeCalling);
    const AudioSource* source = stove.myAudioSource.get();
    // An ASSERT, because the checks below dereference the source.
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->loop);
    EXPECT_FALSE(source->playOnAwake);
    EXPECT_FLOAT_EQ(source->volume, 0.7F);
    EXPECT_FALSE(source->isPlaying());
}

// ---- An area that drives its parent's animator: a hand.

// A girl whose hand holds things on two points; the hand is switched on once the girl's animator is set
// up, so that its first enabling already sees the animator.
const char* const kGirl = R"(
    {"name": "Girl", "position": [0, 0, 0],
     "components": [{"type": "SpriteRenderer", "sprite": "items/teddy_bear", "sortingOrder": 3},
                    {"type": "Interactable"}],
     "children": [
        {"name": "Hand", "active": false, "position": [1, 0, 0],
         "components": [{"type": "BoxCollider2D", "size": [1, 1]},
                        {"type": "PlacingObjectData", "UseAnimattorOfParent": true, "clipToPlay": "Hold",
                         "arrayOfPoints": ["Girl/Hand/Point0", "Girl/Hand/Point1"]}],
         "children": [{"name": "Point0", "position": [-0.2, 0, 0]}, {"name": "Point1", "position": [0.2, 0, 0]}]}]},
    {"name": "Apple", "position": [5, 3, 0],
     "components": [{"type": "SpriteRenderer", "sprite": "fruit/apple", "sortingOrder": 2},
                    {"type": "BoxCollider2D", "size": [0.3, 0.3]},
                    {"type": "Interactable", "arrayOfAreasToCollideWith": ["Girl/Hand"]}]})";

// The scene is loaded with the hand switched off, so a test can still change the area, or put
// something on a point, before its first enabling.
class HandTest : public PlacingFixture {
  protected:
    void SetUp() override { loadObjects(kGirl); }
    // The hand, switched off or on.
    GameObject& hand() { return find("Girl")->transform().find("Hand")->gameObject(); }
    // Goes through the hand's transform and hands out a plain reference, so the area can be set up
    // while the hand is still off.
    game::PlacingObjectData& handArea() { return *hand().getComponent<game::PlacingObjectData>(); }
    // Sets the girl's animator up and switches the hand on.
    Animator& openHand() {
        // "Idle" is listed first, which makes it both the starting state and the pose the area
        // goes back to. MyParent must be set before the hand is switched on, or the first enabling
        // would find no animator.
        Animator& animator = addAnimator("Girl", {"Idle", "Hold"});
        handArea().MyParent = &animator;
        hand().setActive(true);
        // One frame for the area's start step, which also leaves ForOnceTimeCalling true.
        step();
        return animator;
    }
};

// The hand lies at x = 1, so Point0 is at world x 1 - 0.2 = 0.8 and Point1 at 1 + 0.2 = 1.2. An
// apple on Point1 starts the pose but cannot keep it, since the area watches its first point only.
TEST_F(HandTest, HoldsThePoseWhileSomethingIsOnPointZeroOnly) {
    Animator& girl = openHand();
    log::clearCapture();
    GameObject& apple = *find("Apple");

    releaseAt(apple, {1.2F, 0.0F});  // nearest to point 1; point 0 stays empty

    EXPECT_EQ(parentOf(apple), find("Girl/Hand/Point1"));
    // All of this happens inside the release, before any frame runs: the pose starts, the way back
    // is armed by setting ForOnceTimeCalling to false, and the girl may not change her animation.
    EXPECT_TRUE(log::captured("Playing my Clip"));
    EXPECT_EQ(girl.currentStateName(), "Hold");
    EXPECT_FALSE(area("Girl/Hand").ForOnceTimeCalling);
    EXPECT_FALSE(draggable("Girl").isAllowToChangeAnimation);

    // The first frame after the placement finds point 0 empty, so the area returns to "Idle" and
    // undoes both flags.
    step();
    EXPECT_TRUE(log::captured("Calling From Placing Area"));
    EXPECT_EQ(girl.currentStateName(), "Idle");
    EXPECT_TRUE(area("Girl/Hand").ForOnceTimeCalling);
    EXPECT_TRUE(draggable("Girl").isAllowToChangeAnimation);
    // With ForOnceTimeCalling true again, a further frame must not repeat the way back, so the
    // count stays at one.
    step();
    EXPECT_EQ(log::capturedCount("Calling From Placing Area"), 1U);
}

// Here the apple lands on Point0, at world x 0.8, and the pose lasts as long as it stays there.
TEST_F(HandTest, GoesBackToTheFirstClipOnceTheHandIsEmpty) {
    Animator& girl = openHand();
    GameObject& apple = *find("Apple");
    releaseAt(apple, {0.8F, 0.0F});
    EXPECT_EQ(parentOf(apple), find("Girl/Hand/Point0"));
    step(3);
    EXPECT_EQ(girl.currentStateName(), "Hold");
    EXPECT_FALSE(log::captured("Calling From Placing Area"));

    // holdAt only detaches and moves the apple, without releasing it, so the hand is emptied just
    // as when a finger lifts the apple away.
    holdAt(apple, {5, 3});
    step();
    EXPECT_EQ(girl.currentStateName(), "Idle");
    EXPECT_EQ(log::capturedCount("Calling From Placing Area"), 1U);
}

// The apple is put on Point0 before the hand is ever switched on, so the pose comes from the
// enabling and not from a placement.
TEST_F(HandTest, SomethingInTheHandAtStartShowsThePoseWithoutTheWayBack) {
    GameObject& apple = *find("Apple");
    apple.transform().setParent(hand().transform().find("Point0"), false);
    log::clearCapture();
    Animator& girl = openHand();

    EXPECT_TRUE(log::captured("here"));
    EXPECT_EQ(girl.currentStateName(), "Hold");
    EXPECT_FALSE(draggable("Girl").isAllowToChangeAnimation);
    EXPECT_TRUE(area("Girl/Hand").ForOnceTimeCalling) << "the start step sets it again";

    // Emptying the hand changes nothing now: the way back runs only while ForOnceTimeCalling is
    // false, and the start step has set it to true.
    apple.transform().detach();
    step(2);
    EXPECT_EQ(girl.currentStateName(), "Hold");
    EXPECT_FALSE(log::captured("Calling From Placing Area"));
}

TEST_F(HandTest, AHandWithoutPointsOrParentAsksNothing) {
    // This local name hides the fixture's area() helper for the rest of the test.
    game::PlacingObjectData& area = handArea();
    area.arrayOfPoints.clear();
    hand().setActive(true);
    step(2);
    // False is what a placement leaves behind, so the frame below would take the way back if there
    // were a point to look at. With an empty list the area must not read point 0 at all.
    area.ForOnceTimeCalling = false;
    step();
    EXPECT_FALSE(log::captured("here"));
    EXPECT_FALSE(log::captured("Calling From Placing Area"));

    // One empty point is enough to let the way back run, although MyParent was never set.
    area.arrayOfPoints = {find("Girl/Hand/Point0")};
    step();
    EXPECT_TRUE(log::captured("Calling From Placing Area"))
        << "without an animator, only the pose is skipped";
    EXPECT_TRUE(area.ForOnceTimeCalling);
}

// "Wave" is the first state, so it is the pose an emptied hand returns to, and the character must
// be given the same name in MyClipOnDisable.
TEST_F(PlacingFixture, AnEmptiedHandTellsItsCharacterThePoseItReturnsTo) {
    loadObjects(R"({"name": "Boy", "tag": "Character",
                    "components": [{"type": "SpriteRenderer", "sprite": "items/teddy_bear"}],
                    "children": [{"name": "Hand", "active": false,
                                  "components": [{"type": "BoxCollider2D", "size": [1, 1]},
                                                 {"type": "PlacingObjectData", "UseAnimattorOfParent": true,
                                                  "clipToPlay": "Hold", "arrayOfPoints": ["Boy/Hand/Point0"]}],
                                  "children": [{"name": "Point0"}]}]})");
    // The character component and the animator are both in place before the hand is switched on,
    // in the same order as in openHand.
    auto& boy = find("Boy")->addComponent<game::CharacterManager>();
    Animator& animator = addAnimator("Boy", {"Wave", "Hold"});
    GameObject& hand = find("Boy")->transform().find("Hand")->gameObject();
    hand.getComponent<game::PlacingObjectData>()->MyParent = &animator;
    hand.setActive(true);
    step();
    hand.getComponent<game::PlacingObjectData>()->ForOnceTimeCalling = false;  // as a placement leaves it
    // Leaves the starting state by hand, otherwise finding "Wave" at the end would prove nothing.
    animator.play("Hold");
    step();
    EXPECT_EQ(animator.currentStateName(), "Wave");
    EXPECT_EQ(boy.MyClipOnDisable, "Wave");
}

}  // namespace
}  // namespace sprout::test
