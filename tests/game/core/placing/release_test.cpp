// Letting a draggable object go: onto the nearest free point of an allowed area, onto an area without
// points, onto the floor under it, down to an area or a floor below, or back to where it started.
#include <gtest/gtest.h>

#include <ostream>

#include "placing_fixture.h"

namespace sprout::test {
namespace {

// A room with a floor, a table with three points and a cup standing on the floor.
const char* const kRoom = R"(
    {"name": "Room", "children": [
        {"name": "Floor", "tag": "Ground", "position": [0, -4, 0],
         "components": [{"type": "BoxCollider2D", "size": [30, 0.5]}]},
        {"name": "Table", "position": [0, 0, 0],
         "components": [
            {"type": "SpriteRenderer", "sprite": "playground/table", "sortingOrder": 10},
            {"type": "BoxCollider2D", "size": [4, 0.4]},
            {"type": "PlacingObjectData", "isManualMode": true, "sortingOrderOfPlacingObject": 20,
             "arrayOfPoints": ["Room/Table/P0", "Room/Table/P1", "Room/Table/P2"]}],
         "children": [
            {"name": "P0", "position": [-1, 0.2, 0]},
            {"name": "P1", "position": [0, 0.2, 0]},
            {"name": "P2", "position": [1, 0.2, 0]}]},
        {"name": "Shelf", "position": [5, 0, 0],
         "components": [
            {"type": "BoxCollider2D", "size": [2, 0.4]},
            {"type": "PlacingObjectData", "isManualMode": true, "sortingOrderOfPlacingObject": 30}]},
        {"name": "Cup", "position": [6, -3.5, 0], "scale": 0.8,
         "components": [
            {"type": "SpriteRenderer", "sprite": "items/cup", "sortingOrder": 5},
            {"type": "BoxCollider2D", "size": [0.5, 0.5]},
            {"type": "Interactable", "arrayOfAreasToCollideWith": ["Room/Table", "Room/Shelf"]}]}
    ]})";

// The room with more values on the table's placing area (each ending in a comma).
std::string roomWithTable(const std::string& tableValues) {
    // Works on a fresh copy of kRoom. The anchor ends in "20,", so it matches the table's sorting
    // order and not the shelf's 30. The new values land just before "arrayOfPoints", which is why
    // they must end in a comma. If kRoom loses this exact text, find gives npos and replace throws
    // std::out_of_range.
    std::string room = kRoom;
    const std::string anchor = R"("sortingOrderOfPlacingObject": 20,)";
    room.replace(room.find(anchor), anchor.size(), anchor + tableValues);
    return room;
}

// Base of the release tests. It starts kRoom and keeps hold of the cup, so a test only has to
// change the table, the floor or the cup before it lets go.
class ReleaseTest : public PlacingFixture {
  protected:
    void SetUp() override {
        loadObjects(kRoom);
        // Looked up once, while the cup is still at this path. A release gives the cup another
        // parent, after which "Room/Cup" need not find it.
        cup_ = find("Room/Cup");
        game::ItemMover::stop = true;  // as the item mover leaves it while an object is held
    }
    int placedEvents() const { return placed_events_; }
    // Call this before the release, or an event raised in between goes uncounted. The handler also
    // keeps the point it was given, so a test can check which point was reported as well as how
    // often.
    void countPlacedEvents() {
        area("Room/Table").addObjectPlacedHandler([this](ObjectRef point) {
            ++placed_events_;
            last_placed_point_ = point;
        });
    }

    GameObject& cup() { return *cup_; }

    GameObject* cup_ = nullptr;
    int placed_events_ = 0;
    ObjectRef last_placed_point_;
};

// One drop onto the table, always at height 0.2, the height of its points. The names in taken and
// expectedPoint are those of the table's children, without the "Room/Table/" path.
struct NearestPointCase {
    const char* name;
    float dropX;
    std::vector<const char*> taken;
    const char* expectedPoint;
};

class NearestPointTest : public ReleaseTest, public ::testing::WithParamInterface<NearestPointCase> {};

// Checks the release in two stages. Parent, scale, sorting order and layer are right at once,
// while the hold flag and the placed event wait for the end of the move to the point.
TEST_P(NearestPointTest, LandsOnTheNearestFreePoint) {
    const NearestPointCase& c = GetParam();
    // A point counts as taken when it has a child, so an object is put under each of these before
    // the cup is let go.
    for (const char* point : c.taken) takePoint(std::string("Room/Table/") + point);
    countPlacedEvents();

    releaseAt(cup(), {c.dropX, 0.2F});

    GameObject* point = find(std::string("Room/Table/") + c.expectedPoint);
    EXPECT_EQ(parentOf(cup()), point);
    const game::Interactable& placed = draggable(cup());
    EXPECT_TRUE(placed.ChildOfPAO);
    // The cup keeps its scale of 0.8 when it becomes a child of the point.
    expectNear(cup().transform().localScale(), {0.8F, 0.8F, 0.8F});
    EXPECT_EQ(ordersOf(cup()), std::vector<int>{20});
    EXPECT_EQ(layersOf(cup()), std::vector<std::string>{"Default"});
    EXPECT_TRUE(game::ItemMover::stop) << "held while the placing move runs";
    EXPECT_EQ(placedEvents(), 0);

    // A quarter of a second is enough for the placing move to end. Only then does the cup stand
    // exactly on the point.
    stepSeconds(0.25F);
    expectNear(worldPositionOf(cup()), point->transform().worldPosition());
    EXPECT_FALSE(game::ItemMover::stop);
    EXPECT_EQ(placedEvents(), 1);
    // The event hands over the point, while the cup itself remembers the table that owns the
    // point.
    EXPECT_EQ(last_placed_point_.get(), point);
    EXPECT_EQ(placed.lastInteractedWithObject.get(), find("Room/Table"));
}

// The points stand at x = -1, 0 and 1. A drop at 0.9 is 0.1 from P2 and 0.9 from P1, so P1 is next
// when P2 is taken. A drop at -0.5 is 0.5 from both P0 and P1, and the earlier one in
// arrayOfPoints wins. In the last case P2 is chosen from 1.9 away, as distance does not rule out a
// free point.
INSTANTIATE_TEST_SUITE_P(Points, NearestPointTest,
                         ::testing::Values(NearestPointCase{"Nearest", 0.9F, {}, "P2"},
                                           NearestPointCase{"TieGoesToTheEarlierPoint", -0.5F, {}, "P0"},
                                           NearestPointCase{"TakenPointSkipped", 0.9F, {"P2"}, "P1"},
                                           NearestPointCase{
                                               "OnlyTheFarPointFree", -0.9F, {"P0", "P1"}, "P2"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A seated character's hand in front of the table: a small area made after the table's and overlapping
// it. Whichever area the query lists first, the free place nearest the thing takes it.
struct OverlapCase {
    const char* name;
    Vec2 drop;
    const char* expectedPoint;
};

class OverlappingAreasTest : public ReleaseTest, public ::testing::WithParamInterface<OverlapCase> {};

// The hand's collider covers x from 1.2 to 2.0 and the table's reaches x = 2, so both areas are in
// play for one drop. The choice has to compare places across the areas, not settle on the first
// area found.
TEST_P(OverlappingAreasTest, TheFreePlaceNearestTheThingTakesIt) {
    GameObject& hand = world().createObject("Hand", &find("Room")->transform());
    hand.transform().setLocalPosition({1.6F, 0.3F, 0});
    hand.addComponent<BoxCollider2D>().size = {0.8F, 0.8F};
    GameObject& palm = world().createObject("Palm", &hand.transform());
    auto& area = hand.addComponent<game::PlacingObjectData>();
    area.isManualMode = true;
    area.arrayOfPoints = {ObjectRef(&palm)};
    // The cup uses only areas whose colliders are in this list, so without this line the hand
    // would be passed over.
    draggable(cup()).arrayOfAreasToCollideWith.push_back(hand.getComponent<Collider2D>());
    step();

    releaseAt(cup(), GetParam().drop);
    EXPECT_EQ(parentOf(cup()), find(GetParam().expectedPoint));
}

// With the palm at (1.6, 0.3) and P2 at (1, 0.2), the drop at (1.5, 0.25) is about 0.11 from the
// palm and 0.50 from P2. The drop at (1.25, 0.15) is about 0.38 from the palm and 0.25 from P2, so
// the table wins although the drop is within the hand's collider.
INSTANTIATE_TEST_SUITE_P(HandOverTable, OverlappingAreasTest,
                         ::testing::Values(OverlapCase{"NearThePalm", {1.5F, 0.25F}, "Room/Hand/Palm"},
                                           OverlapCase{"NearerATablePoint", {1.25F, 0.15F}, "Room/Table/P2"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReleaseTest, AnObjectAlreadyOnAPointKeepsIt) {
    // Released while still sitting on P1 (as objects put into the scene by code are), nearer to P0.
    cup().transform().setParent(&find("Room/Table/P1")->transform());
    // This is 0.1 from P0 and 0.9 from P1, so a new search for the nearest point would move the
    // cup.
    cup().transform().setWorldPosition({-0.9F, 0.2F, 0});
    // Called directly because releaseAt detaches the object first, and the parent is what this
    // test is about.
    draggable(cup()).InteractedWith();
    EXPECT_EQ(parentOf(cup()), find("Room/Table/P1"));
}

// A full area does not hold the object up or send it home. The release goes on to the floor, and
// the cup becomes a child of Room, the floor's parent.
TEST_F(ReleaseTest, AFullAreaIsPassedOverForTheFloorBelow) {
    for (const char* point : {"P0", "P1", "P2"}) takePoint(std::string("Room/Table/") + point);
    releaseAt(cup(), {0.0F, 0.2F});
    EXPECT_EQ(parentOf(cup()), find("Room"));
    stepSeconds(0.5F);
    // The cup keeps the x where it was let go and comes to rest at the floor's own y of -4, not at
    // the top of its collider, which is at -3.75.
    expectNear(worldPositionOf(cup()), {0.0F, -4.0F, 0.0F});
}

TEST_F(ReleaseTest, AnAreaTheObjectMayNotUseIsIgnored) {
    // Replaces the whole list, so the table drops out of it. The drop at (0.9, 0.2) would
    // otherwise end on P2.
    draggable(cup()).arrayOfAreasToCollideWith = {find("Room/Shelf")->getComponent<Collider2D>()};
    releaseAt(cup(), {0.9F, 0.2F});
    EXPECT_EQ(parentOf(cup()), find("Room")) << "went on to the floor below";
    EXPECT_FALSE(draggable(cup()).ChildOfPAO);
}

// Without points the cup becomes a child of the shelf itself and stays exactly where it was let
// go. There is no placing move to wait for, so the hold flag is already clear with no frame run in
// between.
TEST_F(ReleaseTest, AnAreaWithoutPointsTakesEveryObject) {
    releaseAt(cup(), {5.3F, 0.1F});
    EXPECT_EQ(parentOf(cup()), find("Room/Shelf"));
    EXPECT_TRUE(draggable(cup()).ChildOfPAO);
    EXPECT_EQ(ordersOf(cup()), std::vector<int>{30});
    EXPECT_FALSE(game::ItemMover::stop);
    EXPECT_EQ(draggable(cup()).lastInteractedWithObject.get(), find("Room/Shelf"));
    expectNear(worldPositionOf(cup()), {5.3F, 0.1F, 0.0F});

    // Never full: a second object lands there too.
    GameObject& plate = world().createObject("Plate", &find("Room")->transform());
    plate.addComponent<SpriteRenderer>().sprite = SpriteName{"items/plate"};
    plate.addComponent<BoxCollider2D>(Vec2{0.5F, 0.5F});
    auto& second = plate.addComponent<game::Interactable>();
    // The plate needs its own list, as each Interactable names the areas it may use.
    second.arrayOfAreasToCollideWith = {find("Room/Shelf")->getComponent<Collider2D>()};
    step();
    releaseAt(plate, {4.6F, 0.0F});
    EXPECT_EQ(parentOf(plate), find("Room/Shelf"));
    EXPECT_EQ(parentOf(cup()), find("Room/Shelf"));
}

// The cup is first placed on P2 like any other, then shrinks there, and only at the end of that
// goes back to its start. The first check falls halfway through the quarter second, when the scale
// must be below 0.8 but the reset has not come yet.
TEST_F(ReleaseTest, AnAreaThatSendsObjectsBackShrinksThemThenResets) {
    area("Room/Table").isTouchedObjectReset = true;
    releaseAt(cup(), {0.9F, 0.2F});
    EXPECT_EQ(parentOf(cup()), find("Room/Table/P2"));
    stepSeconds(0.125F);
    EXPECT_LT(cup().transform().localScale().x, 0.8F);
    stepSeconds(0.125F);
    EXPECT_EQ(parentOf(cup()), find("Room"));
    expectNear(worldPositionOf(cup()), {6.0F, -3.5F, 0.0F});
    expectNear(cup().transform().localScale(), {0.8F, 0.8F, 0.8F});
    EXPECT_FALSE(draggable(cup()).ChildOfPAO);
    EXPECT_TRUE(draggable(cup()).lastInteractedWithObject.isNone());
    // The point must be empty again, or it would count as taken for the next object.
    EXPECT_EQ(find("Room/Table/P2")->transform().childCount(), 0U);
}

// With SetMeAfterPlacing the cup keeps its own order of 5 and the drag layer while it moves, and
// takes the table's 20 and the Default layer when the move ends. Without it both are set at the
// release, as the nearest point test shows.
TEST_F(ReleaseTest, SortingCanWaitForThePlacingMove) {
    area("Room/Table").SetMeAfterPlacing = true;
    releaseAt(cup(), {0.9F, 0.2F});
    EXPECT_EQ(ordersOf(cup()), std::vector<int>{5});
    EXPECT_EQ(layersOf(cup()), std::vector<std::string>{"Drag_Layer"});
    stepSeconds(0.25F);
    EXPECT_EQ(ordersOf(cup()), std::vector<int>{20});
    EXPECT_EQ(layersOf(cup()), std::vector<std::string>{"Default"});
}

// A trigger animation replaces the placing move: the cup sits on the point at once, and what hangs
// on the end of that move does not happen. Anything added to the end of the move therefore will
// not run for such objects.
TEST_F(ReleaseTest, AnObjectWithATriggerAnimationSitsOnThePointAtOnce) {
    Animator& tableAnimator = addAnimator("Room/Table", {"Idle", "Splash"});
    // The table gets an Interactable of its own because the release clears
    // isAllowToChangeAnimation on it while the triggered state plays.
    auto& tableOwner = find("Room/Table")->addComponent<game::Interactable>();
    step();
    draggable(cup()).animationToTrigger = "Splash";
    // Turned on so that the sorting depends on the end of the move. The order still being 5 later
    // shows that the end never came.
    area("Room/Table").SetMeAfterPlacing = true;
    countPlacedEvents();

    releaseAt(cup(), {0.9F, 0.2F});

    expectNear(cup().transform().localPosition(), {0, 0, 0});
    EXPECT_EQ(tableAnimator.currentStateName(), "Splash");
    EXPECT_FALSE(tableOwner.isAllowToChangeAnimation);
    stepSeconds(0.5F);
    EXPECT_EQ(placedEvents(), 0) << "the placing move never completes";
    EXPECT_EQ(ordersOf(cup()), std::vector<int>{5}) << "nor does its late sorting";
    expectNear(worldPositionOf(cup()), {1.0F, 0.2F, 0.0F});
}

// The rug lies right above the table, so looking down from the drop would find P2. The floor at
// the drop point is tried first, and the cup stays at y = 2 with the hold flag cleared at once.
TEST_F(ReleaseTest, AFloorRightUnderTheObjectWinsOverAreasBelow) {
    GameObject& rug = world().createObject("Rug", &find("Room")->transform());
    rug.setTag("Ground");
    rug.transform().setLocalPosition({0.9F, 2.0F, 0});
    rug.addComponent<BoxCollider2D>(Vec2{2.0F, 0.2F});
    releaseAt(cup(), {0.9F, 2.0F});
    EXPECT_EQ(parentOf(cup()), find("Room"));
    EXPECT_FALSE(game::ItemMover::stop);
    EXPECT_EQ(layersOf(cup()), std::vector<std::string>{"Default"});
    stepSeconds(0.5F);
    expectNear(worldPositionOf(cup()), {0.9F, 2.0F, 0.0F});
}

// The drop is about 3 units above the table, outside its collider, so the area is found by looking
// down. Parent and sorting order change at the release, but the cup keeps its world position until
// the move carries it to the point.
TEST_F(ReleaseTest, AnAreaBelowTakesTheObjectOnItsNearestPoint) {
    countPlacedEvents();
    releaseAt(cup(), {0.9F, 3.0F});
    EXPECT_EQ(parentOf(cup()), find("Room/Table/P2"));
    EXPECT_EQ(ordersOf(cup()), std::vector<int>{20});
    expectNear(worldPositionOf(cup()), {0.9F, 3.0F, 0.0F});
    EXPECT_TRUE(game::ItemMover::stop);
    stepSeconds(0.25F);
    expectNear(worldPositionOf(cup()), {1.0F, 0.2F, 0.0F});
    EXPECT_FALSE(game::ItemMover::stop);
    EXPECT_EQ(placedEvents(), 1);
    EXPECT_EQ(draggable(cup()).lastInteractedWithObject.get(), find("Room/Table"));
}

TEST_F(ReleaseTest, AnAreaBelowThatSendsObjectsBackSaysSo) {
    area("Room/Table").isTouchedObjectReset = true;
    releaseAt(cup(), {0.9F, 3.0F});
    EXPECT_TRUE(log::captured("Check 2"));
    // Already set at the release here, before any frame has run.
    EXPECT_EQ(draggable(cup()).lastInteractedWithObject.get(), find("Room/Table"));
    stepSeconds(0.25F);
    EXPECT_EQ(parentOf(cup()), find("Room"));
    expectNear(worldPositionOf(cup()), {6.0F, -3.5F, 0.0F});
}

// The shelf becomes the parent at once, but ChildOfPAO waits until the cup has slid down, unlike a
// drop right on the shelf. The hold flag does not wait for the slide. The cup ends at the shelf's
// own y of 0 and keeps its x of 5.3.
TEST_F(ReleaseTest, AnAreaWithoutPointsBelowTakesTheObjectWhereItFalls) {
    releaseAt(cup(), {5.3F, 3.0F});
    EXPECT_EQ(parentOf(cup()), find("Room/Shelf"));
    EXPECT_FALSE(draggable(cup()).ChildOfPAO) << "set once it has slid down";
    EXPECT_FALSE(game::ItemMover::stop);
    EXPECT_EQ(ordersOf(cup()), std::vector<int>{30});
    stepSeconds(0.5F);
    expectNear(worldPositionOf(cup()), {5.3F, 0.0F, 0.0F});
    EXPECT_TRUE(draggable(cup()).ChildOfPAO);
}

// At x = -6 there is neither table nor shelf, only the floor, which spans -15 to 15. The fall of 7
// units is still under way after a quarter second and over after half a second, and the hold flag
// stays set for as long as it lasts.
TEST_F(ReleaseTest, WithOnlyAFloorBelowTheObjectFallsOntoIt) {
    releaseAt(cup(), {-6.0F, 3.0F});
    EXPECT_EQ(parentOf(cup()), find("Room"));
    stepSeconds(0.25F);
    EXPECT_GT(worldPositionOf(cup()).y, -4.0F);
    EXPECT_TRUE(game::ItemMover::stop) << "held until it lands";
    stepSeconds(0.25F);
    expectNear(worldPositionOf(cup()), {-6.0F, -4.0F, 0.0F});
    EXPECT_FALSE(game::ItemMover::stop);
    EXPECT_EQ(layersOf(cup()), std::vector<std::string>{"Default"}) << "world-sorted when it lands";
}

// Going home is immediate: place, parent, sorting order, layer and hold flag are checked without
// running a frame.
TEST_F(ReleaseTest, WithNothingBelowTheObjectGoesBackToItsStart) {
    find("Room/Floor")->setActive(false);
    releaseAt(cup(), {-6.0F, 3.0F});
    EXPECT_EQ(parentOf(cup()), find("Room"));
    expectNear(worldPositionOf(cup()), {6.0F, -3.5F, 0.0F});
    EXPECT_EQ(ordersOf(cup()), std::vector<int>{5});
    EXPECT_EQ(layersOf(cup()), std::vector<std::string>{"Default"});
    EXPECT_FALSE(game::ItemMover::stop);
}

// The table lies straight below x = 0.9, yet the cup passes it and lands on the floor. It also
// stays a root right after the release, where the fall with looking down makes it a child of Room
// at once.
TEST_F(ReleaseTest, WithoutLookingDownTheObjectFallsPastAreas) {
    draggable(cup()).isCheckDownwards = false;
    releaseAt(cup(), {0.9F, 3.0F});
    EXPECT_EQ(parentOf(cup()), nullptr);
    stepSeconds(0.5F);
    expectNear(worldPositionOf(cup()), {0.9F, -4.0F, 0.0F});
}

TEST_F(ReleaseTest, TheAreasTheObjectCarriesAreSwitchedBackOn) {
    GameObject& tray = world().createObject("Tray", &cup().transform());
    auto& trayCollider = tray.addComponent<BoxCollider2D>(Vec2{0.3F, 0.1F});
    tray.addComponent<game::PlacingObjectData>();
    step();
    trayCollider.setEnabled(false);  // as the item mover leaves it while the cup is carried
    releaseAt(cup(), {0.9F, 0.2F});
    EXPECT_TRUE(trayCollider.enabled());
}

// The defaults describe the plain room, so each case names only what differs from it.
struct CarriedAreaCase {
    const char* name;
    Vec2 letGo;
    bool lookDown = true;
    bool floor = true;
    bool sendsBack = false;
};
// GoogleTest finds this by its name and prints the case's name where it would otherwise dump the
// bytes of the struct.
void PrintTo(const CarriedAreaCase& c, std::ostream* out) {
    *out << c.name;
}

class CarriedAreaTest : public ReleaseTest, public ::testing::WithParamInterface<CarriedAreaCase> {};

// Each way a release can end has to switch the tray's collider back on. A path that forgets it
// would leave the tray unable to take things once the cup has been moved, so a new path needs a
// case here.
TEST_P(CarriedAreaTest, AnAreaTheObjectCarriesTakesThingsAgainAfterEveryReleasePath) {
    const CarriedAreaCase& c = GetParam();
    GameObject& tray = world().createObject("Tray", &cup().transform());
    auto& trayCollider = tray.addComponent<BoxCollider2D>(Vec2{0.3F, 0.1F});
    tray.addComponent<game::PlacingObjectData>();
    step();
    draggable(cup()).isCheckDownwards = c.lookDown;
    area("Room/Table").isTouchedObjectReset = c.sendsBack;
    find("Room/Floor")->setActive(c.floor);
    trayCollider.setEnabled(false);  // as the item mover leaves it while the cup is carried
    releaseAt(cup(), c.letGo);
    // Longer than the half second within which the falls in the tests above are over, so the check
    // comes after the path has ended.
    stepSeconds(1.0F);
    EXPECT_TRUE(trayCollider.enabled()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Paths, CarriedAreaTest,
    ::testing::Values(
        CarriedAreaCase{.name = "OntoAPoint", .letGo = {0.9F, 0.2F}},
        CarriedAreaCase{.name = "OntoAnAreaWithoutPoints", .letGo = {5.0F, 0.1F}},
        CarriedAreaCase{.name = "OntoAPointBelow", .letGo = {0.9F, 2.0F}},
        CarriedAreaCase{.name = "OnTheFloorUnderIt", .letGo = {-6.0F, -4.0F}},
        CarriedAreaCase{.name = "DownToTheFloor", .letGo = {-6.0F, 3.0F}},
        CarriedAreaCase{.name = "FallingWithoutLookingDown", .letGo = {-6.0F, 3.0F}, .lookDown = false},
        CarriedAreaCase{.name = "BackHomeWithNothingBelow", .letGo = {-6.0F, 3.0F}, .floor = false},
        CarriedAreaCase{.name = "SentBackByTheArea", .letGo = {0.9F, 0.2F}, .sendsBack = true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Sounds.

TEST_F(PlacingFixture, ALoopingAreaPlaysItsSoundOnItsOwnSource) {
    // Uses PlacingFixture directly, since ReleaseTest would already have loaded the plain room in
    // SetUp.
    loadObjects(roomWithTable(
        R"("isLoopType": true, "ClipVolume": 0.3, "arrayOfObjectPlacedSounds": ["placed_wood"],)"));
    releaseAt(*find("Room/Cup"), {0.9F, 0.2F});
    const AudioSource* source = area("Room/Table").myAudioSource.get();
    // An assertion that ends the test, because the lines below read through the pointer.
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->clip.name, "placed_wood");
    EXPECT_TRUE(source->loop);
    EXPECT_FLOAT_EQ(source->volume, 0.3F);
    EXPECT_TRUE(source->isPlaying());

    // Stopping also takes the clip off the source; the source itself stays.
    area("Room/Table").StopLoopSound();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->clip.isNone());
}

// The table in kRoom has no sounds, so the jar's own sound is played, on the jar's source and not
// the table's.
TEST_F(ReleaseTest, AnAreaWithoutSoundsLetsTheObjectLoopItsOwn) {
    GameObject& jar = world().createObject("Jar", &find("Room")->transform());
    jar.transform().setLocalPosition({-6, -3.5F, 0});
    jar.addComponent<SpriteRenderer>().sprite = SpriteName{"items/jar_grains"};
    auto& own = jar.addComponent<game::Interactable>();
    own.isLoopType = true;
    own.arrayOfObjectPlacedSounds = {AudioClipName{"pouring_grains"}};
    own.arrayOfAreasToCollideWith = {find("Room/Table")->getComponent<Collider2D>()};
    step();
    releaseAt(jar, {-1.0F, 0.2F});
    const AudioSource* source = own.myAudioSource.get();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->clip.name, "pouring_grains");
    EXPECT_TRUE(source->isPlaying());

    own.StopLoopSound();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->clip.isNone());
}

// ---- The whole road, through the finger.

TEST_F(PlacingFixture, ACupCarriedToTheTableLandsOnItsNearestPoint) {
    // Set before the scene is loaded, because loadObjects also runs the first frame, with the
    // MainScript already in it.
    game::MainScript::maxHeightFromCenter = 5.0F;
    loadObjects(std::string(R"({"name": "Input", "components": [
        {"type": "MainScript"}, {"type": "ItemMover", "interactableLayer": ["InteractableObject"]}]},)") +
                kRoom);
    // Taken before the drag, which changes the cup's path.
    GameObject& cup = *find("Room/Cup");

    // Begins on the cup's own place so that the press picks it up. The test never calls
    // InteractedWith: the item mover has to do it when the finger lifts, and then leave nothing
    // selected.
    drag({6.0F, -3.5F}, {0.9F, 0.2F});

    EXPECT_EQ(parentOf(cup), find("Room/Table/P2"));
    expectNear(worldPositionOf(cup), {1.0F, 0.2F, 0.0F});
    expectNear(cup.transform().localScale(), {0.8F, 0.8F, 0.8F});
    EXPECT_EQ(ordersOf(cup), std::vector<int>{20});
    EXPECT_EQ(layersOf(cup), std::vector<std::string>{"Default"});
    EXPECT_FALSE(game::ItemMover::stop);
    EXPECT_TRUE(game::ItemMover::selectedItem.isNone());
}

}  // namespace
}  // namespace sprout::test
