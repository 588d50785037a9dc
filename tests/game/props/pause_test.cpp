// Every prop and activity that the pause holds ignores a tap (or a drag) while the play scene is
// paused, and reacts to the very same touch once it is not.
#include "tests/game/props/prop_fixture.h"

namespace sprout::game {
namespace {

using test::box;
using test::object;

// Each row carries the JSON of one scene with an object called Prop. The class below loads it,
// touches Prop once under the pause and once without, and compares whole snapshots of the scene,
// so a row needs no expected value of its own. The later fields are positional, which is why a
// drag without a recipe step is written as 0, true. Some members only move process-wide counters,
// so a row is judged against its own first snapshot and not against fixed numbers.
struct PausedCase {
    const char* member;
    std::string objects;
    int recipeStep = 0;  // the recipe's step the member acts at; 0 when it has none
    bool drag = false;   // a drag of one unit to the right rather than a tap
};

// The collider reaches 0.75 units each way from the given position. The component text is pasted
// in as it is, so it may hold several JSON components joined by commas, as the chak_draing row
// does.
std::string simple(const std::string& component, Vec2 at = {0, 0}) {
    return object(
        "Prop", at,
        R"({"type": "SpriteRenderer", "sprite": "items/cup"}, )" + box(1.5F, 1.5F) + ", " + component);
}

// The child's name has to match the path inside the component text, as in "Prop/Bat" with "Bat".
// The child sits at (3, 3) without a collider, well outside Prop's box, so the touch can only land
// on Prop.
std::string withChild(const std::string& component, const std::string& childName) {
    return object("Prop", {0, 0}, box(1.5F, 1.5F) + ", " + component,
                  object(childName, {3, 3}, R"({"type": "SpriteRenderer", "sprite": "items/cup"})"));
}

// The snapshot records the name of the Animator's current state, so a change of state alone is
// enough to count as a reaction.
std::string animated(const std::string& component, const std::string& controller) {
    return object(
        "Prop", {0, 0},
        box(1.5F, 1.5F) + R"(, {"type": "Animator", "controller": ")" + controller + R"("}, )" + component);
}

// The object must keep the name Prop, because touch() finds it by that name. Fields that refer to
// objects give a path from the top of the scene, and many rows simply point them back at Prop. The
// rows with a recipe step differ in both step and gesture: knife_state_1 is tapped at 1,
// apple_move_state2 dragged at 2, milk_glass dragged at 3 and jusicer_controller tapped at 4.
std::vector<PausedCase> pausedCases() {
    return {
        {"photo1_change_efffect", simple(R"({"type": "photo1_change_efffect", "btn": "Prop"})")},
        {"clock_clicking",
         animated(R"({"type": "clock_clicking", "btn": "Prop", "guitarss": "Prop"})", "activities/clock")},
        {"new_animator",
         animated(R"({"type": "new_animator", "shake": "ui_click", "btn": "Prop", "guitarss": "Prop"})",
                  "activities/wiggle")},
        {"testtube_animation_controller",
         animated(R"({"type": "testtube_animation_controller", "btn": "Prop", "guitarss": "Prop"})",
                  "activities/wiggle")},
        {"sekeleton_animation",
         animated(
             R"({"type": "sekeleton_animation", "sekeleton": "ui_click", "btn": "Prop", "guitarss": "Prop"})",
             "activities/wiggle")},
        {"click_scary_animation",
         withChild(R"({"type": "click_scary_animation", "anim": "Prop/Bat"})", "Bat")},
        {"click_wanish_ghost",
         simple(R"({"type": "click_wanish_ghost", "layer1": "Prop", "thisisme": "Prop"})")},
        {"kill_the_spider_faster",
         animated(R"({"type": "kill_the_spider_faster", "tap": "ui_click", "deads": "Prop",
                      "spider_is_dead_off_the_collisder": "Prop"})",
                  "activities/spider_dead")},
        {"clickcatal", simple(R"({"type": "clickcatal", "btn": "Prop"})")},
        {"jokercolider_on", simple(R"({"type": "jokercolider_on"})")},
        {"jokercolider_off", simple(R"({"type": "jokercolider_off"})")},
        {"jokercolider_on2", simple(R"({"type": "jokercolider_on2"})")},
        {"jokercolider_off2", simple(R"({"type": "jokercolider_off2"})")},
        {"c1_open", simple(R"({"type": "c1_open"})")},
        {"c1_close", simple(R"({"type": "c1_close"})")},
        {"c2_on", simple(R"({"type": "c2_on"})")},
        {"c2_off", simple(R"({"type": "c2_off"})")},
        {"click_door2",
         withChild(R"({"type": "click_door2", "btn": "Prop", "dooropen": "Prop/Open"})", "Open")},
        {"click_door_to_close",
         withChild(R"({"type": "click_door_to_close", "doorclose": "ui_click", "thisisme": "Prop/Other"})",
                   "Other")},
        {"click_door_to_open",
         withChild(R"({"type": "click_door_to_open", "dooropen": "ui_click", "thisisme": "Prop/Other"})",
                   "Other")},
        {"click_to_close",
         withChild(R"({"type": "click_to_close", "caropen": "ui_click", "thisisme": "Prop/Other"})",
                   "Other")},
        {"click_to_open_door",
         withChild(R"({"type": "click_to_open_door", "caropen": "ui_click", "thisisme": "Prop/Other"})",
                   "Other")},
        {"click_firdge", withChild(R"({"type": "click_firdge", "forloop": "fridge_open", "fortap": "ui_click",
                                       "btn": "Prop", "dooropen": "Prop/Open"})",
                                   "Open")},
        {"open_door", withChild(R"({"type": "open_door", "doorleft": "Prop/Leaf", "btn": "Prop"})", "Leaf")},
        {"oven_door", withChild(R"({"type": "oven_door", "backbtn": "Prop/Out"})", "Out")},
        {"on_click_light",
         withChild(
             R"({"type": "on_click_light", "clicksound": "ui_click", "btn": "Prop", "light": "Prop/Light"})",
             "Light")},
        {"roof_light_controller",
         withChild(R"({"type": "roof_light_controller", "candleon": "ui_click", "candleoff": "ui_click",
                       "btn": "Prop", "dooropen": "Prop/Light"})",
                   "Light")},
        {"water_on_loop", simple(R"({"type": "water_on_loop", "forloop": "tap_water", "fortap": "ui_click",
                                     "btn": "Prop"})")},
        {"reset_chair_to_it_posiotion",
         simple(R"({"type": "reset_chair_to_it_posiotion", "pl": "ui_click"})")},
        {"button_to_cancle_cart_use",
         withChild(R"({"type": "button_to_cancle_cart_use", "tick": "Prop/Tick"})", "Tick")},
        {"controll_window_movement",
         animated(R"({"type": "controll_window_movement", "forloop": "tap_water", "fortap": "ui_click",
                      "btn": "Prop", "windowopen": "Prop"})",
                  "activities/window")},
        {"broom_controller", simple(R"({"type": "broom_controller", "tapsound": "ui_click"})"), 0, true},
        {"chak_draing", simple(R"({"type": "chak_draing"}, {"type": "chalk_trail"})", {-8, 2}), 0, true},
        {"black_borad_drawing",
         simple(R"({"type": "black_borad_drawing", "btn": "Prop", "thisisme": "Prop"})")},
        {"knife_state_1", simple(R"({"type": "knife_state_1", "tap": "ui_click", "my_collider": "Prop"})"),
         1},
        {"apple_move_state2", simple(R"({"type": "apple_move_state2", "tap": "ui_click", "bolw": "Prop"})"),
         2, true},
        {"milk_glass", simple(R"({"type": "milk_glass", "tap": "ui_click", "bolw": "Prop"})"), 3, true},
        {"jusicer_controller",
         simple(
             R"({"type": "jusicer_controller", "juicer": "juicer", "tap": "ui_click", "thisisme": "Prop"})"),
         4},
        {"wood_controller", simple(R"({"type": "wood_controller", "tapsound": "ui_click", "bolw": "Prop"})"),
         0, true},
        {"wood_controller2",
         simple(R"({"type": "wood_controller2", "tapsound": "ui_click", "bolw": "Prop"})"), 0, true},
        {"wood_controller3",
         simple(R"({"type": "wood_controller3", "tapsound": "ui_click", "bolw": "Prop"})"), 0, true},
        {"guitar_controller",
         animated(
             R"({"type": "guitar_controller", "tabsound": "ui_click", "forloop": "tap_water", "btn": "Prop",
                      "guitarss": "Prop"})",
             "activities/wiggle")},
        {"magic_box_controller",
         animated(R"({"type": "magic_box_controller", "btn": "Prop", "guitarss": "Prop"})",
                  "activities/bounce")},
        {"dart_through_minigame",
         withChild(R"({"type": "dart_through_minigame", "dart_through": "Prop/Dart", "btn": "Prop"})",
                   "Dart")},
    };
}

// The fixture's constructor clears the pause and the recipe step before SetUp runs, so each scene
// loads unpaused whatever the row before it left behind.
class PausedPropTest : public test::PropFixture, public ::testing::WithParamInterface<PausedCase> {
  protected:
    void SetUp() override {
        scene(GetParam().objects);
        // Set once the scene is up, so nothing that runs during loading can overwrite it. Rows
        // with 0 keep the value the fixture's constructor gave.
        if (GetParam().recipeStep != 0) state::update = GetParam().recipeStep;
        // This frame lets the prop act on the new recipe step before the first snapshot. Otherwise
        // that change would fall inside the paused touch and pass for a reaction to it.
        step();
    }
    // The touch a child gives the prop, then time for whatever it starts to show.
    void touch() {
        // The position is copied before the press, so the drag is measured from where the finger
        // went down even when the prop follows it.
        const Vec2 at = find("Prop")->transform().worldPosition().xy();
        if (GetParam().drag) {
            press(at);
            step();
            // The drag goes in two halves with a frame after each. From x = 0 the finger is at
            // 0.5, still inside the box, and then at 1.0, past its edge at 0.75.
            moveTo({at.x + 0.5F, at.y});
            step();
            moveTo({at.x + 1.0F, at.y});
            step();
            release();
            step();
        } else {
            tap(at);
        }
        // A reaction has to be visible at the end of these six frames. One that starts later, or
        // has already undone itself, would look like no reaction at all.
        step(6);
    }
};

// Both touches happen in the same scene, paused one first. The other order would leave the prop
// already changed, perhaps busy, when the pause is tried.
TEST_P(PausedPropTest, IgnoresTheTouchWhilePausedAndTakesItAfterwards) {
    setPaused(true);
    // The snapshot leaves out the frame number and the time, so the frames that touch() steps
    // through do not count as a difference by themselves.
    const nlohmann::json before = snapshot();
    touch();
    EXPECT_TRUE(snapshot() == before) << GetParam().member << " reacted while paused";

    setPaused(false);
    touch();
    // The first snapshot still serves here, because the check above has shown that the paused
    // touch left the scene equal to it.
    EXPECT_FALSE(snapshot() == before) << GetParam().member << " did not react once the pause ended";
}

INSTANTIATE_TEST_SUITE_P(EveryHeldMember, PausedPropTest, ::testing::ValuesIn(pausedCases()),
                         [](const ::testing::TestParamInfo<PausedCase>& info) {
                             // The member becomes part of the test's name, so it must be unique in
                             // the table and made of letters, digits and underscores only.
                             return std::string(info.param.member);
                         });

}  // namespace
}  // namespace sprout::game
