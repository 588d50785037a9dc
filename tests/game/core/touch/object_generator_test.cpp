// The object generator: the next object of its set on every tap, into the finger when asked, and the
// finite mode's own children.
#include "game/core/object_generator.h"
#include "engine/physics/physics.h"
#include "game/audio/sound_manager.h"
#include "game/core/interactable.h"
#include "game/core/placing_object_data.h"
#include "tests/game/core/touch/touch_scene.h"

namespace sprout::game {
namespace {

// Taps a fruit basket and checks what its ObjectGenerator hands out, where that ends up and which
// flags stay raised. The scene is put together as JSON text that start loads, and tapBasket then
// plays a press, a lift and a wait. In infinite mode the objects of the set go out in turn,
// tracked by currentIndexToActive; in finite mode the basket's own hidden children leave it. A
// hand-out appears at the spawn point and drops, or goes straight into the finger and is then
// carried and released like any held object.
std::string fruit(const std::string& name, const std::string& sprite, bool active = true) {
    return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
           R"(, "components": [{"type": "SpriteRenderer", "sprite": "fruit/)" + sprite +
           R"(", "sortingOrder": 6}, {"type": "BoxCollider2D"}, {"type": "Interactable"}]})";
}

// Both set and children are pasted in as raw JSON: set is a list of quoted object paths, children
// a list of whole objects such as fruit returns. The text opens with a comma and ends with the
// basket's closing brace, so a further object needs a comma in front of it.
std::string basket(bool infinite, bool intoFinger, const std::string& set, const std::string& children) {
    return std::string(R"(, {"name": "Spawn", "position": [6, -2, 0]},
        {"name": "Basket", "position": [0, -3, 0], "components": [
            {"type": "SpriteRenderer", "sprite": "fruit/fruit_basket", "sortingOrder": 3},
            {"type": "BoxCollider2D"},
            {"type": "ObjectGenerator", "instantiationPoint": "Room/Spawn", "isGenerateInfinite": )") +
           (infinite ? "true" : "false") + R"(, "isObjectPickWhenClick": )" +
           (intoFinger ? "true" : "false") + R"(, "arrayOfObjectsHolding": [)" + set + R"(]}],
         "children": [)" +
           children + "]}";
}

class ObjectGeneratorTest : public test::TouchFixture {
  protected:
    void tapBasket() {
        press({0, -3});
        step();
        release();
        step();
        // Outlasts the 0.05 s release wait and the drop from the spawn point at y = -2 to the
        // floor, so the hand-out is at rest when the test looks at it.
        stepSeconds(0.6F);
    }
    ObjectGenerator& generator() { return *find("Room/Basket")->getComponent<ObjectGenerator>(); }
};

TEST_F(ObjectGeneratorTest, InfiniteModeHandsOutTheSetInTurn) {
    start(basket(true, false, R"("Room/Apple", "Room/Pear", "Room/Orange")", "") + ", " +
          fruit("Apple", "apple") + ", " + fruit("Pear", "pear") + ", " + fruit("Orange", "orange"));
    for (const char* name : {"Apple", "Pear", "Orange"}) {
        EXPECT_FALSE(find(std::string("Room/") + name)->getComponent<Interactable>()->isAllowToDrag)
            << "the set waits undraggable until handed out";
    }
    // After a tap the index is the place, counted from 1, of the object just handed out. It stays
    // at 3 after Orange, and the fourth tap wraps round to Apple and leaves 1.
    const std::vector<int> expected = {1, 2, 3, 1, 2};
    for (int tap = 0; tap < 5; ++tap) {
        tapBasket();
        EXPECT_EQ(generator().currentIndexToActive, expected[static_cast<size_t>(tap)]);
    }
    GameObject* pear = world().findObject("Pear");
    ASSERT_NE(pear, nullptr);
    EXPECT_TRUE(pear->getComponent<Interactable>()->isAllowToDrag);
    EXPECT_NEAR(pear->transform().worldPosition().x, 6.0F, 1e-3)
        << "handed out at the spawn point, then fell";
    EXPECT_NEAR(pear->transform().worldPosition().y, -4.0F, 1e-3);
}

TEST_F(ObjectGeneratorTest, ATapWhileSomethingIsHeldOrAPanelIsUpDoesNothing) {
    start(basket(true, false, R"("Room/Apple")", "") + ", " + fruit("Apple", "apple"));
    GameManager::Instance().ForUI = true;
    tapBasket();
    // A tap that handed out the apple would have left 1 here, so 0 shows that the panel stopped it
    // before the set was touched.
    EXPECT_EQ(generator().currentIndexToActive, 0);
}

TEST_F(ObjectGeneratorTest, IntoTheFingerTheObjectIsCarriedAtOnceAndLetGoOnTheLift) {
    start(basket(true, true, R"("Room/Apple")", "") + ", " + fruit("Apple", "apple"));
    press({0, -3});
    step();
    ASSERT_EQ(held(), world().findObject("Apple"));
    moveTo({3, -1});
    step();
    // The fruit sits on the finger, not at its distance from the spawn point: kept at that offset
    // from x = 6, it would be at 9 once the finger had gone from 0 to 3.
    EXPECT_NEAR(held()->transform().worldPosition().x, 3.0F, 1e-3);
    release();
    step();
    stepSeconds(1.0F);
    EXPECT_EQ(held(), nullptr);
    EXPECT_NEAR(world().findObject("Apple")->transform().worldPosition().y, -4.0F, 1e-3);
}

TEST_F(ObjectGeneratorTest, FiniteModeHandsOutItsOwnChildrenAfterTheSet) {
    // The basket's own fruit wait hidden inside it until handed out.
    start(basket(
        false, false, "",
        fruit("A", "apple", false) + ", " + fruit("B", "banana", false) + ", " + fruit("C", "pear", false)));
    // The first tap gives B, not A: the first child stays in the basket, so three children make
    // two hand-outs. The index is left at 0 throughout.
    tapBasket();
    EXPECT_NE(world().findObject("B"), nullptr);
    // Asked of the basket's own transform, which also finds a child that is still switched off.
    EXPECT_NE(find("Room/Basket")->transform().find("C"), nullptr) << "one at a time";
    EXPECT_EQ(find("Room/Basket")->transform().find("B"), nullptr);
    tapBasket();
    EXPECT_EQ(find("Room/Basket")->transform().find("C"), nullptr);
    tapBasket();  // only A is left: nothing more
    EXPECT_NE(find("Room/Basket")->transform().find("A"), nullptr);
    EXPECT_EQ(generator().currentIndexToActive, 0);
}

// ---- An empty set, the finite mode's hand-out, the tap's sound and the pan's hold.

struct EmptySetCase {
    const char* name;
    bool infinite;
};

class EmptySetTest : public ObjectGeneratorTest, public ::testing::WithParamInterface<EmptySetCase> {};

TEST_P(EmptySetTest, ABasketWithNothingToHandOutStaysQuietlyEmpty) {
    start(basket(GetParam().infinite, false, "", ""));
    // With no objects there is nothing to step to or wrap round to, so the index must stay at 0
    // however often the basket is tapped.
    for (int tap = 0; tap < 3; ++tap) tapBasket();
    EXPECT_EQ(generator().currentIndexToActive, 0);
    EXPECT_EQ(held(), nullptr);
    EXPECT_FALSE(ItemMover::stop);
    EXPECT_FALSE(CameraController::stop) << "the pan is free again after every tap";
}

INSTANTIATE_TEST_SUITE_P(Modes, EmptySetTest,
                         ::testing::Values(EmptySetCase{"Infinite", true}, EmptySetCase{"Finite", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObjectGeneratorTest, FiniteModeLetsAHandedOutChildGoFromTheBasketWhereverItLands) {
    // The spawn point hangs over a plate: the first fruit is placed on it, the second, with the plate
    // full, falls to the floor. Neither stays inside the basket.
    start(basket(false, false, "",
                 fruit("A", "apple", false) + ", " + fruit("B", "banana", false) + ", " +
                     fruit("C", "pear", false)) +
          R"(, {"name": "Plate", "position": [6, -2.5, 0], "components": [
                {"type": "BoxCollider2D", "size": [2, 0.4]},
                {"type": "PlacingObjectData", "arrayOfPoints": ["Room/Plate/Spot"]}],
             "children": [{"name": "Spot", "position": [0, 0.2, 0]}]})");
    GameObject* plate = find("Room/Plate");
    // The fruit are still hidden, so they are reached as the basket's children. They must name the
    // plate as an area they can go onto before the tap that drops them.
    for (Transform* child : find("Room/Basket")->transform().children()) {
        child->gameObject().getComponent<Interactable>()->arrayOfAreasToCollideWith = {
            plate->getComponent<Collider2D>()};
    }
    tapBasket();
    GameObject* banana = world().findObject("Room/Plate/Spot/B");
    ASSERT_NE(banana, nullptr) << "the first hand-out is placed on the plate's spot";
    // The spot lies 0.2 above the plate's centre: -2.5 + 0.2 = -2.3.
    test::expectNear(banana->transform().worldPosition(), {6.0F, -2.3F, 0.0F});
    tapBasket();
    GameObject* pear = world().findObject("C");
    ASSERT_NE(pear, nullptr);
    EXPECT_NE(pear->transform().parent(), &find("Room/Basket")->transform());
    EXPECT_NEAR(pear->transform().worldPosition().y, -4.0F, 1e-3) << "the full plate passed over";
}

// With nothing below the spawn point the fruit goes back where it started, in the basket, and is let go
// of there: a free thing on top of the basket, not one left hanging at the middle of the world.
TEST_F(ObjectGeneratorTest, FiniteModeWithNowhereToGoLeavesTheChildOnTheBasketFreeOfIt) {
    // It takes two fruit for one hand-out, as A, the first child, stays behind. fruit sets no
    // position, so B starts at the basket's own place, (0, -3).
    start(basket(false, false, "", fruit("A", "apple", false) + ", " + fruit("B", "banana", false)));
    find("Room/Floor")->setActive(false);
    tapBasket();
    GameObject* banana = world().findObject("B");
    ASSERT_NE(banana, nullptr) << "let go of by the basket, a root of the scene";
    EXPECT_TRUE(banana->activeInHierarchy());
    test::expectNear(banana->transform().worldPosition(), {0.0F, -3.0F, 0.0F});
    EXPECT_TRUE(banana->getComponent<Interactable>()->isAllowToDrag);
}

struct TapCase {
    const char* name;
    bool forUI;
    int sounds;    // sounds playing right after the press
    bool panHeld;  // the pan's hold right after the press
};
void PrintTo(const TapCase& c, std::ostream* out) {
    *out << c.name;
}

class TapTest : public ObjectGeneratorTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapTest, ATapSoundsAndHoldsThePanUntilTheFingerLiftsUnlessAPanelIsUp) {
    const TapCase& c = GetParam();
    start(basket(true, false, R"("Room/Apple")", "") + ", " + fruit("Apple", "apple"));
    generator().tappingSound = AudioClipName{"pickup_glass"};
    GameManager::Instance().ForUI = c.forUI;
    press({0, -3});
    step();
    // Read in the frame of the press, before the apple can land and add a sound of its own to the
    // count.
    EXPECT_EQ(audioOf(world())->mixer().playingCount(), c.sounds) << c.name;
    EXPECT_EQ(CameraController::stop, c.panHeld) << c.name;
    release();
    step();
    EXPECT_FALSE(CameraController::stop) << c.name << ": the lift frees the pan";
}

INSTANTIATE_TEST_SUITE_P(Taps, TapTest,
                         ::testing::Values(TapCase{"InTheRoom", false, 1, true},
                                           TapCase{"UnderAPanel", true, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sprout::game
