// Room doors with their way out, the window and its outside sound, the chair set upright, the
// trolley and its cancel button, the stand, the ghost and the spider, the music from outside, and
// taps that land on a panel lying over a prop.
#include "engine/graphics/sprite_renderer.h"
#include "engine/physics/colliders.h"
#include "game/props/fixtures.h"
#include "game/props/spooky_props.h"
#include "game/props/window_movement.h"
#include "tests/game/props/prop_fixture.h"

namespace sprout::game {
namespace {

using test::box;
using test::object;

// Taps doors, a window, a chair, a trolley, a stand, a ghost and a spider, and checks what becomes
// visible, tappable or audible, and when. The tests build small scenes from JSON text, mostly
// through FixtureTest, which supplies shared door leaves and a visibility check. Many expectations
// come in pairs just before and just after a delay ends, so the waits add up from the last tap and
// should be changed together. A last group lays a panel over several props and compares the whole
// world before and after a tap.
class FixtureTest : public test::PropFixture {
  protected:
    // An object that the lookup does not return counts as not shown, and so does one that is
    // active itself but sits under an inactive parent.
    bool shown(const char* path) {
        GameObject* found = world().findObject(path);
        return found != nullptr && found->activeInHierarchy();
    }
    // Both leaves and the way out, shared by the door and cupboard scenes. As a member with an
    // initializer it is ready before a derived SetUp uses it.
    const std::string leaves =
        object("Left", {-1, 0}, R"({"type": "SpriteRenderer", "sprite": "items/cup"})") +
        object("Right", {1, 0}, R"({"type": "SpriteRenderer", "sprite": "items/cup"})") +
        object("Out", {0, 3}, R"({"type": "SpriteRenderer", "sprite": "items/cup"})");
};

TEST_F(FixtureTest, TheFoldingDoorOffersItsWayOutOnlyOnceBothLeavesAreAway) {
    scene(leaves + object("Door", {0, 0}, box(3, 3) + R"(, {"type": "open_door", "doorleft": "Left",
                          "doorright": "Right", "btn": "Door", "backbtn": "Out"})"));
    EXPECT_FALSE(shown("Out"));
    tap({0, 0});
    // The way out must still be hidden at 0.9 s and be there at 1.05 s, which pins its appearance
    // to the end of the fold.
    stepSeconds(0.9F);
    EXPECT_FALSE(shown("Out"));
    EXPECT_FALSE(find("Door")->getComponent<Collider2D>()->enabled()) << "no tap while the leaves fold";
    stepSeconds(0.15F);
    EXPECT_TRUE(shown("Out"));
    // A leaf folds by shrinking its width: x scale 0 is open and 1 is shut.
    EXPECT_NEAR(find("Left")->transform().localScale().x, 0.0F, 1e-4F);
    tap({0, 0});
    // Checked without a wait, since the way out must go at the tap and not when the leaves have
    // closed.
    EXPECT_FALSE(shown("Out")) << "withdrawn at the next tap";
    stepSeconds(1.1F);
    EXPECT_NEAR(find("Right")->transform().localScale().x, 1.0F, 1e-4F);
    EXPECT_FALSE(shown("Out"));
}

// The type is pasted into the scene text as the component's name, and openAngle is the leaf's turn
// about the y axis in degrees when open.
struct SwingCase {
    const char* type;
    float openAngle;
};

class SwingingDoorTest : public FixtureTest, public ::testing::WithParamInterface<SwingCase> {
  protected:
    void SetUp() override {
        scene(leaves + object("Door", {0, 0},
                              box(3, 3) + R"(, {"type": ")" + GetParam().type +
                                  R"(", "doorleft": "Left", "btn": "Door", "backbtn": "Out"})"));
    }
    // Compares rotations instead of Euler angles, because a turn of 130.19 about y can also be
    // read back as 49.81 with half turns about x and z. The sum is the dot product of two unit
    // quaternions, and its absolute value is taken because q and -q are the same rotation. It
    // equals the cosine of half the angle between them, so 0.9999 allows about 1.6 degrees.
    bool leafAt(float angle) {
        const Quat wanted = Quat::fromEulerDegrees({0, angle, 0});
        const Quat now = find("Left")->transform().worldRotation();
        return std::abs(wanted.x * now.x + wanted.y * now.y + wanted.z * now.z + wanted.w * now.w) > 0.9999F;
    }
};

TEST_P(SwingingDoorTest, AShutDoorOpensAtTheFirstTapWithTheWayOutAndShutsAtTheNext) {
    EXPECT_FALSE(shown("Out"));
    tap({0, 0});
    // At 0.5 s the leaf is still swinging; the 0.6 s that follows brings the total to 1.1 s, past
    // the end of the swing.
    stepSeconds(0.5F);
    EXPECT_FALSE(shown("Out")) << "the way out waits until the leaf has swung";
    stepSeconds(0.6F);
    EXPECT_TRUE(leafAt(GetParam().openAngle));
    EXPECT_TRUE(shown("Out"));
    tap({0, 0});
    EXPECT_FALSE(shown("Out"));
    stepSeconds(1.1F);
    EXPECT_TRUE(leafAt(0));
    EXPECT_FALSE(shown("Out"));
    tap({0, 0});
    stepSeconds(1.1F);
    EXPECT_TRUE(leafAt(GetParam().openAngle)) << "and opens again at the third";
}

TEST_P(SwingingDoorTest, ADoorLeftAjarShutsFirstAndTheSecondTapOpensItWithTheWayOut) {
    // 40 degrees is neither shut nor the open angle of either door. The first tap must treat such
    // a leaf as open and shut it, without offering the way out.
    find("Left")->transform().setWorldEulerAngles({0, 40, 0});
    tap({0, 0});
    stepSeconds(1.1F);
    EXPECT_NEAR(find("Left")->transform().worldEulerAngles().y, 0.0F, 0.1F);
    EXPECT_FALSE(shown("Out"));
    tap({0, 0});
    stepSeconds(1.1F);
    EXPECT_TRUE(leafAt(GetParam().openAngle));
    EXPECT_TRUE(shown("Out"));
}

// No name function is given, so GoogleTest numbers the cases: 0 is the bedroom door and 1 the
// school door. Reordering them changes the test names.
INSTANTIATE_TEST_SUITE_P(Doors, SwingingDoorTest,
                         ::testing::Values(SwingCase{"door_controlle_bed_room", 130.19F},
                                           SwingCase{"door_controller_school", 180.0F}));

TEST_F(FixtureTest, TheOvenDoorAndTheCupboardFollowTheirFlags) {
    scene(leaves + object("Oven", {-3, 0}, box(2, 2) + R"(, {"type": "oven_door", "backbtn": "Out"})") +
          object("Cupboard", {3, 0},
                 box(2, 2) + R"(, {"type": "click_door2", "nectbrn": "Bell", "btn": "Cupboard",
                     "dooropen": "Left", "doorclose": "Right"})") +
          object("Bell", {3, -3}, box(1, 1)));
    EXPECT_TRUE(shown("Out")) << "the oven starts with its way out shown";
    tap({-3, 0});
    // The first tap leaves the way out as it was, and the second hides it. The oven follows its
    // own flag, not what is visible at the moment.
    EXPECT_TRUE(shown("Out"));
    tap({-3, 0});
    EXPECT_FALSE(shown("Out"));

    // The bell stands for whatever may be used once the cupboard has been tapped: its collider
    // starts off and changes with every tap on the cupboard.
    const Collider2D& bell = *find("Bell")->getComponent<Collider2D>();
    EXPECT_FALSE(bell.enabled());
    tap({3, 0});
    EXPECT_TRUE(bell.enabled());
    // The first tap shows the object given as doorclose and hides the one given as dooropen; the
    // second brings dooropen back.
    EXPECT_TRUE(shown("Right"));
    EXPECT_FALSE(shown("Left"));
    tap({3, 0});
    EXPECT_FALSE(bell.enabled());
    EXPECT_TRUE(shown("Left"));
}

// The window, its animator and its tap target are one object here. The scene text names no
// AudioSource, so outside() relies on one being on the window by the time it is called.
class WindowTest : public FixtureTest {
  protected:
    void SetUp() override {
        scene(object("Window", {0, 0},
                     box(2, 2) + R"(, {"type": "Animator", "controller": "activities/window"},
            {"type": "controll_window_movement", "forloop": "outside_birds", "fortap": "window_slide",
             "btn": "Window", "windowopen": "Window"})",
                     object("Sash", {0, 0}, "")));
    }
    AudioSource& outside() { return *find("Window")->getComponent<AudioSource>(); }
};

TEST_F(WindowTest, ShutThenOpenWithTheSoundFromOutsideThenShutAgain) {
    // The window starts open, so the first tap shuts it and the second is the one that brings the
    // sound.
    tap({0, 0});
    EXPECT_FALSE(find("Window")->getComponent<Animator>()->getBool("open"));
    stepSeconds(2.1F);
    EXPECT_FALSE(outside().isPlaying());
    tap({0, 0});
    // Silent at 1.5 s and playing at 2.1 s after the tap, so the sound has to start between the
    // two.
    stepSeconds(1.5F);
    EXPECT_FALSE(outside().isPlaying()) << "the outside sound waits until the window is open";
    stepSeconds(0.6F);
    EXPECT_TRUE(outside().isPlaying());
    EXPECT_EQ(outside().clip.name, "outside_birds");
    tap({0, 0});
    EXPECT_FALSE(outside().isPlaying());
}

TEST_F(WindowTest, TapsWhileItShutsDoNotCountAndAnEarlierEndDoesNotFreeItEarly) {
    auto& window = *find("Window")->getComponent<controll_window_movement>();
    // With its tap target set, the window could turn away taps by switching that target off.
    // Clearing it lets the taps through, so the window's own guard is what gets tested.
    window.btn = nullptr;  // a window whose tap target stays on while it moves
    tap({0, 0});
    tap({0, 0});
    tap({0, 0});
    // Three taps were made and one was counted; the other two came while the window was shutting.
    EXPECT_EQ(window.i, 1) << "only the tap that shut it counts";
    stepSeconds(2.1F);
    tap({0, 0});
    EXPECT_TRUE(window.checkwind) << "the next tap opens it";
    stepSeconds(1.0F);
    tap({0, 0});  // shut again while the opening settles
    // This is 2.2 s after the opening tap, past the time the opening ends, but only 1.2 s into the
    // shutting. If the opening's end still took effect, the flag would already be true here.
    stepSeconds(1.2F);
    EXPECT_FALSE(window.check_door_is_open_or_close) << "the opening's end does not cut the shutting short";
    EXPECT_FALSE(outside().isPlaying());
    // Now 2.2 s after the shutting tap, so the window is ready again, and it stays silent because
    // it ended up shut.
    stepSeconds(1.0F);
    EXPECT_TRUE(window.check_door_is_open_or_close);
    EXPECT_FALSE(outside().isPlaying());
}

// The chair names itself as the script and the collider to switch off, and the seat as the
// collider to open when it stands.
TEST_F(FixtureTest, TheToppledChairStandsUpOnceAndItsSeatOpensWhenItStands) {
    scene(
        object("Chair", {3, -3}, box(2, 2) + R"(, {"type": "reset_chair_to_it_posiotion", "pl": "chair_thud",
                     "myscripte_to_off_after_done": "Chair", "my_will_be_off_after_done": "Chair",
                     "chaircollideroff": "Seat"})") +
        object("Seat", {3, 3}, box(1, 1)));
    const Collider2D& seat = *find("Seat")->getComponent<Collider2D>();
    EXPECT_FALSE(seat.enabled());
    tap({3, -3});
    EXPECT_FALSE(find("Chair")->getComponent<Collider2D>()->enabled());
    stepSeconds(0.9F);
    EXPECT_FALSE(seat.enabled());
    // The seat is still closed at 0.9 s and open at 1.05 s, so nothing can use it before the chair
    // has finished standing up.
    stepSeconds(0.15F);
    EXPECT_TRUE(seat.enabled());
    // The chair ends in a fixed pose that does not depend on where it lay: from (3, -3) it goes to
    // this place and angle.
    test::expectNear(find("Chair")->transform().worldPosition(), {1.02F, -1.49F, 0});
    EXPECT_NEAR(find("Chair")->transform().worldEulerAngles().z, 103.44F, 0.05F);
    // With both the script and the collider off, a later tap cannot start the movement again.
    EXPECT_FALSE(find("Chair")->getComponent<reset_chair_to_it_posiotion>()->enabled());
}

TEST_F(FixtureTest, TheTrolleyIsTakenAndItsButtonGivesItBackAndTakesItAgain) {
    scene(object("Shopper", {5, 0}, "") +
          object("Trolley", {-3, 0},
                 box(2, 2) + R"(, {"type": "rolling_cart_click_to_active", "newParent": "Shopper",
                     "clid": "Basket", "cartcol": "Trolley", "btn_to_cancle": "Button"})") +
          object("Basket", {-3, 2}, "") +
          object("Button", {3, 3},
                 box(1.5F, 1.5F) + R"(, {"type": "button_to_cancle_cart_use", "cart1": "Trolley",
                     "cart2": "Basket", "newpartent": "Shopper", "tick": "Button/Tick", "cross": "Button/Cross"})",
                 object("Tick", {0, 0}, "") + object("Cross", {0, 0}, "")));
    // The scene text creates the button active, so the props themselves must have hidden it before
    // the trolley is tapped.
    EXPECT_FALSE(shown("Button"));
    tap({-3, 0});
    EXPECT_TRUE(shown("Button"));
    EXPECT_FALSE(find("Trolley")->getComponent<Collider2D>()->enabled()) << "once taken it stays taken";
    // Kept as a pointer so that the parents can be compared by identity.
    const Transform* shopper = &find("Shopper")->transform();
    // The button starts at 1 (the trolley stands free), so every frame takes both out to the scene root.
    EXPECT_EQ(find("Trolley")->transform().parent(), nullptr);
    EXPECT_TRUE(shown("Button/Tick"));
    // The button switches between two states: this tap puts both things under the shopper and
    // shows the cross, and the next one frees them and shows the tick.
    tap({3, 3});
    EXPECT_EQ(find("Trolley")->transform().parent(), shopper);
    EXPECT_EQ(find("Basket")->transform().parent(), shopper);
    EXPECT_TRUE(shown("Button/Cross"));
    EXPECT_FALSE(shown("Button/Tick"));
    // Changing the parent must keep the world position. Had the local position been kept under a
    // shopper at (5, 0), the basket would have jumped to (2, 2).
    test::expectNear(find("Basket")->transform().worldPosition(), {-3, 2, 0});
    tap({3, 3});
    EXPECT_EQ(find("Trolley")->transform().parent(), nullptr);
    EXPECT_TRUE(shown("Button/Tick"));
}

TEST_F(FixtureTest, TheStandGivesUpItsGroundWhileItHoldsSomething) {
    scene(object("Stand", {0, 0},
                 box(2, 2) + R"(, {"type": "isuees_stand", "hide_ground": "Ground", "myChild": "Top"})") +
          object("Ground", {0, 1}, box(2, 0.3F)) + object("Top", {0, 2}, "") + object("Toy", {4, 0}, ""));
    const Collider2D& ground = *find("Ground")->getComponent<Collider2D>();
    const Collider2D& stand = *find("Stand")->getComponent<Collider2D>();
    // The toy is put there by changing its parent, with no call to the stand. The stand has to
    // notice the child by itself, so a frame is needed before the check.
    find("Toy")->transform().setParent(&find("Top")->transform());
    step();
    EXPECT_FALSE(ground.enabled());
    EXPECT_FALSE(stand.enabled());
    // Emptying the top must bring both colliders back, so the stand reacts to what it holds now
    // and not just to the first thing placed.
    find("Toy")->transform().detach();
    step();
    EXPECT_TRUE(ground.enabled());
    EXPECT_TRUE(stand.enabled());
}

TEST_F(FixtureTest, TheGhostStaysAwayTenSecondsAndTheSpiderStaysDown) {
    scene(object("Ghost", {-3, 0},
                 R"({"type": "SpriteRenderer", "sprite": "items/cup"}, )" + box(2, 2) +
                     R"(, {"type": "click_wanish_ghost", "layer1": "Ghost", "thisisme": "Ghost"})") +
          object("Spider", {3, 0}, "",
                 object("Walker", {0, 0},
                        box(2, 2) + R"(, {"type": "Animator", "controller": "activities/spider_walk"},
                     {"type": "ParticleSystem"}, {"type": "kill_the_spider_faster", "tap": "spider_boing",
                     "moves": "Spider/Walker", "deads": "Spider/Walker/Body",
                     "spider_is_dead_off_the_collisder": "Spider/Walker", "sp": "Spider/Walker"})",
                        object("Body", {0, 0},
                               R"({"type": "Animator", "controller": "activities/spider_dead"})"))));
    auto& spider = *find("Spider/Walker")->getComponent<kill_the_spider_faster>();
    step();

    tap({-3, 0});
    stepSeconds(1.05F);
    EXPECT_FLOAT_EQ(find("Ghost")->getComponent<SpriteRenderer>()->color.a, 0.0F);
    // With the 1.05 s above this makes 9.55 s, when the ghost must still refuse taps. The next 0.6
    // s brings it to 10.15 s, just past the ten seconds.
    stepSeconds(8.5F);
    EXPECT_FALSE(find("Ghost")->getComponent<Collider2D>()->enabled());
    stepSeconds(0.6F);
    EXPECT_TRUE(find("Ghost")->getComponent<Collider2D>()->enabled());
    // The picture gets a further 1.05 s to fade back in before it is checked.
    stepSeconds(1.05F);
    EXPECT_FLOAT_EQ(find("Ghost")->getComponent<SpriteRenderer>()->color.a, 1.0F);

    tap({3, 0});
    // The tap sets the flag on the body's animator and stops the walker's, so the two must be told
    // apart when the scene is changed.
    EXPECT_TRUE(spider.deads->getBool("dead"));
    EXPECT_FALSE(spider.moves->enabled());
    EXPECT_TRUE(spider.sp->isEmitting());
    // The burst of particles is short: it runs at the tap and must have ended within 0.45 s.
    stepSeconds(0.45F);
    EXPECT_FALSE(spider.sp->isEmitting());
    // Twice the ghost's time away, to show that the spider has no such return.
    stepSeconds(20.0F);
    EXPECT_TRUE(spider.deads->getBool("dead"));
    EXPECT_FALSE(find("Spider/Walker")->getComponent<Collider2D>()->enabled());
}

TEST_F(FixtureTest, TheSoundFromOutsideReplacesTheMusicAtTheStart) {
    scene(object("Outside", {0, 0}, R"({"type": "change_bg", "bgoutside": "outside_birds"})"));
    // The fixture's scene stops the music after its first frame; a fresh start shows the change.
    AudioSource& music = *find("BgSound")->getComponent<AudioSource>();
    EXPECT_EQ(music.clip.name, "outside_birds");
}

// The member is a short label used for the test name and the failure message; the component is the
// JSON of the prop under test.
struct PanelCase {
    const char* member;
    std::string component;
};

class TapThroughPanelTest : public FixtureTest, public ::testing::WithParamInterface<PanelCase> {};

// The panel is 900 by 900 and lies over the prop at the origin, so the tap meets both. Ten frames
// are run so that a late reaction would show as well.
TEST_P(TapThroughPanelTest, ATapOnAPanelOverAPropDoesNotReachIt) {
    scene(object("Prop", {0, 0},
                 R"({"type": "SpriteRenderer", "sprite": "items/cup"}, )" + box(2, 2) +
                     R"(, {"type": "Animator", "controller": "activities/wiggle"}, )" +
                     GetParam().component) +
          R"(, {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                {"name": "Panel", "components": [{"type": "RectTransform", "sizeDelta": [900, 900]}, {"type": "Image"}]}]})");
    const nlohmann::json before = snapshot();
    tap({0, 0});
    step(10);
    // Comparing inside EXPECT_TRUE keeps a failure readable: the message prints the difference
    // between the snapshots instead of both in full.
    EXPECT_TRUE(snapshot() == before) << GetParam().member << " heard a tap meant for the panel\n"
                                      << nlohmann::json::diff(before, snapshot()).dump();
}

// Props that need a target name "Prop", the object built in the test, so the names here and there
// must match. A new prop that listens for taps can be covered by adding a case.
INSTANTIATE_TEST_SUITE_P(
    Props, TapThroughPanelTest,
    ::testing::Values(
        PanelCase{"guitar", R"({"type": "guitar_controller", "tabsound": "ui_click", "forloop": "guitar_tune",
                                    "btn": "Prop", "guitarss": "Prop"})"},
        PanelCase{"books", R"({"type": "books_animation_controller", "btn": "Prop"})"},
        PanelCase{"fire", R"({"type": "fire_on_off", "tap": "ui_click"})"},
        PanelCase{"trolley", R"({"type": "rolling_cart_click_to_active", "cartcol": "Prop"})"}),
    [](const ::testing::TestParamInfo<PanelCase>& info) { return std::string(info.param.member); });

}  // namespace
}  // namespace sprout::game
