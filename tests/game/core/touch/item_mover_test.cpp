// The item mover: what it picks, how it carries, and the hold flags around every touch.
#include <ostream>
#include "engine/graphics/sprite_renderer.h"
#include "engine/physics/physics.h"
#include "game/core/placing_object_data.h"

#include "engine/audio/audio.h"
#include "game/core/holds.h"
#include "game/core/interactable.h"
#include "tests/game/core/touch/touch_scene.h"

namespace sprout::game {
namespace {

// Plays whole touches against the item mover and checks what it holds, where the held object goes
// and which flags are up. A test builds its objects with start, then follows each press, move or
// lift with a step and reads the state that frame left. A picked object becomes a root, so it goes
// by its bare name while held and is under Room again once let go. The lift only starts a wait of
// 0.05 s, after which the object is released. ItemMover::stop, CameraController::stop and the
// GameManager flags are shared state that some tests also set directly.
class ItemMoverTest : public test::TouchFixture {
  protected:
    // Gives one layer name per sprite of the object and its children, in query order, so a test
    // can compare the whole list. The path must resolve, as the result of find is used unchecked.
    std::vector<std::string> layersOf(const std::string& path) {
        std::vector<std::string> layers;
        for (auto* sprite : find(path)->getComponentsInChildren<SpriteRenderer>(true))
            layers.push_back(sprite->sortingLayerName);
        return layers;
    }
};

TEST_F(ItemMoverTest, PickUpLiftsTheObjectOntoTheDragLayerAndHoldsTheCamera) {
    start(test::cup("Cup", 2, -3));
    press({2, -3});
    step();
    ASSERT_EQ(held(), find("Cup")) << "the cup is held, and a root now";
    EXPECT_EQ(find("Cup")->transform().parent(), nullptr);
    EXPECT_EQ(layersOf("Cup"), (std::vector<std::string>{"Drag_Layer"}));
    EXPECT_TRUE(ItemMover::stop);
    EXPECT_TRUE(CameraController::stop);
    EXPECT_EQ(ItemMover::previousPosition, (Vec3{2, -3, 0}));
    EXPECT_FALSE(find("Cup")->getComponent<Interactable>()->ChildOfPAO);
}

TEST_F(ItemMoverTest, TheHeldObjectFollowsTheFingerAtItsFirstOffsetAndIsLetGoAMomentAfterTheLift) {
    start(test::cup("Cup", 2, -3));
    // The finger lands 0.3 to the right of the cup's centre and that offset is kept while
    // carrying: 4.3 - 0.3 = 4.0 in x. In y there is none, so the cup ends at -2.
    press({2.3F, -3});
    step();
    moveTo({4.3F, -2});
    step();
    EXPECT_NEAR(find("Cup")->transform().worldPosition().x, 4.0F, 1e-3);
    EXPECT_NEAR(find("Cup")->transform().worldPosition().y, -2.0F, 1e-3);
    release();
    step();  // the touch ends; the release waits 0.05 s
    EXPECT_EQ(held(), find("Cup"));
    EXPECT_TRUE(ItemMover::stop);
    stepSeconds(0.05F);
    EXPECT_EQ(held(), nullptr);
    EXPECT_FALSE(ItemMover::stop);
    EXPECT_FALSE(CameraController::stop);
    stepSeconds(1.0F);
    EXPECT_NEAR(find("Room/Cup")->transform().worldPosition().y, -4.0F, 1e-3) << "it fell to the floor";
}

struct ScaleCase {
    float y;
    float scale;
};

// WithParamInterface is added beside the fixture because TestWithParam would bring in a second
// ::testing::Test base.
class ItemMoverScaleTest : public ItemMoverTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ItemMoverScaleTest, TheHeldObjectIsScaledByItsHeightOnTheScreen) {
    start(test::cup("Cup", 0, -3));
    press({0, -3});
    step();
    moveTo({0, GetParam().y});
    step();
    EXPECT_NEAR(find("Cup")->transform().localScale().x, GetParam().scale, 1e-4);
}

// The scale is 0.4 at y = 0 and 1 at y = -2, and halfway between, at -1, it is 0.7, the middle of
// the two. The cases at 2 and -3.5 lie past the ends and show that the scale stops changing there.
INSTANTIATE_TEST_SUITE_P(Heights, ItemMoverScaleTest,
                         ::testing::Values(ScaleCase{2.0F, 0.4F}, ScaleCase{0.0F, 0.4F},
                                           ScaleCase{-1.0F, 0.7F}, ScaleCase{-2.0F, 1.0F},
                                           ScaleCase{-3.5F, 1.0F}));

TEST_F(ItemMoverTest, DraggingPastTheBackgroundsHalfHeightStopsAtTheLimit) {
    start(test::cup("Cup", 0, -3));
    press({0, -3});
    step();
    moveTo({0, 4.9F});
    step();
    moveTo({0, 4.99F});  // the offset is 0: the finger's point would be above the limit of 5
    step();
    EXPECT_LE(find("Cup")->transform().worldPosition().y, 5.0F + 1e-4F);
    // Given in screen pixels, 200 above the top edge. With 1080 pixels for 10 units this is y =
    // (1280 - 540) / 108, about 6.85, and the cup must still stop at 5.
    input().queueEvent(InputEvent::pointerMove(0, {960, 1080 + 200}));
    step();
    EXPECT_NEAR(find("Cup")->transform().worldPosition().y, 5.0F, 1e-4);
}

// Nothing is carried here, yet the lift starts the same 0.05 s wait, and its end clears the flags
// no matter who raised them. A camera hold set during a touch does not outlive it.
TEST_F(ItemMoverTest, EveryTouchEndClearsBothHoldsAMomentLater) {
    start("");
    press({10, 3});  // nothing there
    step();
    CameraController::stop = true;  // a mechanism held the camera during this touch
    release();
    step();
    EXPECT_TRUE(CameraController::stop);
    stepSeconds(0.05F);
    EXPECT_FALSE(CameraController::stop);
    EXPECT_FALSE(ItemMover::stop);
}

TEST_F(ItemMoverTest, ATouchRightAfterALiftPicksNothingUntilTheObjectIsLetGo) {
    start(test::cup("Cup", 0, -3) + test::cup("Other", 5, -3));
    press({0, -3});
    step();
    release();
    step();
    // The cup is still held, so this press is refused, and it is not saved up either: Other stays
    // under Room although the finger is still down when the cup goes.
    press({5, -3});  // within 0.05 s
    step();
    EXPECT_EQ(held(), find("Cup"));
    stepSeconds(0.1F);
    EXPECT_EQ(held(), nullptr);
    EXPECT_EQ(find("Room/Other")->transform().parent(), &find("Room")->transform());
}

struct ChoiceCase {
    const char* what;
    std::string objects;
    const char* chosen;
};

class ItemMoverChoiceTest : public ItemMoverTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ItemMoverChoiceTest, ChoosesByLayerThenPriorityThenQueryOrder) {
    start(GetParam().objects);
    press({0, -3});
    step();
    // An empty name means that no pick is expected. Any other is looked up bare, since the picked
    // object is a root by now.
    GameObject* expected = GetParam().chosen[0] == '\0' ? nullptr : find(GetParam().chosen);
    EXPECT_EQ(held(), expected) << GetParam().what;
}

// The two cups of a pair lie 0.1 apart, so the press hits both and only the rule decides. Order 1
// on the character layer beats order 50 on the default one; within a layer 8 beats 3; at 4 against
// 4 the object listed first is taken.
INSTANTIATE_TEST_SUITE_P(
    Choices, ItemMoverChoiceTest,
    ::testing::Values(ChoiceCase{"the character layer beats any default order",
                                 test::cup("Front", 0, -3, 50) +
                                     test::cup("Friend", 0.1F, -3, 1, "Character_Layer"),
                                 "Friend"},
                      ChoiceCase{"the higher priority wins on one layer",
                                 test::cup("Back", 0, -3, 3) + test::cup("Front", 0.1F, -3, 8), "Front"},
                      ChoiceCase{"equal priority: the earlier collider",
                                 test::cup("First", 0, -3, 4) + test::cup("Second", 0.1F, -3, 4), "First"},
                      ChoiceCase{"sprites on neither layer are never chosen",
                                 test::cup("Dragged", 0, -3, 4, "Drag_Layer"), ""}));

TEST_F(ItemMoverTest, AnObjectThatMayNotBeDraggedIsNeverPicked) {
    start(test::cup("Cup", 0, -3));
    find("Room/Cup")->getComponent<Interactable>()->isAllowToDrag = false;
    press({0, -3});
    step();
    EXPECT_EQ(held(), nullptr);
    EXPECT_FALSE(ItemMover::stop);
}

TEST_F(ItemMoverTest, APanelOrARideIgnoresTouches) {
    start(test::cup("Cup", 0, -3));
    GameManager::Instance().ForUI = true;
    press({0, -3});
    step();
    EXPECT_EQ(held(), nullptr);
}

// ---- What a pick-up sounds like, shows and switches off.

struct PickUpSoundCase {
    const char* name;
    std::string objects;
    int playing;  // sounds playing right after the press
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the struct's namespace;
// without it a failing case is printed as raw bytes.
void PrintTo(const PickUpSoundCase& c, std::ostream* out) {
    *out << c.name;
}

class PickUpSoundTest : public ItemMoverTest, public ::testing::WithParamInterface<PickUpSoundCase> {};

TEST_P(PickUpSoundTest, AnItemTapsACharacterGreetsAndNothingTakenIsSilent) {
    start(GetParam().objects);
    press({0, -3});
    step();
    // Counted in the frame of the press, with the finger still down, so no sound of a landing can
    // add to the number.
    EXPECT_EQ(audioOf(world())->mixer().playingCount(), GetParam().playing) << GetParam().name;
}

// The leading comma lets this text follow the objects already in the room's list. The expected
// count of 1 means that one of the three voices is played, not all of them.
const std::string kKid = R"(, {"name": "Kid", "tag": "Character", "position": [0, -3, 0], "components": [
    {"type": "SpriteRenderer", "sprite": "items/cup", "sortingOrder": 5}, {"type": "BoxCollider2D"},
    {"type": "CharacterManager", "isInCharacterBar": false, "arrayOfHands": [null, null],
     "CharacterVoices": ["voice_girl_1", "voice_girl_2", "voice_girl_3"]}]})";

INSTANTIATE_TEST_SUITE_P(
    Sounds, PickUpSoundTest,
    ::testing::Values(PickUpSoundCase{"AnItemPlaysItsTapSound", test::cup("Cup", 0, -3), 1},
                      PickUpSoundCase{"AnItemWithoutOneIsQuiet",
                                      R"(, {"name": "Box", "position": [0, -3, 0], "components": [
                                          {"type": "SpriteRenderer", "sprite": "items/cup", "sortingOrder": 5},
                                          {"type": "BoxCollider2D"}, {"type": "Interactable"}]})",
                                      0},
                      PickUpSoundCase{"ACharacterGreetsWithItsVoice", kKid, 1},
                      PickUpSoundCase{"NothingTakenNothingHeard", test::cup("Far", 6, -3), 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemMoverTest, TheObjectShownWhileHeldIsHiddenAgainAfterTheRelease) {
    start(test::cup("Cup", 0, -3) + R"(, {"name": "Steam", "active": false})");
    GameObject* steam = nullptr;  // switched off, so only its parent finds it
    for (Transform* child : find("Room")->transform().children()) {
        if (child->gameObject().name() == "Steam") steam = &child->gameObject();
    }
    ASSERT_NE(steam, nullptr);
    find("Room/Cup")->getComponent<Interactable>()->ObjectToTurnOnTap = steam;
    press({0, -3});
    step();
    EXPECT_TRUE(steam->activeSelf()) << "shown while held";
    release();
    step();
    stepSeconds(0.1F);
    EXPECT_FALSE(steam->activeSelf()) << "hidden once let go";
}

TEST_F(ItemMoverTest, AreasTheObjectCarriesAreOffWhileItIsHeld) {
    start(test::cup("Cup", 0, -3));
    GameObject& tray = world().createObject("Tray", &find("Room/Cup")->transform());
    auto& trayCollider = tray.addComponent<BoxCollider2D>(Vec2{0.3F, 0.1F});
    tray.addComponent<PlacingObjectData>().myCollider2D = &trayCollider;
    step();
    press({0, -3});
    step();
    ASSERT_EQ(held(), find("Cup"));
    EXPECT_FALSE(trayCollider.enabled()) << "nothing lands on a carried plate";
    release();
    step();
    // A full second, so that both the release wait and the fall are over before the area is
    // expected back.
    stepSeconds(1.0F);
    EXPECT_TRUE(trayCollider.enabled());
}

struct GateCase {
    const char* name;
    bool forUI;
    bool forMiniGame;
    bool stop;
};
void PrintTo(const GateCase& c, std::ostream* out) {
    *out << c.name;
}

class GateTest : public ItemMoverTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(GateTest, APanelARideOrAHoldLetsNothingBePickedUp) {
    const GateCase& c = GetParam();
    start(test::cup("Cup", 0, -3));
    GameManager::Instance().ForUI = c.forUI;
    GameManager::Instance().ForMiniGame = c.forMiniGame;
    ItemMover::stop = c.stop;
    press({0, -3});
    step();
    EXPECT_EQ(held(), nullptr) << c.name;
    // Taking this cup plays one sound, so 0 shows that the gate comes before the sound and not
    // just before the lift.
    EXPECT_EQ(audioOf(world())->mixer().playingCount(), 0) << c.name << ": not even its tap sound";
    GameManager::Instance().ForUI = false;
    GameManager::Instance().ForMiniGame = false;
}

INSTANTIATE_TEST_SUITE_P(Gates, GateTest,
                         ::testing::Values(GateCase{"APanel", true, false, false},
                                           GateCase{"ARideOfTheLift", false, true, false},
                                           GateCase{"TheMoversHold", false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct HoldCase {
    Hold which;
    bool pickUp;
    bool pan;
};

// No scene is started, as Holds works on the static flags alone. Both must be clear at the start,
// or the cases that raise a single flag fail.
class HoldsTest : public test::TouchFixture, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(HoldsTest, HoldingAndLettingGoWriteOnlyTheFlagsAsked) {
    const HoldCase& c = GetParam();
    Holds::hold(c.which);
    EXPECT_EQ(ItemMover::stop, c.pickUp);
    EXPECT_EQ(CameraController::stop, c.pan);
    EXPECT_TRUE(Holds::holds(c.which));
    // With both flags up, letting go must clear those asked for and leave the other. For PickUp
    // that gives ItemMover::stop false and CameraController::stop true, the opposite of the case's
    // fields.
    Holds::hold(Hold::Both);
    Holds::letGo(c.which);
    EXPECT_EQ(ItemMover::stop, !c.pickUp);
    EXPECT_EQ(CameraController::stop, !c.pan);
    EXPECT_FALSE(Holds::holds(c.which));
}

INSTANTIATE_TEST_SUITE_P(Flags, HoldsTest,
                         ::testing::Values(HoldCase{Hold::PickUp, true, false},
                                           HoldCase{Hold::Pan, false, true},
                                           HoldCase{Hold::Both, true, true}));

}  // namespace
}  // namespace sprout::game
