// The juice recipe played as a child would: the knife, the apple into the juicer, the milk poured, the
// juicer blending; a step out of turn does nothing, and a prop pressed out of its step stays still
// even when its step comes while the finger is still down.
#include "engine/graphics/sprite_renderer.h"
#include "engine/physics/colliders.h"
#include "game/minigames/juice_recipe.h"
#include "game/props/shared_counters.h"
#include "tests/game/props/prop_fixture.h"

namespace sprout::game {
namespace {

using test::box;
using test::object;

// Plays a recipe whose progress is held in the shared counter state::update, which goes from 1 to
// 5 as the knife, the apple, the glass and the juicer take their turns. The scene comes from
// kitchen, and RecipeTest adds tags, hides what must start hidden and offers gestures that bring
// the recipe to a wanted step. One test walks the whole order, a table of cases tries gestures
// ahead of their turn or repeated, and two more cover a refused press and an apple caught on its
// way back. Waits matter, since most steps finish some time after the gesture.
constexpr Vec2 kKnife{-6, -2};
constexpr Vec2 kApple{-2, -2};
constexpr Vec2 kGlass{2, -3};
constexpr Vec2 kJuicer{6, -2};
// The drop target sits 2.5 above the juicer's centre and is an object of its own, so dropping
// something in and tapping the juicer are aimed at different places.
constexpr Vec2 kMouth{6, 0.5F};

// The components find each other by name in the text: "Hint Apple" is named by both the knife and
// the apple, and "Jug Milk" by both the glass and the juicer. Renaming an object means changing
// every string that mentions it.
std::string kitchen() {
    const std::string sprite = R"({"type": "SpriteRenderer", "sprite": "fruit/apple", "sortingOrder": 2})";
    const std::string body = R"({"type": "Rigidbody2D", "bodyType": "Kinematic"})";
    return object("Recipe", {0, 0}, R"({"type": "state"})") +
           object("Lid", {6, 0.8F}, R"({"type": "SpriteRenderer", "sprite": "items/plate"})") +
           object("Knife", kKnife,
                  sprite + ", " + box() +
                      R"(, {"type": "knife_state_1", "tap": "ui_click", "applecut": "knife_chop",
                            "next_indector": "Hint Apple", "off_apple": "Whole Apple", "show_next_apple": "Apple",
                            "my_collider": "Knife", "Me": "Knife", "cap": "Lid", "caps": "Lid"})") +
           object("Whole Apple", {-4, -2}, sprite) + object("Hint Apple", {-2, 0}, sprite) +
           object("Hint Glass", {2, 0}, sprite) +
           object("Apple", kApple,
                  sprite + ", " + box() + ", " + body +
                      R"(, {"type": "apple_move_state2", "tap": "ui_click", "animateroll": "Apple Pieces",
                            "next_indector": "Hint Apple", "next_indector2": "Hint Glass", "bolw": "Apple"})") +
           object("Apple Pieces", {6, -1}, sprite) +
           object("Glass", kGlass,
                  sprite + ", " + box() + ", " + body +
                      R"(, {"type": "milk_glass", "milk": "liquid_pour", "tap": "ui_click", "bolw": "Glass",
                            "next_indector": "Hint Glass", "milke_in_glass": "Glass Milk", "milk_in_jug": "Jug Milk",
                            "me": "Glass", "cap": "Lid", "caps": "Lid"})") +
           object("Glass Milk", {2, -3}, sprite) + object("Jug Milk", {6, -2.5F}, sprite) +
           object("Juicer", kJuicer,
                  sprite + ", " + box() +
                      R"(, {"type": "jusicer_controller", "juicer": "juicer", "tap": "ui_click",
                            "mixture": "Mixture", "milklayer": "Jug Milk", "thisisme": "Juicer"})") +
           object("Mixture", {6, -1.5F}, sprite) +
           object("Mouth", kMouth, box(1.2F, 1.2F, true) + R"(, {"type": "check_juicer_machine"})");
}

// The helpers are public because the lambdas in the case table call them from outside the class
// through a RecipeTest reference.
class RecipeTest : public test::PropFixture {
  public:
    void SetUp() override {
        scene(kitchen());
        find("Mouth")->setTag("juice");
        find("Apple")->setTag("fruit");
        // These start hidden so that their appearance can be tested. Later checks read a null
        // findObject as a sign that an object is hidden.
        find("Mixture")->setActive(false);
        find("Hint Apple")->setActive(false);
        find("Hint Glass")->setActive(false);
        step();
    }
    float alphaOf(const char* name) { return find(name)->getComponent<SpriteRenderer>()->color.a; }
    void tapAt(Vec2 at) { tap(at); }
    void cutTheApple() {
        tap(kKnife);
        stepSeconds(1.1F);
    }
    void appleIntoJuicer() { drag(kApple, kMouth, 6, 1.2F); }
    void milkIntoJuicer() { drag(kGlass, kMouth, 6, 2.2F); }
};

TEST_F(RecipeTest, TheFourStepsInTheirOrderMakeTheJuice) {
    // The counter is static, so a value left over from another test would show up here.
    ASSERT_EQ(state::update, 1);
    tap(kKnife);
    // Checked before the wait, because the knife must refuse a second tap while the cut is still
    // running.
    EXPECT_FALSE(find("Knife")->getComponent<Collider2D>()->enabled()) << "the knife cannot be tapped twice";
    stepSeconds(1.1F);
    EXPECT_EQ(state::update, 2);
    EXPECT_FALSE(world().findObject("Whole Apple"));
    EXPECT_TRUE(find("Hint Apple")->activeSelf());

    press(kApple);
    step();
    moveTo({2, -1});
    step();
    moveTo(kMouth);
    step(3);
    // Only the picture is gone at this point. The object itself stays until its step ends and is
    // looked up again further down.
    EXPECT_FLOAT_EQ(alphaOf("Apple"), 0.0F) << "the apple vanishes into the juicer at once";
    EXPECT_TRUE(find("Apple Pieces")->activeSelf());
    EXPECT_TRUE(CameraController::stop);
    // The finger is still down during this wait, so it is the contact with the juicer that frees
    // the camera, not the release.
    stepSeconds(0.5F);
    EXPECT_FALSE(CameraController::stop) << "the camera is free 0.5 s after the contact";
    release();
    // Together with the 0.5 s above this is 1.1 s after the contact, when the counter must have
    // moved on to 3.
    stepSeconds(0.6F);
    EXPECT_EQ(state::update, 3);
    EXPECT_EQ(world().findObject("Apple"), nullptr) << "the apple is put away";
    EXPECT_TRUE(check_juicer_machine::checkfruit_in_jug);

    press(kGlass);
    step();
    moveTo(kMouth);
    step(3);
    // The finger is at (6, 0.5), yet the glass is expected elsewhere: on contact it stops
    // following the finger and takes a fixed pouring place.
    test::expectNear(find("Glass")->transform().worldPosition(), {-3.91F, 2.44F, 0});
    release();
    stepSeconds(1.0F);
    EXPECT_NEAR(find("Glass")->transform().worldEulerAngles().z, 96.89F, 0.5F) << "tilted to pour";
    // About 2.1 s after the release the pouring is over. The milk is shown by vertical scale, so
    // the jug has grown to 1 while the glass has shrunk to 0.
    stepSeconds(1.1F);
    EXPECT_EQ(state::update, 4);
    EXPECT_NEAR(find("Jug Milk")->transform().localScale().y, 1.0F, 1e-3F);
    EXPECT_NEAR(find("Glass Milk")->transform().localScale().y, 0.0F, 1e-3F);
    EXPECT_FALSE(find("Glass")->getComponent<Collider2D>()->enabled()) << "the glass cannot be used again";
    // The way home takes its own second after the counter has already reached 4.
    stepSeconds(1.1F);
    test::expectNear(find("Glass")->transform().worldPosition(), {kGlass.x, kGlass.y, 0});

    tap(kJuicer);
    // The counter moves at the tap itself, while the mixture and the sound run on for about two
    // seconds.
    EXPECT_EQ(state::update, 5);
    EXPECT_TRUE(find("Mixture")->activeSelf());
    EXPECT_TRUE(find("Juicer")->getComponent<AudioSource>()->isPlaying());
    stepSeconds(2.1F);
    EXPECT_FALSE(world().findObject("Mixture"));
    EXPECT_TRUE(find("Jug Milk")->activeSelf());
    EXPECT_FALSE(find("Juicer")->getComponent<AudioSource>()->isPlaying());
}

// One gesture made at the wrong time: what becomes the test's name, step is the counter value to
// reach first, and act is the gesture. As act is a plain function pointer, its lambdas cannot
// capture anything.
struct OutOfTurn {
    const char* what;
    int step;
    void (*act)(RecipeTest&);
};

class RecipeOutOfTurnTest : public RecipeTest, public ::testing::WithParamInterface<OutOfTurn> {};

TEST_P(RecipeOutOfTurnTest, DoesNothing) {
    // Earlier steps are played in order, so step 3 runs both lines and step 1 neither. The
    // assertion below confirms that the preparation worked before the gesture is judged.
    if (GetParam().step >= 2) cutTheApple();
    if (GetParam().step >= 3) appleIntoJuicer();
    ASSERT_EQ(state::update, GetParam().step);
    // At step 3 the apple has already been put away, so this is null and the position check at the
    // end is skipped.
    GameObject* apple = world().findObject("Apple");
    const Vec3 applePosition = apple != nullptr ? apple->transform().worldPosition() : Vec3{};
    GetParam().act(*this);
    // Effects can come up to a second late, so an immediate check could miss a step that was
    // wrongly started.
    stepSeconds(1.0F);
    EXPECT_EQ(state::update, GetParam().step);
    EXPECT_EQ(world().findObject("Mixture"), nullptr);
    if (apple != nullptr) test::expectNear(apple->transform().worldPosition(), applePosition);
}

// The names come from what. GoogleTest needs them unique within the suite and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Steps, RecipeOutOfTurnTest,
    ::testing::Values(OutOfTurn{"JuicerTappedFirst", 1, [](RecipeTest& t) { t.tapAt(kJuicer); }},
                      OutOfTurn{"AppleDraggedBeforeTheCut", 1, [](RecipeTest& t) { t.appleIntoJuicer(); }},
                      OutOfTurn{"MilkPouredBeforeTheCut", 1, [](RecipeTest& t) { t.milkIntoJuicer(); }},
                      OutOfTurn{"JuicerTappedBeforeTheApple", 2, [](RecipeTest& t) { t.tapAt(kJuicer); }},
                      OutOfTurn{"KnifeTappedAgain", 2, [](RecipeTest& t) { t.cutTheApple(); }},
                      OutOfTurn{"MilkPouredBeforeTheApple", 2, [](RecipeTest& t) { t.milkIntoJuicer(); }},
                      OutOfTurn{"JuicerTappedBeforeTheMilk", 3, [](RecipeTest& t) { t.tapAt(kJuicer); }}),
    [](const ::testing::TestParamInfo<OutOfTurn>& info) { return std::string(info.param.what); });

TEST_F(RecipeTest, AnAppleHeldFromBeforeItsStepStaysPutWhenTheStepComes) {
    press(kApple);  // refused: the apple is not cut yet
    step();
    // Writing the counter directly skips the knife, so nothing has shown the hints. That is why
    // "Hint Apple" must still be missing at the end.
    state::update = 2;  // the step arrives while the finger is still down
    moveTo({0, 1});
    step(3);
    release();
    step();
    test::expectNear(find("Apple")->transform().worldPosition(), {kApple.x, kApple.y, 0});
    EXPECT_EQ(world().findObject("Hint Apple"), nullptr) << "a refused press leaves the hints alone";
}

TEST_F(RecipeTest, AnAppleLetGoAwayGoesBackAndCanBeCaughtOnItsWay) {
    cutTheApple();
    press(kApple);
    step();
    moveTo({0, 2});
    step(2);
    release();
    // 0.3 s catches the apple partway home: it rests at y = -2, so anything above -1.9 shows that
    // it has not arrived yet.
    stepSeconds(0.3F);
    const Vec3 onItsWay = find("Apple")->transform().worldPosition();
    EXPECT_GT(onItsWay.y, kApple.y + 0.1F) << "it is still on its way back";
    press(onItsWay.xy());
    step();
    moveTo({onItsWay.x - 1.0F, onItsWay.y});
    step(20);
    test::expectNear(find("Apple")->transform().worldPosition(), {onItsWay.x - 1.0F, onItsWay.y, 0}, 0.02F);
    release();
    stepSeconds(1.1F);
    test::expectNear(find("Apple")->transform().worldPosition(), {kApple.x, kApple.y, 0});
    // Picking up the apple twice and letting it go twice must not leave the camera held.
    EXPECT_FALSE(CameraController::stop);
}

}  // namespace
}  // namespace sprout::game
