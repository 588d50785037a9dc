// The fall of a released object to the nearest floor below it, and the reset that sends an object back
// to where it started.
#include <gtest/gtest.h>

#include "game/characters/cloth_attacher_objects.h"
#include "placing_fixture.h"

namespace sprout::test {
namespace {

// ---- The fall.

// The minimum order of the scene is 3, so a landing's world sorting shows.
const char* const kFloors = R"(
    {"name": "Scene", "components": [{"type": "MainScript", "minimumSortingOrderForScene": 3}]},
    {"name": "Room", "children": [
        {"name": "Floor", "tag": "Ground", "position": [0, -4, 0],
         "components": [{"type": "BoxCollider2D", "size": [30, 0.5]}]},
        {"name": "Step", "tag": "Ground", "position": [-3, -1, 0],
         "components": [{"type": "BoxCollider2D", "size": [2, 0.5]}]},
        {"name": "Ledge", "tag": "Ground", "position": [3, -6, 0],
         "components": [{"type": "BoxCollider2D", "size": [2, 0.5], "offset": [0, 5]}]}]},
    {"name": "Ball", "position": [0, 2, 0],
     "components": [{"type": "SpriteRenderer", "sprite": "items/ball", "sortingOrder": 30},
                    {"type": "BoxCollider2D", "size": [0.5, 0.5]}, {"type": "Interactable"}]})";

struct FallCase {
    const char* name;
    float x;
    // The height of the floor object's position, not of its collider's top edge: the floor's box
    // reaches up to -3.75, and the ball still comes to rest at -4.
    float landingY;
};

class FallTest : public PlacingFixture, public ::testing::WithParamInterface<FallCase> {};

TEST_P(FallTest, FallsToTheFloorWhosePositionIsNearest) {
    const FallCase& c = GetParam();
    loadObjects(kFloors);
    find("Ball")->transform().setWorldPosition({c.x, 2.0F, 0});
    // Set by hand, as if a release were in progress, so that the checks can tell the landing
    // clears it.
    game::ItemMover::stop = true;

    // False is used here for an object known to be in the air. The tests further down pass true,
    // for an object that may already be on a floor.
    draggable("Ball").DetectNearestGround(false);

    // The fall takes half a second, so after 0.25 the ball has to be somewhere between its start
    // and the floor, with its order of 30 and the stop flag untouched. Both change only at the
    // landing.
    stepSeconds(0.25F);
    const float halfway = worldPositionOf("Ball").y;
    EXPECT_LT(halfway, 2.0F);
    EXPECT_GT(halfway, c.landingY);
    EXPECT_TRUE(game::ItemMover::stop) << "held until it lands";
    EXPECT_EQ(ordersOf("Ball"), std::vector<int>{30});
    stepSeconds(0.25F);
    expectNear(worldPositionOf("Ball"), {c.x, c.landingY, 0.0F});
    EXPECT_FALSE(game::ItemMover::stop);
    // The scene's minimum order is 3, and that replaces the 30 the ball was loaded with.
    EXPECT_EQ(ordersOf("Ball"), std::vector<int>{3}) << "world-sorted once it has landed";
}

// Over the step the step is nearer; over the ledge its collider is hit first, but the ledge object
// itself lies further away than the floor.
INSTANTIATE_TEST_SUITE_P(Floors, FallTest,
                         ::testing::Values(FallCase{"OntoTheFloor", 0.0F, -4.0F},
                                           FallCase{"OntoTheNearerStep", -3.0F, -1.0F},
                                           FallCase{"PastALedgeWhoseObjectIsFarther", 3.0F, -4.0F}),
                         [](const auto& info) { return std::string(info.param.name); });

// A release over two floors of two rooms, one above the other: the ball joins the room of the farthest
// floor the ray meets, and falls onto the nearer one.
TEST_F(PlacingFixture, OverSeveralFloorsTheFarthestGivesTheParentAndTheNearestTheLanding) {
    loadObjects(R"(
        {"name": "Downstairs", "children": [
            {"name": "Floor", "tag": "Ground", "position": [0, -4, 0],
             "components": [{"type": "BoxCollider2D", "size": [30, 0.5]}]}]},
        {"name": "Upstairs", "children": [
            {"name": "Landing", "tag": "Ground", "position": [-3, -1, 0],
             "components": [{"type": "BoxCollider2D", "size": [2, 0.5]}]}]},
        {"name": "Ball", "position": [0, 2, 0],
         "components": [{"type": "SpriteRenderer", "sprite": "items/ball", "sortingOrder": 30},
                        {"type": "BoxCollider2D", "size": [0.5, 0.5]}, {"type": "Interactable"}]})");
    GameObject& ball = *find("Ball");
    // A ray down from (-3, 2) meets the landing at y -1 and then the floor at y -4, which is 30
    // wide and so reaches below it.
    releaseAt(ball, {-3.0F, 2.0F});
    // Checked before any time passes: the parent is chosen at the release, ahead of the fall. It
    // comes from the floor at -4, while the ball comes to rest at -1.
    EXPECT_EQ(parentOf(ball), find("Downstairs"));
    stepSeconds(0.5F);
    expectNear(worldPositionOf(ball), {-3.0F, -1.0F, 0.0F});
}

TEST_F(PlacingFixture, AFloorAHundredUnitsAwayIsTooFar) {
    loadObjects(kFloors);
    // The ball is at y 2, so the floor's position is exactly 100 below it, while the top of its
    // collider is at 99.75. The step and the ledge do not reach x 0 and cannot catch the ball
    // either.
    find("Room/Floor")->transform().setWorldPosition({0, -98.0F, 0});
    draggable("Ball").DetectNearestGround(false);
    stepSeconds(0.5F);
    expectNear(worldPositionOf("Ball"), {0.0F, 2.0F, 0.0F});
}

TEST_F(PlacingFixture, WithNoFloorBelowTheObjectStaysWhereItWasLetGo) {
    loadObjects(kFloors);
    // Takes away the floor, the step and the ledge together, since all three are children of the
    // room.
    find("Room")->setActive(false);
    game::ItemMover::stop = true;
    draggable("Ball").DetectNearestGround(false);
    stepSeconds(0.5F);
    expectNear(worldPositionOf("Ball"), {0.0F, 2.0F, 0.0F});
    EXPECT_TRUE(game::ItemMover::stop) << "left to the item mover's release";
}

TEST_F(PlacingFixture, AnObjectAlreadyOnAFloorSettlesAtOnce) {
    loadObjects(kFloors);
    // Put at the floor's own position, where a fall would have ended. Order and stop flag must
    // then be settled within the call, with no step in between.
    find("Ball")->transform().setWorldPosition({0, -4.0F, 0});
    game::ItemMover::stop = true;
    draggable("Ball").DetectNearestGround(true);
    EXPECT_EQ(ordersOf("Ball"), std::vector<int>{3});
    EXPECT_FALSE(game::ItemMover::stop);
    // Time passes only to show that no fall was started as well.
    stepSeconds(0.5F);
    expectNear(worldPositionOf("Ball"), {0.0F, -4.0F, 0.0F});
}

TEST_F(PlacingFixture, AnObjectNotOnAFloorAfterAllFalls) {
    loadObjects(kFloors);
    draggable("Ball").DetectNearestGround(true);
    // Being in the air, the ball keeps its order of 30 after the call and starts to fall, where
    // the ball of the test above was sorted at once.
    EXPECT_EQ(ordersOf("Ball"), std::vector<int>{30});
    stepSeconds(0.5F);
    expectNear(worldPositionOf("Ball"), {0.0F, -4.0F, 0.0F});
}

// ---- The reset.

// A room whose table has three points; the cup starts on P0, the plate starts free in the room, turned
// and scaled, and cannot be dragged at first.
const char* const kStarts = R"(
    {"name": "Room", "children": [
        {"name": "Floor", "tag": "Ground", "position": [0, -4, 0],
         "components": [{"type": "BoxCollider2D", "size": [30, 0.5]}]},
        {"name": "Table", "position": [0, 0, 0],
         "components": [
            {"type": "BoxCollider2D", "size": [4, 0.4]},
            {"type": "PlacingObjectData", "isManualMode": true, "sortingOrderOfPlacingObject": 20,
             "arrayOfPoints": ["Room/Table/P0", "Room/Table/P1", "Room/Table/P2"]}],
         "children": [
            {"name": "P0", "position": [-1, 0.2, 0], "children": [
                {"name": "Cup",
                 "components": [{"type": "SpriteRenderer", "sprite": "items/cup", "sortingOrder": 20},
                                {"type": "BoxCollider2D", "size": [0.5, 0.5]},
                                {"type": "Interactable", "ChildOfPAO": true,
                                 "arrayOfAreasToCollideWith": ["Room/Table"]}]}]},
            {"name": "P1", "position": [0, 0.2, 0]},
            {"name": "P2", "position": [1, 0.2, 0]}]},
        {"name": "Plate", "position": [2, 1, 0], "rotation": 30, "scale": 0.8,
         "components": [{"type": "SpriteRenderer", "sprite": "items/plate", "sortingOrder": 7},
                        {"type": "BoxCollider2D", "size": [0.5, 0.5]},
                        {"type": "Interactable", "isAllowToDrag": false, "setMySpriteOnReset": true}]}]})";

class ResetTest : public PlacingFixture {
  protected:
    void SetUp() override { loadObjects(kStarts); }

    // Takes the cup off its point and away, as a pick-up and a carry do.
    void carryCupAway() {
        // The pointer is kept because the path through P0 no longer finds the cup once it is
        // carried off. The hold at (6, 3) is far outside the table, whose box ends at x 2.
        cup_ = find("Room/Table/P0/Cup");
        holdAt(*cup_, {6.0F, 3.0F});
    }
    // Null until carryCupAway has run, so a test has to call that before it uses the cup.
    GameObject* cup_ = nullptr;
};

TEST_F(ResetTest, PutsEverythingBackAsItWasAtStart) {
    GameObject& plate = *find("Room/Plate");
    game::Interactable& draggablePlate = draggable("Room/Plate");
    // From here on the test changes each thing it checks after the reset: parent, position, scale,
    // rotation, picture, order, layer, collider and both flags. A value that the reset restores
    // should be given a wrong value here first, or its check proves nothing.
    plate.transform().detach();
    plate.transform().setWorldPosition({-5, 3, 0});
    plate.transform().setLocalScale({0.4F, 0.4F, 0.4F});
    plate.transform().setLocalEulerAngles({0, 0, 90});
    // The picture comes back because the plate is loaded with setMySpriteOnReset.
    plate.getComponent<SpriteRenderer>()->sprite = SpriteName{"items/cup"};
    plate.getComponent<SpriteRenderer>()->sortingOrder = 33;
    plate.getComponent<SpriteRenderer>()->sortingLayerName = "Drag_Layer";
    plate.getComponent<Collider2D>()->setEnabled(false);
    draggablePlate.isAllowToDrag = true;
    draggablePlate.ChildOfPAO = true;
    game::ItemMover::stop = true;

    draggablePlate.ResetMe();

    EXPECT_EQ(parentOf(plate), find("Room"));
    expectNear(plate.transform().localPosition(), {2, 1, 0});
    expectNear(plate.transform().localScale(), {0.8F, 0.8F, 0.8F});
    // The room is not turned, so the plate's world angle equals the 30 degrees it was loaded with.
    EXPECT_NEAR(plate.transform().worldEulerAngles().z, 30.0F, 1e-3F);
    // The plate starts as not draggable, so false here means that the starting value came back and
    // that the reset does not simply allow dragging.
    EXPECT_FALSE(draggablePlate.isAllowToDrag);
    EXPECT_FALSE(draggablePlate.ChildOfPAO);
    EXPECT_EQ(plate.getComponent<SpriteRenderer>()->sprite.name, "items/plate");
    EXPECT_EQ(ordersOf("Room/Plate"), std::vector<int>{7});
    EXPECT_EQ(layersOf("Room/Plate"), std::vector<std::string>{"Default"});
    EXPECT_TRUE(plate.getComponent<Collider2D>()->enabled());
    EXPECT_FALSE(game::ItemMover::stop);
}

TEST_F(ResetTest, AnObjectMeantToGoIsDestroyed) {
    draggable("Room/Plate").deleteOnReset = true;
    game::ItemMover::stop = true;
    draggable("Room/Plate").ResetMe();
    // The stop flag is cleared within the call itself; the object is looked up only after a step,
    // by which time it has to be gone.
    EXPECT_FALSE(game::ItemMover::stop);
    step();
    EXPECT_EQ(world().findObject("Room/Plate"), nullptr);
}

TEST_F(ResetTest, AnObjectBackOnItsFreeStartingPointSitsThere) {
    carryCupAway();
    draggable(*cup_).ResetMe();
    // No time passes between the reset and these checks: on its own free point the cup is put in
    // place directly, without a slide.
    EXPECT_EQ(cup_->transform().parent(), &find("Room/Table/P0")->transform());
    expectNear(cup_->transform().worldPosition(), {-1.0F, 0.2F, 0.0F});
    // Finding the cup by its first path again also shows that it hangs under P0 once more.
    EXPECT_TRUE(draggable("Room/Table/P0/Cup").ChildOfPAO);
    EXPECT_EQ(ordersOf("Room/Table/P0/Cup"), std::vector<int>{20});
}

TEST_F(ResetTest, AnObjectWhoseStartingPointIsTakenDropsToTheNearestFreePoint) {
    carryCupAway();
    takePoint("Room/Table/P0");
    draggable(*cup_).ResetMe();
    // The cup's start is at x -1, so P1 at x 0 is one unit away and P2 at x 1 is two. The parent
    // is set at once, and the position follows within a quarter of a second.
    EXPECT_EQ(cup_->transform().parent(), &find("Room/Table/P1")->transform());
    stepSeconds(0.25F);
    expectNear(cup_->transform().worldPosition(), {0.0F, 0.2F, 0.0F});
}

TEST_F(ResetTest, AnObjectWhoseStartingAreaIsFullDropsToTheFloor) {
    carryCupAway();
    // Leaving one of the three points free would send the cup there, and the fall to the floor
    // would not be reached.
    for (const char* point : {"Room/Table/P0", "Room/Table/P1", "Room/Table/P2"}) takePoint(point);
    draggable(*cup_).ResetMe();
    EXPECT_EQ(cup_->transform().parent(), &find("Room")->transform());
    stepSeconds(0.5F);
    // It falls from its starting place and not from where it was held: x is the -1 of P0, not the
    // 6 of the carry. The table is not tagged as ground, so it does not stop the cup.
    expectNear(cup_->transform().worldPosition(), {-1.0F, -4.0F, 0.0F});
}

TEST_F(ResetTest, AnObjectWithNowhereToGoStaysFreeAtItsStart) {
    carryCupAway();
    for (const char* point : {"Room/Table/P0", "Room/Table/P1", "Room/Table/P2"}) takePoint(point);
    // With the points taken and the only floor switched off, both other ways out of the reset are
    // closed.
    find("Room/Floor")->setActive(false);
    game::ItemMover::stop = true;

    draggable(*cup_).ResetMe();

    // The cup ends without a parent, at the world place where it started. It was loaded with
    // ChildOfPAO set, so this is a case where the reset must not bring back the starting value: no
    // point holds the cup.
    EXPECT_EQ(cup_->transform().parent(), nullptr);
    expectNear(cup_->transform().worldPosition(), {-1.0F, 0.2F, 0.0F});
    EXPECT_FALSE(draggable(*cup_).ChildOfPAO);
    EXPECT_TRUE(draggable(*cup_).isAllowToDrag);
    EXPECT_EQ(layersOf(*cup_), std::vector<std::string>{"Default"});
    // Unlike a fall that finds no floor, which leaves the flag set, a reset clears it even when
    // the object has nowhere to go.
    EXPECT_FALSE(game::ItemMover::stop);
    EXPECT_EQ(find("Room/Table/P0")->transform().childCount(), 1U) << "the point keeps only what took it";
}

TEST_F(ResetTest, ResetsTheDraggableObjectsNestedInIt) {
    GameObject& plate = *find("Room/Plate");
    GameObject& crumb = world().createObject("Crumb", &plate.transform());
    crumb.transform().setLocalPosition({0.1F, 0.1F, 0});
    crumb.addComponent<SpriteRenderer>().sprite = SpriteName{"items/ball"};
    crumb.addComponent<game::Interactable>();
    // The step lets the crumb start while it is at (0.1, 0.1) with scale 1, and those are the
    // values the reset returns it to. Moving it before this step would change what counts as its
    // start.
    step();
    crumb.transform().setLocalPosition({3, 3, 0});
    crumb.transform().setLocalScale({2, 2, 2});

    // Only the plate is reset by name; the crumb is reached because it is a draggable object below
    // it.
    draggable("Room/Plate").ResetMe();

    expectNear(crumb.transform().localPosition(), {0.1F, 0.1F, 0});
    expectNear(crumb.transform().localScale(), {1, 1, 1});
    EXPECT_EQ(crumb.transform().parent(), &plate.transform());
}

TEST_F(ResetTest, ResetsTwoLevelsOfNestedObjectsEachUnderItsOwnParent) {
    GameObject& plate = *find("Room/Plate");
    GameObject& crumb = world().createObject("Crumb", &plate.transform());
    crumb.transform().setLocalPosition({0.1F, 0.1F, 0});
    crumb.addComponent<SpriteRenderer>().sprite = SpriteName{"items/ball"};
    crumb.addComponent<game::Interactable>();
    GameObject& seed = world().createObject("Seed", &crumb.transform());
    seed.transform().setLocalPosition({0.2F, -0.1F, 0});
    seed.addComponent<SpriteRenderer>().sprite = SpriteName{"items/ball"};
    seed.addComponent<game::Interactable>();
    step();
    // The seed was carried off and dropped elsewhere in the room; the crumb was moved on the plate.
    seed.transform().setParent(&find("Room")->transform());
    seed.transform().setWorldPosition({-6, 2, 0});
    seed.transform().setLocalScale({3, 3, 3});
    // The crumb is moved but stays on the plate, so the first reset has to bring it back even
    // though its own child is gone.
    crumb.transform().setLocalPosition({2, 2, 0});

    draggable(plate).ResetMe();

    EXPECT_EQ(crumb.transform().parent(), &plate.transform());
    expectNear(crumb.transform().localPosition(), {0.1F, 0.1F, 0});
    EXPECT_EQ(seed.transform().parent(), &find("Room")->transform())
        << "the seed had left the crumb: it is no longer nested, so the reset leaves it";
    // Together with the parent this shows that the seed was left alone: a reset would have given
    // it its starting scale of 1.
    expectNear(seed.transform().localScale(), {3, 3, 3});

    // Back under the crumb, the seed is within reach of the plate's reset again. Its position and
    // scale are set wrong after the change of parent, so they are the local values the reset has
    // to correct.
    seed.transform().setParent(&crumb.transform());
    seed.transform().setLocalPosition({1, 1, 0});
    seed.transform().setLocalScale({3, 3, 3});
    draggable(plate).ResetMe();
    EXPECT_EQ(seed.transform().parent(), &crumb.transform());
    // The seed's start is kept relative to the crumb, so it returns to (0.2, -0.1) on the crumb
    // after the crumb itself has gone back to its own place on the plate.
    expectNear(seed.transform().localPosition(), {0.2F, -0.1F, 0});
    expectNear(seed.transform().localScale(), {1, 1, 1});
}

TEST_F(PlacingFixture, AnObjectStartingOnTheGroundIsWorldSortedAfterAReset) {
    loadObjects(R"(
        {"name": "Scene", "components": [{"type": "MainScript", "minimumSortingOrderForScene": 4}]},
        {"name": "Ball", "components": [{"type": "SpriteRenderer", "sprite": "items/ball", "sortingOrder": 40},
                                        {"type": "BoxCollider2D", "size": [1, 1]},
                                        {"type": "Interactable", "isAlreadyOnGround": true}]})");
    // Neither this 60 nor the 40 it was loaded with may remain. For an object that starts on the
    // ground the reset sorts by the world again, which here gives the scene's minimum of 4.
    sprite("Ball").sortingOrder = 60;
    draggable("Ball").ResetMe();
    EXPECT_EQ(ordersOf("Ball"), std::vector<int>{4});
}

TEST_F(PlacingFixture, AGarmentGetsABoxFittingThePictureItShowsAfterAReset) {
    loadObjects(R"({"name": "Dress", "position": [0, 0, 0],
                    "components": [{"type": "SpriteRenderer", "sprite": "items/cup"},
                                   {"type": "BoxCollider2D", "size": [9, 9]}]})");
    GameObject& dress = *find("Dress");
    // The garment component is added in code, and the step lets it start with the cup's picture
    // and the loaded 9 by 9 box still in place.
    dress.addComponent<game::ClothAttacherObjects>();
    step();
    dress.getComponent<SpriteRenderer>()->sprite = SpriteName{"items/plate"};

    draggable(dress).ResetMe();

    const std::vector<BoxCollider2D*> boxes = dress.getComponents<BoxCollider2D>();
    // Exactly one box may be left: the fitted one takes the place of the loaded one and is not
    // added beside it.
    ASSERT_EQ(boxes.size(), 1U);
    // Read after the reset, so the box is compared with the picture shown at that moment.
    const Rect picture = dress.getComponent<SpriteRenderer>()->localRect();
    EXPECT_NEAR(boxes.front()->size.x, picture.size.x, 1e-4F);
    EXPECT_NEAR(boxes.front()->size.y, picture.size.y, 1e-4F);
    PhysicsWorld& physics = *world().findService<PhysicsWorld>();
    // The old box reached 4.5 units to each side of the origin, so it covered (4, 4). The query
    // comes without a step in between, which means the box has to leave the physics world during
    // the reset itself.
    EXPECT_TRUE(physics.overlapPointAll({4.0F, 4.0F}).empty()) << "the old box is gone for queries at once";
}

}  // namespace
}  // namespace sprout::test
