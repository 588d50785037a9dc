// The depth rules: shifting an object's sorting orders, the layer and pick-up priority the item mover
// asks for, and the world sorting of free objects that touch.
#include <gtest/gtest.h>

#include "game/characters/character_manager.h"
#include "placing_fixture.h"

namespace sprout::test {
namespace {

// A toy of three sprites: its own (order 5), a bow (9) and a hidden tag (6, inactive).
const char* const kToy = R"(
    {"name": "Toy", "position": [0, 0, 0],
     "components": [{"type": "SpriteRenderer", "sprite": "items/teddy_bear", "sortingOrder": 5,
                     "sortingLayerName": "Drag_Layer"},
                    {"type": "Interactable"}],
     "children": [
        {"name": "Bow", "components": [{"type": "SpriteRenderer", "sprite": "items/ball", "sortingOrder": 9,
                                        "sortingLayerName": "Drag_Layer"}]},
        {"name": "Tag", "active": false,
         "components": [{"type": "SpriteRenderer", "sprite": "items/ball", "sortingOrder": 6,
                         "sortingLayerName": "Drag_Layer"}]}]})";

// The shift is one number for the whole object: 20 minus the lowest order 5 gives +15, so 5, 9 and
// 6 become 20, 24 and 21. The inactive tag must move along too, or it would come back at the wrong
// depth once switched on.
TEST_F(PlacingFixture, ShiftingKeepsTheDifferencesInsideTheObject) {
    loadObjects(kToy);
    // The orders are read before the shift because the lowest, 5, is what the new base of 20 is
    // measured against. The tag's 6 lies between the two results, so these two checks cannot tell
    // whether an inactive sprite is counted.
    game::Interactable& toy = draggable("Toy");
    EXPECT_EQ(toy.GetLowesetSortingOrder(), 5);
    EXPECT_EQ(toy.GetHighestSortingOrder(), 9);

    toy.ChangeMySortingOrderAccordingToPlace(20, "Default");

    EXPECT_EQ(ordersOf("Toy"), (std::vector<int>{20, 24, 21}));
    EXPECT_EQ(layersOf("Toy"), (std::vector<std::string>{"Default", "Default", "Default"}));
}

// Two ways of changing the order treat the selected object differently. The shift for a place
// leaves it alone while ItemMover::selectedItem points at it, so that it stays on the drag layer
// in the player's hand. The shift for the ground goes ahead regardless.
TEST_F(PlacingFixture, PlacingTheHeldObjectChangesNothing) {
    loadObjects(kToy);
    game::Interactable& toy = draggable("Toy");
    game::ItemMover::selectedItem = find("Toy");

    toy.ChangeMySortingOrderAccordingToPlace(20, "Default");
    EXPECT_EQ(ordersOf("Toy"), (std::vector<int>{5, 9, 6}));
    EXPECT_EQ(layersOf("Toy"), (std::vector<std::string>{"Drag_Layer", "Drag_Layer", "Drag_Layer"}));

    // The selection is still set here, yet the orders move by 1 - 5 = -4: 5, 9 and 6 become 1, 5
    // and 2. A caller that must spare the held object has to check for it before using this
    // method.
    toy.ChangeMySortingOrderAccordingToGround(1, "Default");
    EXPECT_EQ(ordersOf("Toy"), (std::vector<int>{1, 5, 2})) << "the ground shift does not ask";
}

// One arrangement of sprite layers, the number returnSortingLayer must give for it, and how often
// each of the two log texts must appear on the way.
struct LayerCase {
    const char* name;
    std::vector<const char*> layers;  // the object's own sprite first, then its children's
    int expected;
    size_t defaultLines;
    size_t characterLines;
};

class SortingLayerTest : public PlacingFixture, public ::testing::WithParamInterface<LayerCase> {};

// The result is 0 when the deciding sprite is on Default, 1 when it is on Character_Layer and -1
// when no sprite is on either. Sprites on Drag_Layer are passed over without touching an answer
// already found.
TEST_P(SortingLayerTest, TheLastDefaultOrCharacterSpriteDecides) {
    const LayerCase& c = GetParam();
    auto spriteOn = [](const char* layer) {
        return std::string(R"({"type": "SpriteRenderer", "sprite": "items/ball", "sortingLayerName": ")") +
               layer + R"("})";
    };
    // The first layer goes on the object itself, so a case must list at least one layer. The
    // string is left open inside the children array, and the load below closes it after the loop
    // has added the pieces.
    std::string thing = R"({"name": "Thing", "components": [{"type": "Interactable"}, )" +
                        spriteOn(c.layers[0]) + R"(], "children": [)";
    // Starts at 1 because layer 0 is already used. The comma is written from the second child on,
    // since JSON allows none before the first element.
    for (size_t i = 1; i < c.layers.size(); ++i) {
        thing += std::string(i > 1 ? ", " : "") + R"({"name": "Piece", "components": [)" +
                 spriteOn(c.layers[i]) + "]}";
    }
    loadObjects(thing + "]}");
    // Whatever was logged while the scene loaded must not count, because the checks below expect
    // exact numbers of lines from a single call.
    log::clearCapture();
    EXPECT_EQ(draggable("Thing").returnSortingLayer(), c.expected);
    // The counts show that the search does not stop at its first hit: Default followed by
    // Character_Layer returns 1 but must have logged one line for each of the two sprites.
    EXPECT_EQ(log::capturedCount("DefaultLayer"), c.defaultLines);
    EXPECT_EQ(log::capturedCount("CharacterLayer"), c.characterLines);
}

// CharacterLast and DefaultLast hold the same two layers in opposite order and give 1 and 0, which
// proves that the later sprite wins. In CharacterAmongDrag the last sprite is on Drag_Layer, and
// the result stays at the 1 found before it.
INSTANTIATE_TEST_SUITE_P(
    Layers, SortingLayerTest,
    ::testing::Values(LayerCase{"Default", {"Default"}, 0, 1, 0},
                      LayerCase{"DragOnly", {"Drag_Layer", "Drag_Layer"}, -1, 0, 0},
                      LayerCase{"CharacterLast", {"Default", "Character_Layer"}, 1, 1, 1},
                      LayerCase{"DefaultLast", {"Character_Layer", "Default"}, 0, 1, 1},
                      LayerCase{
                          "CharacterAmongDrag", {"Drag_Layer", "Character_Layer", "Drag_Layer"}, 1, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Orders and alphas for an object and its one decoration. When decorationIsDraggable is set, the
// decoration becomes an Interactable of its own.
struct TappingCase {
    const char* name;
    int ownOrder;
    float ownAlpha;
    int decorationOrder;
    float decorationAlpha;
    bool decorationIsDraggable;
    int expected;
};

class TappingPriorityTest : public PlacingFixture, public ::testing::WithParamInterface<TappingCase> {};

// The pick-up priority starts from the object's own order and rises to that of a decoration if the
// decoration can be seen, is not draggable itself and has a higher order.
TEST_P(TappingPriorityTest, CountsOnlyVisibleDecorations) {
    const TappingCase& c = GetParam();
    loadObjects(R"({"name": "Thing", "components": [{"type": "SpriteRenderer", "sprite": "items/kite"},
                                                     {"type": "Interactable"}],
                    "children": [{"name": "Decoration",
                                  "components": [{"type": "SpriteRenderer", "sprite": "items/ball"}]}]})");
    // One scene serves every case, so the orders and alphas are written into the loaded sprites.
    // This has to happen before the priority is asked for, as it is worked out from the values at
    // that moment.
    SpriteRenderer& own = sprite("Thing");
    own.sortingOrder = c.ownOrder;
    own.color.a = c.ownAlpha;
    SpriteRenderer& decoration = sprite("Thing/Decoration");
    decoration.sortingOrder = c.decorationOrder;
    decoration.color.a = c.decorationAlpha;
    // The component is added to the child, not to the object asked. With it the child can be
    // picked up by itself, so its order must not lift the priority of its parent.
    if (c.decorationIsDraggable) find("Thing/Decoration")->addComponent<game::Interactable>();

    EXPECT_EQ(draggable("Thing").GetHighestSortingOrderTapping(), c.expected);
}

// With own order 3, a visible decoration at 8 gives 8, while alpha 0 or an Interactable on the
// decoration leaves 3. The last case sets both alphas to 0 and still expects 7: visibility is
// asked of the decoration, not of the object itself.
INSTANTIATE_TEST_SUITE_P(
    Priorities, TappingPriorityTest,
    ::testing::Values(TappingCase{"VisibleDecorationRaisesIt", 3, 1.0F, 8, 1.0F, false, 8},
                      TappingCase{"InvisibleDecorationDoesNot", 3, 1.0F, 8, 0.0F, false, 3},
                      TappingCase{"NestedDraggableDoesNot", 3, 1.0F, 12, 1.0F, true, 3},
                      TappingCase{"LowerDecorationLeavesOwnOrder", 7, 1.0F, 2, 1.0F, false, 7},
                      TappingCase{"OwnSpriteCountsEvenWhenInvisible", 7, 0.0F, 2, 0.0F, false, 7}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- World sorting.

// A scene whose minimum order is 10; A, B and C touch in a chain (A-B, B-C) with only B straight above
// C, D stands apart, E sits on a place and overlaps C. B has a second sprite three orders above its own.
const char* const kCluster = R"(
    {"name": "Scene", "components": [{"type": "MainScript", "minimumSortingOrderForScene": 10}]},
    {"name": "A", "position": [0.8, 1, 0],
     "components": [{"type": "SpriteRenderer", "sprite": "items/ball", "sortingOrder": 0},
                    {"type": "BoxCollider2D", "size": [1, 0.5]}, {"type": "Interactable"}]},
    {"name": "B", "position": [0, 0.6, 0],
     "components": [{"type": "SpriteRenderer", "sprite": "items/ball", "sortingOrder": 0},
                    {"type": "BoxCollider2D", "size": [1, 0.5]}, {"type": "Interactable"}],
     "children": [{"name": "Stripe", "components": [{"type": "SpriteRenderer", "sprite": "items/ball",
                                                     "sortingOrder": 3}]}]},
    {"name": "C", "position": [0, 0.2, 0],
     "components": [{"type": "SpriteRenderer", "sprite": "items/ball", "sortingOrder": 0},
                    {"type": "BoxCollider2D", "size": [1, 0.5]}, {"type": "Interactable"}]},
    {"name": "D", "position": [6, 0, 0],
     "components": [{"type": "SpriteRenderer", "sprite": "items/ball", "sortingOrder": 99},
                    {"type": "BoxCollider2D", "size": [1, 0.5]}, {"type": "Interactable"}]},
    {"name": "E", "position": [0.6, -0.1, 0],
     "components": [{"type": "SpriteRenderer", "sprite": "items/ball", "sortingOrder": 50},
                    {"type": "BoxCollider2D", "size": [0.5, 0.5]}, {"type": "Interactable", "ChildOfPAO": true}]})";

TEST_F(PlacingFixture, WorldSortingDrawsLowerObjectsOfAClusterInFront) {
    loadObjects(kCluster);
    draggable("C").ChangeMySortingOrderAccordingToWorld();

    EXPECT_EQ(ordersOf("A"), std::vector<int>{10});
    EXPECT_EQ(ordersOf("B"), (std::vector<int>{11, 14}));
    EXPECT_EQ(ordersOf("C"), std::vector<int>{15});
    EXPECT_EQ(ordersOf("D"), std::vector<int>{99}) << "outside the cluster";
    // E's box does overlap C's, from x 0.35 to 0.5 and y -0.05 to 0.15, so it is ChildOfPAO and
    // not distance that keeps it at 50.
    EXPECT_EQ(ordersOf("E"), std::vector<int>{50}) << "placed objects keep the order of their place";
    for (const char* name : {"A", "B", "C"}) EXPECT_EQ(sprite(name).sortingLayerName, "Default") << name;
}

// Sorting twice must not let the orders creep upwards: the second run begins at 10 again and not
// after the 15 that C received. It also starts from A this time, at the other end of the chain,
// and C still ends at 15.
TEST_F(PlacingFixture, WorldSortingStartsAgainFromTheSceneMinimum) {
    loadObjects(kCluster);
    draggable("A").ChangeMySortingOrderAccordingToWorld();
    draggable("A").ChangeMySortingOrderAccordingToWorld();
    EXPECT_EQ(ordersOf("A"), std::vector<int>{10});
    EXPECT_EQ(ordersOf("C"), std::vector<int>{15});
}

// A held object is neither renumbered nor used as a link to its neighbours. With B in the hand the
// chain breaks, A is not found, and C is left as the only member and takes the minimum 10.
TEST_F(PlacingFixture, WorldSortingLeavesTheHeldObjectAndWhatOnlyItTouches) {
    loadObjects(kCluster);
    game::ItemMover::selectedItem = find("B");
    draggable("C").ChangeMySortingOrderAccordingToWorld();
    EXPECT_EQ(ordersOf("B"), (std::vector<int>{0, 3}));
    EXPECT_EQ(ordersOf("A"), std::vector<int>{0}) << "reached only through the held object";
    EXPECT_EQ(ordersOf("C"), std::vector<int>{10});
}

// The kite touches nothing in the cluster but hangs over C at the same x, so it joins and, being
// highest, takes 10. A then gets 11, B 12 with its stripe at 15, and C 16. KiteFriend overlaps the
// kite, yet keeps 7, because the search does not go on from an object found this way.
TEST_F(PlacingFixture, WorldSortingTakesInAFreeObjectStraightAboveButNotItsNeighbours) {
    // The added text begins with a comma because it continues the list of objects that kCluster
    // leaves open at its end.
    loadObjects(std::string(kCluster) + R"(,
        {"name": "Kite", "position": [0, 4, 0],
         "components": [{"type": "SpriteRenderer", "sprite": "items/kite", "sortingOrder": 0},
                        {"type": "BoxCollider2D", "size": [0.5, 0.5]}, {"type": "Interactable"}]},
        {"name": "KiteFriend", "position": [0.3, 4, 0],
         "components": [{"type": "SpriteRenderer", "sprite": "items/ball", "sortingOrder": 7},
                        {"type": "BoxCollider2D", "size": [0.5, 0.5]}, {"type": "Interactable"}]})");
    draggable("C").ChangeMySortingOrderAccordingToWorld();
    EXPECT_EQ(ordersOf("Kite"), std::vector<int>{10});
    EXPECT_EQ(ordersOf("A"), std::vector<int>{11});
    EXPECT_EQ(ordersOf("C"), std::vector<int>{16});
    EXPECT_EQ(ordersOf("KiteFriend"), std::vector<int>{7});
}

// The object the sorting is started from, and the orders that the left and the right object must
// then have.
struct EqualHeightCase {
    const char* name;
    const char* sortedFrom;
    int leftOrder;
    int rightOrder;
};

class EqualHeightTest : public PlacingFixture, public ::testing::WithParamInterface<EqualHeightCase> {};

// Both objects lie at y 0 and their boxes overlap from x 0 to 0.5, so height cannot decide. The
// tie goes to the object whose method was called: it takes 10 and the other 11.
TEST_P(EqualHeightTest, TheObjectThatStartedTheSortingGoesFirst) {
    const EqualHeightCase& c = GetParam();
    loadObjects(R"(
        {"name": "Scene", "components": [{"type": "MainScript", "minimumSortingOrderForScene": 10}]},
        {"name": "Left", "position": [0, 0, 0],
         "components": [{"type": "SpriteRenderer", "sprite": "items/ball", "sortingOrder": 0},
                        {"type": "BoxCollider2D", "size": [1, 1]}, {"type": "Interactable"}]},
        {"name": "Right", "position": [0.5, 0, 0],
         "components": [{"type": "SpriteRenderer", "sprite": "items/ball", "sortingOrder": 0},
                        {"type": "BoxCollider2D", "size": [1, 1]}, {"type": "Interactable"}]})");
    draggable(c.sortedFrom).ChangeMySortingOrderAccordingToWorld();
    EXPECT_EQ(ordersOf("Left"), std::vector<int>{c.leftOrder});
    EXPECT_EQ(ordersOf("Right"), std::vector<int>{c.rightOrder});
}

// The two cases mirror each other, which rules out that the order of loading or the x position
// settles the tie.
INSTANTIATE_TEST_SUITE_P(Heights, EqualHeightTest,
                         ::testing::Values(EqualHeightCase{"FromLeft", "Left", 10, 11},
                                           EqualHeightCase{"FromRight", "Right", 11, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// Whether the character is in the bar, and the order it must have after a neighbour has been
// sorted.
struct CharacterCase {
    const char* name;
    bool inCharacterBar;
    int expectedOrder;
};

class CharacterSortingTest : public PlacingFixture, public ::testing::WithParamInterface<CharacterCase> {};

// The girl has no Interactable but is tagged Character, and her box overlaps the ball's between y
// 0.5 and 1. Standing free she is numbered after the higher ball, 10 + 1 = 11. In the bar she
// keeps her 70, while the ball gets 10 either way.
TEST_P(CharacterSortingTest, ACharacterIsSortedOnlyOutsideTheBar) {
    loadObjects(R"(
        {"name": "Scene", "components": [{"type": "MainScript", "minimumSortingOrderForScene": 10}]},
        {"name": "Ball", "position": [0, 1, 0],
         "components": [{"type": "SpriteRenderer", "sprite": "items/ball", "sortingOrder": 0},
                        {"type": "BoxCollider2D", "size": [1, 1]}, {"type": "Interactable"}]},
        {"name": "Girl", "tag": "Character", "position": [0, 0.5, 0],
         "components": [{"type": "SpriteRenderer", "sprite": "items/teddy_bear", "sortingOrder": 70,
                         "sortingLayerName": "Character_Layer"},
                        {"type": "BoxCollider2D", "size": [1, 1]}]})");
    // The flag has to be set before the ball is sorted, since the sorting reads it when it decides
    // whether the girl belongs to the cluster.
    auto& girl = find("Girl")->addComponent<game::CharacterManager>();
    girl.isInCharacterBar = GetParam().inCharacterBar;

    draggable("Ball").ChangeMySortingOrderAccordingToWorld();

    EXPECT_EQ(ordersOf("Ball"), std::vector<int>{10});
    EXPECT_EQ(ordersOf("Girl"), std::vector<int>{GetParam().expectedOrder});
}

INSTANTIATE_TEST_SUITE_P(Characters, CharacterSortingTest,
                         ::testing::Values(CharacterCase{"InTheBar", true, 70},
                                           CharacterCase{"StandingFree", false, 11}),
                         [](const auto& info) { return std::string(info.param.name); });

// Nothing here asks for a sorting: loading alone must turn 40 into the scene minimum 4, because
// isAlreadyOnGround is set.
TEST_F(PlacingFixture, AnObjectStartingOnTheGroundIsWorldSortedAtStart) {
    loadObjects(R"(
        {"name": "Scene", "components": [{"type": "MainScript", "minimumSortingOrderForScene": 4}]},
        {"name": "Ball", "components": [{"type": "SpriteRenderer", "sprite": "items/ball", "sortingOrder": 40},
                                        {"type": "BoxCollider2D", "size": [1, 1]},
                                        {"type": "Interactable", "isAlreadyOnGround": true}]})");
    EXPECT_EQ(ordersOf("Ball"), std::vector<int>{4});
}

}  // namespace
}  // namespace sprout::test
