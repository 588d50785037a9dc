// The basketball corner: a ball let go that falls through the net swishes it for exactly a second; a
// ball pushed through while held, or one that passes beside the hoop, does nothing; a held ball hops
// once per touch on the floor under the hoop, and two balls share that one hop.
#include "game/minigames/basketball.h"
#include "engine/log/log.h"
#include "tests/game/props/prop_fixture.h"

namespace sprout::game {
namespace {

using test::box;
using test::object;

std::string ball(const std::string& name, Vec2 at) {
    return object(
        name, at,
        R"({"type": "SpriteRenderer", "sprite": "items/ball"}, {"type": "CircleCollider2D", "radius": 0.4},
                     {"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "check_basketball_collider",
                     "basketball_net": "Hoop/Net"}, {"type": "bounce_ball"},
                     {"type": "intertacble2_for_basketball", "basketball_net": "Hoop/Net"})");
}

class BasketballTest : public test::PropFixture {
  protected:
    void SetUp() override {
        scene(object("Hoop", {0, 2}, "",
                     object("Net", {0, 0},
                            box(1.0F, 0.6F, true) +
                                R"(, {"type": "Animator", "controller": "examples/basket_net"})")) +
              object("Floor", {0, -4}, box(8.0F, 0.5F, true)) + ball("Ball", {-6, 0}) +
              ball("Ball 2", {6, 0}));
        find("Hoop/Net")->setTag("basketnet");
        find("Floor")->setTag("bounce");
        step();
    }
    Animator& net() { return *find("Hoop/Net")->getComponent<Animator>(); }
    void put(const char* name, Vec2 at) {
        find(name)->transform().setWorldPosition({at.x, at.y, 0});
        step(2);
    }
    // A finger on empty wall, away from everything.
    void fingerDown() {
        press({-7, 4});
        step();
    }
    void fingerUp() {
        release();
        step();
    }
};

TEST_F(BasketballTest, ABallLetGoThroughTheNetSwishesItForASecond) {
    fingerDown();
    fingerUp();
    put("Ball", {0, 2});
    EXPECT_TRUE(net().getBool("motion"));
    EXPECT_TRUE(log::captured("basketball collide"));
    EXPECT_FALSE(log::captured("reset basket net"));
    stepSeconds(0.9F);
    EXPECT_TRUE(net().getBool("motion"));
    stepSeconds(0.15F);
    EXPECT_FALSE(net().getBool("motion"));
    EXPECT_TRUE(log::captured("reset basket net"));
}

TEST_F(BasketballTest, HeldThroughTheNetOrPastTheHoopNothingHappens) {
    fingerDown();
    put("Ball", {0, 2});
    EXPECT_FALSE(net().getBool("motion")) << "pushed through while the finger is down";
    fingerUp();
    put("Ball", {-6, 0});
    put("Ball", {1.5F, 2});
    EXPECT_FALSE(net().getBool("motion")) << "a ball beside the hoop";
    EXPECT_FALSE(log::captured("basketball collide"));
}

TEST_F(BasketballTest, AHeldBallHopsOncePerTouchAndBallsShareTheHop) {
    fingerDown();
    put("Ball", {-2, -4});
    EXPECT_NEAR(find("Ball")->transform().worldPosition().y, -1.0F, 1e-4F) << "3 units up";
    EXPECT_EQ(log::capturedCount("basket ball collide with ground"), 1U);
    put("Ball", {-2, -4});
    EXPECT_NEAR(find("Ball")->transform().worldPosition().y, -4.0F, 1e-4F) << "no second hop in one touch";
    put("Ball 2", {2, -4});
    EXPECT_NEAR(find("Ball 2")->transform().worldPosition().y, -4.0F, 1e-4F) << "the other ball waits too";
    fingerUp();
    put("Ball", {-2, 0});
    fingerDown();
    put("Ball", {-2, -4});
    EXPECT_NEAR(find("Ball")->transform().worldPosition().y, -1.0F, 1e-4F) << "a new touch, a new hop";
}

}  // namespace
}  // namespace sprout::game
