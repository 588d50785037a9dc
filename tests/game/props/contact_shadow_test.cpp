// Contact shadow: under a thing at rest it lies at the base, under a held thing it stays below so the thing
// lifts, and a thing let go settles with a bounce that ends exactly where it rests.
#include "game/props/contact_shadow.h"

#include <string>

#include "engine/graphics/graphics.h"
#include "game/core/item_mover.h"
#include "tests/game/game_fixture.h"

namespace sprout::game {
namespace {

// Checks a shadow that follows a cup through rest, lifting, dropping, hiding and destruction. The
// scene holds a camera, a mover, a floor and one cup with a ContactShadow, and the tests drag the
// cup with simulated input and compare the shadow with the lower edge of the cup's sprite. The
// shadow is a separate object outside the cup's hierarchy, so its place, visibility and lifetime
// have to be kept in step by the component, and checks come after at least one frame.
const char* const kRoom = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
  {"name": "Game", "components": [
     {"type": "MainScript", "bgTransform": "Wall"},
     {"type": "ItemMover", "interactableLayer": ["InteractableObject"], "isScalingEffectUse": false}]},
  {"name": "Wall", "components": [{"type": "SpriteRenderer", "sprite": "playground/wall_tile", "sortingOrder": -100}]},
  {"name": "Room", "children": [
    {"name": "Floor", "tag": "Ground", "position": [0, -3.6, 0],
     "components": [{"type": "BoxCollider2D", "size": [10, 2.5]}]},
    {"name": "Cup", "position": [1, -3.5, 0], "layer": "InteractableObject", "components": [
      {"type": "SpriteRenderer", "sprite": "items/cup", "sortingOrder": 3},
      {"type": "BoxCollider2D", "size": [1.6, 1.6]},
      {"type": "ContactShadow", "liftHeight": 0.5},
      {"type": "Interactable", "isAlreadyOnGround": true}]}]}
]})";

class ContactShadowTest : public test::GameFixture {
  protected:
    // Two frames run before the lookup so that the components have started. The path is valid here
    // because nothing has picked up the cup yet.
    void SetUp() override {
        loadScene(kRoom);
        step(2);
        cup_ = find("Room/Cup");
        ASSERT_NE(cup_, nullptr);
    }
    // The mover takes a held thing out of the room, so the cup is kept by its object rather than its path.
    GameObject& cup() { return *cup_; }
    ContactShadow& shadowOf() { return *cup().getComponent<ContactShadow>(); }
    // Measured from the sprite's current bounds, so it follows the cup when it moves or is
    // squashed.
    float baseOfCup() { return cup().getComponent<SpriteRenderer>()->bounds().min.y; }
    GameObject& shadow() { return *shadowOf().shadow(); }
    const SpriteRenderer& shadowPicture() { return *shadow().getComponent<SpriteRenderer>(); }

    GameObject* cup_ = nullptr;
};

TEST_F(ContactShadowTest, LiesAtTheBaseBehindTheThingAtRest) {
    // The helpers below dereference the shadow, so the test must stop here if there is none.
    ASSERT_NE(shadowOf().shadow(), nullptr);
    EXPECT_TRUE(shadowPicture().enabled());
    EXPECT_NEAR(shadow().transform().worldPosition().x,
                cup().getComponent<SpriteRenderer>()->bounds().center().x, 1e-3F);
    EXPECT_NEAR(shadow().transform().worldPosition().y, baseOfCup(), 0.1F);
    EXPECT_LT(shadowPicture().sortingOrder, cup().getComponent<SpriteRenderer>()->sortingOrder)
        << "behind it";
    EXPECT_FALSE(shadow().transform().isChildOf(cup().transform())) << "no part of the thing's own sorting";
}

TEST_F(ContactShadowTest, StaysBelowAHeldThingSoItLiftsThenSettlesWithABounce) {
    const Vec3 start = cup().transform().worldPosition();
    press(start.xy());
    step();
    moveTo(start.xy() + Vec2{-1.0F, 0.8F});
    step(3);
    // Confirms that the mover really holds the cup; without that the lift checks below would say
    // nothing about a held thing.
    ASSERT_EQ(ItemMover::selectedItem.get(), &cup());
    EXPECT_TRUE(shadowOf().isLifted());
    // The 0.5 is the liftHeight given in kRoom, measured down from the cup's present base. Change
    // the two together.
    EXPECT_NEAR(shadow().transform().worldPosition().y, baseOfCup() - 0.5F, 1e-3F) << "on the floor below it";
    EXPECT_LT(shadowPicture().color.a, 1.0F) << "fainter while lifted";

    release();
    bool bounced = false;
    float lowestScale = 1.0F;
    // The settling flag and the squash last only a short while, so they are sampled after every
    // frame. By the end of the 120 frames both must be over, and a single check there would miss
    // them.
    for (int frame = 0; frame < 120; ++frame) {
        step();
        bounced = bounced || shadowOf().isSettling();
        lowestScale = std::min(lowestScale, cup().transform().localScale().y);
    }
    EXPECT_FALSE(shadowOf().isLifted());
    EXPECT_TRUE(bounced) << "it settles with a bounce";
    EXPECT_LT(lowestScale, 0.97F) << "a squash the eye sees";
    EXPECT_FALSE(shadowOf().isSettling());
    // The tolerance is tight on purpose: a bounce that ended slightly off 1 would leave the cup
    // misshapen after it settles.
    test::expectNear(cup().transform().localScale(), {1, 1, 1}, 1e-6F);
    EXPECT_NEAR(shadow().transform().worldPosition().y, baseOfCup(), 0.1F) << "at rest again";
}

TEST_F(ContactShadowTest, GoesAndComesWithItsThing) {
    // The shadow is not a child of the cup, so switching the cup off does not hide it through the
    // hierarchy. The component has to do it, and gets one frame.
    cup().setActive(false);
    step();
    EXPECT_FALSE(shadow().activeSelf());
    cup().setActive(true);
    step();
    EXPECT_TRUE(shadow().activeSelf());
    // Taken before the cup is destroyed, because shadow() reaches the shadow through the cup. The
    // ObjectRef can still be asked afterwards whether the object exists.
    GameObject* const shadowObject = &shadow();
    const ObjectRef kept(shadowObject);
    world().destroy(cup());
    step();
    EXPECT_FALSE(kept) << "destroyed with its thing";
}

}  // namespace
}  // namespace sprout::game
