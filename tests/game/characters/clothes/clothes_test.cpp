// Clothing items: swapping garments with a character, being refused, lying folded on shelves and on the
// floor, hanging unfolded in the wardrobe, being sent back by a basket, and falling or going home.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "clothes_scene.h"

namespace sprout::test {
namespace {

// ---- Swapping garments with a character.

struct SwapCase {
    // Becomes part of the test's name, so it must be unique among the cases and made of letters
    // and digits.
    const char* name;
    // Decides which of the kid's garments is swapped: "Dress", "Shoes", or something else that
    // fits neither.
    const char* tag;
    int dressAfter;  // the kid's dress number afterwards
    int shoesAfter;
    int itemAfter;  // the item's garment afterwards
};
void PrintTo(const SwapCase& c, std::ostream* out) {
    *out << c.name;
}

class SwapTest : public DressingRoomTest, public ::testing::WithParamInterface<SwapCase> {};

// In the dress case the kid wears 0 and the item holds 2, so afterwards the kid wears 2 and the
// item holds 0, with the shoes still at 1. In the shoes case 1 and 2 trade places and the dress
// stays at 0.
TEST_P(SwapTest, DroppedOnTheKidTheGarmentsChangeHandsAndTheItemFallsFolded) {
    const SwapCase& c = GetParam();
    DressingRoomSetup setup;
    setup.item.tag = c.tag;
    loadRoom(setup);

    carryItem(kKidPlace);

    // Expected for all three cases, the hat included. The message tells that the kid accepted the
    // item, not that a garment has changed.
    EXPECT_TRUE(log::captured("Changing Clothes"));
    EXPECT_EQ(kid().currentDressNumber, c.dressAfter);
    EXPECT_EQ(kid().currentShoesNumber, c.shoesAfter);
    // Built from the expected numbers, with one entry on. This checks that the old garment was
    // switched off as well as the new one on.
    std::vector<bool> dresses(3, false);
    dresses[static_cast<size_t>(c.dressAfter)] = true;
    std::vector<bool> shoes(3, false);
    shoes[static_cast<size_t>(c.shoesAfter)] = true;
    EXPECT_EQ(variantsShown("Dress"), dresses);
    EXPECT_EQ(variantsShown("Shoes"), shoes);

    EXPECT_EQ(item().currentIndexHolding, c.itemAfter);
    // The same rule as in itemJson: the hat carries dress pictures, so it is checked against
    // those.
    const bool isShoes = std::string(c.tag) == "Shoes";
    EXPECT_EQ(itemSprite(),
              isShoes ? shoesSprite(c.itemAfter, "folded") : dressSprite(c.itemAfter, "folded"));
    EXPECT_FALSE(childShown("Item", "Label")) << "the first child is put away";
    // It falls straight down from the kid's middle, from y -1.5 to -3.5, with x kept at -4.
    expectNear(worldPositionOf("Item"), {kKidPlace.x, kFloorY, 0.0F});
    EXPECT_EQ(parentName("Item"), "(root)") << "it keeps the parent it had: none, as it was carried";
    EXPECT_EQ(sprite("Item").sortingLayerName, "Default");
    EXPECT_FALSE(game::ItemMover::stop);
}

// The hat shares the swap's path but ends with the kid at 0 and 1 and the item at 2, just as they
// started.
INSTANTIATE_TEST_SUITE_P(Garments, SwapTest,
                         ::testing::Values(SwapCase{"Dress", "Dress", 2, 1, 0},
                                           SwapCase{"Shoes", "Shoes", 0, 2, 1},
                                           SwapCase{"NeitherKind", "Hat", 0, 1, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DressingRoomTest, TheFoldedItemsBoxFitsTheFoldedPicture) {
    loadRoom();
    carryItem(kKidPlace);
    const auto* box = find("Item")->getComponent<BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    // The folded dress is 184 x 162 px at 108 px a unit (a 1.5-unit touch area); the carried, unfolded one
    // was 220 x 290.
    EXPECT_NEAR(box->size.x, 184.0F / 108.0F, 1e-3F);
    // This comes to about 1.70 by 1.5 units. A box left over from the carried picture would be
    // larger both ways and fail here.
    EXPECT_NEAR(box->size.y, 162.0F / 108.0F, 1e-3F);
}

// ---- Refusals and garments that cannot change hands.

struct RefusalCase {
    const char* name;
    KidSetup kid;
    ItemSetup item;
    bool warns;  // a garment is missing on one side
};
void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

class RefusalTest : public DressingRoomTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, TheKidIsPassedOverAndTheItemFallsToTheFloor) {
    const RefusalCase& c = GetParam();
    DressingRoomSetup setup;
    setup.kid = c.kid;
    setup.item = c.item;
    loadRoom(setup);
    // Read after loading instead of taken from the setup, since the kid works out its number from
    // the variants that are active.
    const int dressBefore = kid().currentDressNumber;
    const std::vector<bool> shownBefore = variantsShown("Dress");

    carryItem(kKidPlace);

    EXPECT_FALSE(log::captured("Changing Clothes"));
    EXPECT_EQ(kid().currentDressNumber, dressBefore);
    EXPECT_EQ(variantsShown("Dress"), shownBefore);
    EXPECT_EQ(item().currentIndexHolding, c.item.index);
    EXPECT_EQ(itemSprite(), dressSprite(c.item.index, "folded")) << "it folds as its own garment";
    expectNear(worldPositionOf("Item"), {kKidPlace.x, kFloorY, 0.0F});
    // The whole line is counted, so it has to come exactly once or not at all. For the kid who
    // lacks the garment it reads "cannot swap garment 5 with Kid wearing 0". An unwilling kid or
    // one in the bar is passed over without it.
    EXPECT_EQ(log::capturedCount("ClothAttacherObjects on Item: cannot swap garment " +
                                 std::to_string(c.item.index) + " with Kid wearing " +
                                 std::to_string(dressBefore) + "; the character is passed over"),
              c.warns ? 1U : 0U);
}

// The last three cases each break one side of the swap. Garment 5 has a picture but the kid has
// just three dresses. With two pictures, 0 and 1, the item could not show dress 2. Checking one
// side alone would let the other through.
INSTANTIATE_TEST_SUITE_P(
    Wearers, RefusalTest,
    ::testing::Values(RefusalCase{"WillNotChange", KidSetup{.willChangeDress = false}, ItemSetup{}, false},
                      RefusalCase{"StandsInTheBar", KidSetup{.inBar = true}, ItemSetup{}, false},
                      // The kid wears no dress at all (-1): nothing to give the item to show.
                      RefusalCase{"WearsNoDress", KidSetup{.wornDress = -1}, ItemSetup{}, true},
                      // The item's garment is not one the kid has.
                      RefusalCase{"KidLacksTheGarment", KidSetup{}, ItemSetup{.index = 5, .looks = 6}, true},
                      // The item has no pictures of the garment the kid would take off.
                      RefusalCase{"ItemLacksThePictures", KidSetup{.wornDress = 2},
                                  ItemSetup{.index = 1, .looks = 2}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DressingRoomTest, AGarmentIndexOutsideThePicturesNeverReachesThem) {
    DressingRoomSetup setup;
    // The room starts the item with picture 0 here, since -1 matches none. That picture has to
    // survive the fold on landing.
    setup.item.index = -1;
    loadRoom(setup);
    const std::string before = itemSprite();

    // At x 6 the item is past the shelf, which ends at 5.2, but still above the floor, which
    // reaches to 8. It therefore falls and has to fold.
    releaseItemAt({6.0F, 2.0F});
    stepSeconds(0.6F);

    EXPECT_EQ(itemSprite(), before);
    EXPECT_TRUE(
        log::captured("ClothAttacherObjects on Item: no folded sprite for garment -1 (it has 3); the item "
                      "keeps its picture"));
    EXPECT_NEAR(worldPositionOf("Item").y, kFloorY, 1e-3F) << "it still falls";
}

// ---- The kid and the floor under the item: the kid is asked first, whichever the query lists first.

struct OverlapOrderCase {
    const char* name;
    // Sets which of the two colliders is made first, and with it the order in which they are
    // found. The result must be the same either way.
    bool kidBeforeFloor;
};
void PrintTo(const OverlapOrderCase& c, std::ostream* out) {
    *out << c.name;
}

class OverlapOrderTest : public DressingRoomTest, public ::testing::WithParamInterface<OverlapOrderCase> {};

TEST_P(OverlapOrderTest, AKidUnderTheItemIsAskedBeforeTheFloor) {
    const OverlapOrderCase& c = GetParam();
    DressingRoomSetup setup;
    setup.kidBeforeFloor = c.kidBeforeFloor;
    // The kid's box now covers -3.5 to -1.5 and the floor's -4 to -3, so they share the strip from
    // -3.5 to -3. The release at y -3.2 lies inside both.
    setup.kid.place = {-4.0F, -2.5F};  // its box reaches down into the floor's
    loadRoom(setup);
    const Vec2 bothUnder{-4.0F, -3.2F};

    releaseItemAt(bothUnder);
    stepSeconds(0.6F);

    EXPECT_EQ(kid().currentDressNumber, 2);
    EXPECT_TRUE(log::captured("Changing Clothes"));
    // The floor must not be handled as the place of the drop, even when it is found first.
    // Otherwise the item would just settle there and the kid would go undressed.
    EXPECT_FALSE(log::captured("Ground Detected"));
    EXPECT_EQ(itemSprite(), dressSprite(0, "folded"));
    // Dressing the kid, the item it takes off glides to the floor's middle.
    expectNear(worldPositionOf("Item"), {bothUnder.x, kFloorY, 0.0F});
    EXPECT_EQ(parentName("Item"), "(root)");
    EXPECT_FALSE(childShown("Item", "Label"));
}

INSTANTIATE_TEST_SUITE_P(Orders, OverlapOrderTest,
                         ::testing::Values(OverlapOrderCase{"KidFirst", true},
                                           OverlapOrderCase{"FloorFirst", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Areas: shelves fold, the wardrobe does not.

struct AreaCase {
    const char* name;
    // Where the finger lets go. endsAt is where the item must come to rest, which is the chosen
    // point and not this place.
    Vec2 dropAt;
    const char* parent;
    Vec2 endsAt;
    const char* look;
    int order;
    // A log line that tells how the area was found: by a drop inside it or by the ray cast from
    // the release place.
    const char* line;
};
void PrintTo(const AreaCase& c, std::ostream* out) {
    *out << c.name;
}

class AreaTest : public DressingRoomTest, public ::testing::WithParamInterface<AreaCase> {};

// The nearest point wins. Let go at x 4.5, the item is 0.1 from Spot1 at 4.6 and 1.1 from Spot0 at
// 3.4, so it takes Spot1. Let go at 3.3, it takes Spot0.
TEST_P(AreaTest, TheItemSettlesOnTheNearestFreePointWithTheAreasLook) {
    const AreaCase& c = GetParam();
    loadRoom();

    carryItem(c.dropAt);

    EXPECT_TRUE(log::captured(c.line));
    EXPECT_EQ(parentName("Item"), c.parent);
    expectNear(worldPositionOf("Item"), {c.endsAt.x, c.endsAt.y, 0.0F});
    EXPECT_EQ(itemSprite(), dressSprite(2, c.look));
    // The item has one renderer, so a list with one number is expected. It must be the area's
    // order and no longer the item's own 3.
    EXPECT_EQ(ordersOf("Item"), std::vector<int>{c.order});
    EXPECT_EQ(sprite("Item").sortingLayerName, "Default");
    expectNear(scaleOf("Item"), {1, 1, 1});
    EXPECT_TRUE(item().ChildOfPAO);
    EXPECT_TRUE(childShown("Item", "Label")) << "only a swap or the floor puts the label away";
    EXPECT_FALSE(game::ItemMover::stop);
}

// The third case lets go at y 0.5, above the shelf's top edge at -0.4. The shelf has to be found
// below the release place, and the item must fold there just as it does when dropped inside.
INSTANTIATE_TEST_SUITE_P(Areas, AreaTest,
                         ::testing::Values(AreaCase{"WardrobeHangsItUnfolded",
                                                    {0.2F, 2.6F},
                                                    "Hook",
                                                    {0.0F, 3.0F},
                                                    "hanging",
                                                    kRailOrder,
                                                    "Object is dragged inside an area"},
                                           AreaCase{"ShelfFoldsIt",
                                                    {4.5F, -1.0F},
                                                    "Spot1",
                                                    kShelfSpot1,
                                                    "folded",
                                                    kShelfOrder,
                                                    "Object is dragged inside an area"},
                                           AreaCase{"ShelfBelowTheReleaseFoldsItToo",
                                                    {3.3F, 0.5F},
                                                    "Spot0",
                                                    {3.4F, -1.0F},
                                                    "folded",
                                                    kShelfOrder,
                                                    "We raycasted and get an area with points or nor.."}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DressingRoomTest, AFullShelfIsPassedOverAndTheItemFallsToTheFloor) {
    loadRoom();
    // Both spots have to be blocked. With one still free, the item would go there however far it
    // is.
    takePoint("Shelf/Spot0");
    takePoint("Shelf/Spot1");

    carryItem({4.5F, -1.0F});

    EXPECT_EQ(parentName("Item"), "(root)");
    expectNear(worldPositionOf("Item"), {4.5F, kFloorY, 0.0F});
    EXPECT_EQ(itemSprite(), dressSprite(2, "folded"));
    // An item on the floor must not count as belonging to an area, even though it was dropped over
    // one.
    EXPECT_FALSE(item().ChildOfPAO);
}

TEST_F(DressingRoomTest, TheBasketTakesTheItemInAndItComesBackAtItsStart) {
    loadRoom();
    const Vec3 start = worldPositionOf("Item");

    // The parent is read before any frame has passed, so the item joins the basket's point in the
    // release itself and the slide comes after.
    releaseItemAt({kBasketPlace.x + 0.1F, kBasketPlace.y});
    EXPECT_EQ(parentName("Item"), "Inside");
    stepSeconds(0.15F);
    EXPECT_LT(scaleOf("Item").x, 0.9F) << "it shrinks while it slides in";

    // In total 0.3 s have passed. The slide into the basket is over by now, and the item is
    // already at its start, still small. Position and parent come back at once, the size takes
    // longer.
    stepSeconds(0.15F);
    EXPECT_EQ(parentName("Item"), "(root)");
    expectNear(worldPositionOf("Item"), start);
    EXPECT_LT(scaleOf("Item").x, 0.5F) << "it has only begun to grow back";

    stepSeconds(1.0F);
    expectNear(scaleOf("Item"), {1, 1, 1});
    expectNear(worldPositionOf("Item"), start);
}

TEST_F(DressingRoomTest, SentBackFromTheShelfByTheBasketItComesHomeUnderItsShelf) {
    DressingRoomSetup setup;
    setup.itemOnShelf = true;
    loadRoom(setup);
    ASSERT_EQ(parentName("Shelf/Spot0/Item"), "Spot0");
    // Kept as a pointer, because the path no longer leads to the item once it is taken off its
    // spot.
    GameObject* shirt = find("Shelf/Spot0/Item");
    const Vec3 start = shirt->transform().worldPosition();

    drag(start.xy(), {kBasketPlace.x + 0.1F, kBasketPlace.y}, 5, 1.5F);

    // Without a parent the item would be a root object near the shelf, with the spot looking free
    // to others.
    ASSERT_NE(shirt->transform().parent(), nullptr) << "never left without a parent";
    EXPECT_EQ(shirt->transform().parent()->gameObject().name(), "Spot0");
    expectNear(shirt->transform().worldPosition(), start);
    expectNear(shirt->transform().localScale(), {1, 1, 1});
    EXPECT_FALSE(game::ItemMover::stop);
}

// ---- Clothes made for one body shape.

struct BodyShapeCase {
    const char* name;
    std::vector<std::string> itemShapes;
    std::string kidShape;
    // Whether the swap should happen. The expected garment numbers, the resting place and the
    // shake of the head all follow from it.
    bool fits;
};
void PrintTo(const BodyShapeCase& c, std::ostream* out) {
    *out << c.name;
}

class BodyShapeTest : public DressingRoomTest, public ::testing::WithParamInterface<BodyShapeCase> {};

TEST_P(BodyShapeTest, OnlyClothesMadeForTheKidsBodySwapAndTheOthersGoHomeWithAShakeOfTheHead) {
    const BodyShapeCase& c = GetParam();
    DressingRoomSetup setup;
    setup.item.bodyShapes = c.itemShapes;
    setup.kid.bodyShape = c.kidShape;
    loadRoom(setup);

    releaseItemAt(kKidPlace);
    // Three frames are enough for the head shake to have begun but not ended. After the full
    // second below, the turn would be back at 0 and could not be seen.
    step(3);
    // The absolute value is taken, so the side to which the head turns first does not matter.
    const float turn = std::abs(find("Kid")->transform().localEulerAngles().z);
    stepSeconds(1.0F);

    EXPECT_EQ(kid().currentDressNumber, c.fits ? 2 : 0);
    EXPECT_EQ(item().currentIndexHolding, c.fits ? 0 : 2);
    if (c.fits) {
        expectNear(worldPositionOf("Item"), {kKidPlace.x, kFloorY, 0.0F});
        EXPECT_EQ(turn, 0.0F);
    } else {
        // A refused item goes back to where it started and does not fall below the kid. This is
        // unlike the refusals above, where it ends on the floor.
        expectNear(worldPositionOf("Item"), {kItemStart.x, kItemStart.y, 0.0F});
        EXPECT_GT(turn, 1.0F) << "the kid shakes its head";
        EXPECT_NEAR(find("Kid")->transform().localEulerAngles().z, 0.0F, 1e-3F) << "and stands upright again";
    }
    EXPECT_FALSE(game::ItemMover::stop);
}

// Clothes fit when the item lists no shape, when the kid has none, or when the kid's shape is in
// the list. Only a kid with a shape missing from a list that is not empty refuses.
INSTANTIATE_TEST_SUITE_P(
    Bodies, BodyShapeTest,
    ::testing::Values(BodyShapeCase{"MadeForTheKid", {"child"}, "child", true},
                      BodyShapeCase{"MadeForTwoBodiesOneTheKids", {"mum", "child"}, "child", true},
                      BodyShapeCase{"ItemWithoutAShapeFitsAll", {}, "child", true},
                      BodyShapeCase{"KidWithoutAShapeWearsAll", {"mum"}, "", true},
                      BodyShapeCase{"MadeForAnotherBody", {"mum", "grandpa"}, "child", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DressingRoomTest, RefusedByAnotherBodyItGoesHomeToItsShelfFoldedNotInTheLookItWasCarriedIn) {
    DressingRoomSetup setup;
    setup.itemOnShelf = true;
    setup.item.bodyShapes = {"mum"};
    setup.kid.bodyShape = "child";
    loadRoom(setup);
    GameObject* shirt = find("Shelf/Spot0/Item");
    ASSERT_NE(shirt, nullptr);
    // The picture is noted before the drag, because being carried changes it. A release through
    // releaseItemAt would skip that change, and the last check would then prove nothing.
    const std::string folded = itemSprite();

    drag(shirt->transform().worldPosition().xy(), kKidPlace, 5, 1.5F);

    EXPECT_EQ(parentName("Shelf/Spot0/Item"), "Spot0") << "back on its shelf";
    EXPECT_EQ(itemSprite(), folded) << "and folded there, as the shelf shows its clothes";
    EXPECT_EQ(kid().currentDressNumber, 0) << "the kid keeps what it wears";
    EXPECT_FALSE(game::ItemMover::stop);
}

// ---- Falling, going home and the scene's call to the ground.

TEST_F(DressingRoomTest, ReleasedHighAboveTheFloorItFoldsAndGlidesDownInHalfASecond) {
    loadRoom();
    // Set by hand, as the release below bypasses the item mover. The test can then see that
    // landing is what clears it.
    game::ItemMover::stop = true;

    releaseItemAt({6.0F, 3.0F});
    // The ray starts inside the item's own box, so that is hit first.
    EXPECT_TRUE(log::captured("Raycast 2"));
    EXPECT_TRUE(log::captured("Overlap Item"));
    EXPECT_TRUE(log::captured("Overlap Floor"));
    EXPECT_EQ(itemSprite(), dressSprite(2, "folded"));

    // Half of the half-second glide. The height must lie strictly between start and floor, which
    // rules out both a jump and an item that has not moved.
    stepSeconds(0.25F);
    const float midway = worldPositionOf("Item").y;
    EXPECT_LT(midway, 3.0F);
    EXPECT_GT(midway, kFloorY);
    EXPECT_TRUE(game::ItemMover::stop) << "held until it lands";

    // Brings the total to 0.55 s, just past the end of the glide.
    stepSeconds(0.3F);
    expectNear(worldPositionOf("Item"), {6.0F, kFloorY, 0.0F});
    EXPECT_FALSE(game::ItemMover::stop);
    EXPECT_EQ(sprite("Item").sortingLayerName, "Default");
}

TEST_F(DressingRoomTest, WithNothingBelowItGoesBackToItsStart) {
    loadRoom();
    // The floor ends at x 8, so at 12 the ray meets nothing but the item's own box. No frame
    // follows, so the return home is immediate and not a glide.
    releaseItemAt({12.0F, 3.0F});
    EXPECT_TRUE(log::captured("Raycast 1")) << "only its own box";
    expectNear(worldPositionOf("Item"), {kItemStart.x, kItemStart.y, 0.0F});
    EXPECT_EQ(parentName("Item"), "(root)");
}

TEST_F(DressingRoomTest, AFallWithNoFloorBelowSendsItHome) {
    loadRoom();
    find("Item")->transform().setWorldPosition({12.0F, 3.0F, 0.0F});
    // Calls the fall directly, without the search for a kid or an area that a release makes first.
    // The way home therefore has to work from inside the fall as well.
    item().DetectNearestGround(false);
    expectNear(worldPositionOf("Item"), {kItemStart.x, kItemStart.y, 0.0F});
}

TEST_F(DressingRoomTest, AlreadyOnTheFloorItSettlesAtOnce) {
    loadRoom();
    game::ItemMover::stop = true;
    // With true the item counts as being on the floor already. It folds, clears the flag and stays
    // at y -3.2, where a glide would have taken it to the floor's centre at -3.5.
    item().DetectNearestGround(true);
    EXPECT_EQ(itemSprite(), dressSprite(2, "folded"));
    EXPECT_FALSE(game::ItemMover::stop);
    expectNear(worldPositionOf("Item"), {kItemStart.x, kItemStart.y, 0.0F});
}

TEST_F(DressingRoomTest, GoToGroundGlidesToTheNearestFloorOfTheSceneLeavingTheHoldFlag) {
    DressingRoomSetup setup;
    setup.item.place = {5.0F, 2.0F};
    // The rug has no collider, so it can be found only by its tag. From {5, 2} it is about 4.9
    // away and the floor's centre about 7.4, which makes the rug the nearest.
    setup.extra.push_back({{"name", "Rug"}, {"tag", "Ground"}, {"position", {6.0F, -2.8F, 0.0F}}});
    loadRoom(setup);
    // The item starts out folded, so it is given the hanging picture first. Otherwise the check
    // for the folded one would pass without any change.
    sprite("Item").sprite.name = dressSprite(2, "hanging");
    game::ItemMover::stop = true;

    // Called by its name, as a scene would, so the test also fails if the operation is no longer
    // registered under "GoToGround".
    ASSERT_TRUE(find("Item")->getComponent<game::ClothAttacherObjects>()->callOperation("GoToGround"));
    EXPECT_TRUE(log::captured("ground"));
    EXPECT_EQ(itemSprite(), dressSprite(2, "folded"));
    EXPECT_FALSE(childShown("Item", "Label"));

    stepSeconds(0.55F);
    // The rug gives the height only. The item keeps its x of 5 and does not move over to the rug's
    // 6.
    expectNear(worldPositionOf("Item"), {5.0F, -2.8F, 0.0F});
    // This glide must leave the flag as it was, unlike the landing after a release, which clears
    // it.
    EXPECT_TRUE(game::ItemMover::stop);
}

TEST_F(DressingRoomTest, GoToGroundInASceneWithoutFloorsLeavesTheItemAlone) {
    DressingRoomSetup setup;
    setup.withFloor = false;
    setup.item.place = {5.0F, 2.0F};
    loadRoom(setup);
    item().GoToGround();
    stepSeconds(0.6F);
    expectNear(worldPositionOf("Item"), {5.0F, 2.0F, 0.0F});
    // The label is still shown, so the call has to stop before it puts anything away when it finds
    // no floor.
    EXPECT_TRUE(childShown("Item", "Label"));
}

}  // namespace
}  // namespace sprout::test
