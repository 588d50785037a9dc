// The object generator: the next object of its set on every tap, into the finger when asked, and the
// finite mode's own children.
#include "game/core/object_generator.h"
#include "game/core/interactable.h"
#include "tests/game/core/touch/touch_scene.h"

namespace sprout::game {
namespace {

std::string fruit(const std::string& name, const std::string& sprite, bool active = true) {
    return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
           R"(, "components": [{"type": "SpriteRenderer", "sprite": "fruit/)" + sprite +
           R"(", "sortingOrder": 6}, {"type": "BoxCollider2D"}, {"type": "Interactable"}]})";
}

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
    EXPECT_EQ(generator().currentIndexToActive, 0);
}

TEST_F(ObjectGeneratorTest, IntoTheFingerTheObjectIsCarriedAtOnceAndLetGoOnTheLift) {
    start(basket(true, true, R"("Room/Apple")", "") + ", " + fruit("Apple", "apple"));
    press({0, -3});
    step();
    ASSERT_EQ(held(), world().findObject("Apple"));
    moveTo({3, -1});
    step();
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
    tapBasket();
    EXPECT_NE(world().findObject("B"), nullptr);
    EXPECT_NE(find("Room/Basket")->transform().find("C"), nullptr) << "one at a time";
    EXPECT_EQ(find("Room/Basket")->transform().find("B"), nullptr);
    tapBasket();
    EXPECT_EQ(find("Room/Basket")->transform().find("C"), nullptr);
    tapBasket();  // only A is left: nothing more
    EXPECT_NE(find("Room/Basket")->transform().find("A"), nullptr);
    EXPECT_EQ(generator().currentIndexToActive, 0);
}

}  // namespace
}  // namespace sprout::game
