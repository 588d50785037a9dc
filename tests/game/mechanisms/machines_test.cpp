// The machines that hand out new objects and the drawing sheet, worked as a child would: choose a good
// and press the button, print bills, rub the sheet out with the eraser and draw it back with the pencil.
#include <gtest/gtest.h>

#include "engine/graphics/sprite_renderer.h"
#include "game/core/camera_controller.h"
#include "game/core/game_manager.h"
#include "game/mechanisms/vending_machine.h"
#include "mechanism_fixture.h"

namespace sprout::test {
namespace {

// Three goods behind the glass: a cup and a juice kept out of view (they may land on the tray) and a
// ball from its template. Items on a good's own spot are drawn by the machine's art, not copied.
std::string machine(const std::string& goods = R"(["#cupSource", "props/ball", "#juiceSource"])") {
    // Goods and ObjectsToGenerate match by index: good 0 at x = -2 gives the cup, good 1 the ball,
    // good 2 the juice. An entry with # names a scene object by its id, the other one a template.
    // The originals stand under Stock at x = 30; the cup there is inactive, the juice active.
    return R"({"name": "Machine", "components": [{"type": "VendingMachine",
                "ItemsInMachine": ["Machine/Good 0", "Machine/Good 1", "Machine/Good 2"],
                "ObjectsToGenerate": )" +
           goods + R"(, "ButtonToGenerate": "Machine/Button", "instantiationPosition": "Machine/Flap Point",
                "Close": "Machine/Flap Closed", "Open": "Machine/Flap Open"}],
              "children": [
                {"name": "Good 0", "position": [-2, 2, 0], "components": [{"type": "BoxCollider2D", "size": [1, 1]}]},
                {"name": "Good 1", "position": [0, 2, 0], "components": [{"type": "BoxCollider2D", "size": [1, 1]}]},
                {"name": "Good 2", "position": [2, 2, 0], "components": [{"type": "BoxCollider2D", "size": [1, 1]}]},
                {"name": "Button", "position": [4, 0, 0], "components": [{"type": "SpriteRenderer", "sprite": "items/ball"},
                    {"type": "BoxCollider2D", "size": [1, 1]}]},
                {"name": "Flap Point", "position": [0, -1, 0]}, {"name": "Flap Closed"},
                {"name": "Flap Open"}]},
             {"name": "Tray", "position": [0, -3, 0], "components": [{"type": "BoxCollider2D", "size": [3, 1]},
                {"type": "PlacingObjectData", "arrayOfPoints": ["Tray/Spot A", "Tray/Spot B"]}],
              "children": [{"name": "Spot A", "position": [-0.7, 0, 0]}, {"name": "Spot B", "position": [0.7, 0, 0]}]},
             {"name": "Stock", "position": [30, 0, 0], "children": [
                {"name": "Cup", "id": "cupSource", "active": false, "components": [
                    {"type": "SpriteRenderer", "sprite": "items/cup"}, {"type": "BoxCollider2D", "size": [1, 1]},
                    {"type": "Interactable", "arrayOfAreasToCollideWith": ["Tray"]}]},
                {"name": "Juice", "id": "juiceSource", "components": [
                    {"type": "SpriteRenderer", "sprite": "items/cup"}, {"type": "BoxCollider2D", "size": [1, 1]},
                    {"type": "Interactable", "arrayOfAreasToCollideWith": ["Tray"]}]}]})";
}

class MachinesTest : public MechanismFixture {
  protected:
    // Looks at top-level objects alone. The originals are children of Stock and are not counted,
    // so a Cup or Bill found here is a copy that has not been taken up by a tray spot. Objects
    // about to be destroyed are left out.
    std::vector<GameObject*> rootsNamed(const std::string& name) {
        std::vector<GameObject*> found;
        for (GameObject* root : world().roots())
            if (root->name() == name && !root->isDestroyPending()) found.push_back(root);
        return found;
    }
    // Reads the object's own switch, so the result does not depend on whether a parent is active.
    bool shown(const std::string& path) { return find(path)->activeSelf(); }
    game::VendingMachine& vending() { return component<game::VendingMachine>("Machine"); }
};

TEST_F(MachinesTest, AChosenGoodArmsTheFlashingButtonAndThePressDropsACopyOntoTheTray) {
    start(machine());
    EXPECT_TRUE(shown("Machine/Flap Closed"));
    EXPECT_FALSE(shown("Machine/Flap Open"));
    EXPECT_FALSE(vending().isButtonArmed());

    tap({4, 0});
    // Waits longer than the 0.5 s drop delay, so a good wrongly set off by this tap would have
    // appeared.
    stepSeconds(1.0F);
    EXPECT_TRUE(rootsNamed("Cup").empty()) << "the button does nothing before a good is chosen";

    // Split into press and release, because the camera is held just while the finger is down.
    press({-2, 2});
    step();
    EXPECT_TRUE(game::CameraController::stop);
    release();
    step();
    EXPECT_FALSE(game::CameraController::stop);
    EXPECT_TRUE(vending().isButtonArmed());
    stepSeconds(0.5F);
    // Red shows as a loss of green: an untinted button has green at 1, so a value under 0.8 means
    // the tint is well under way.
    EXPECT_LT(component<SpriteRenderer>("Machine/Button").color.g, 0.8F) << "the button flashes red";

    tap({4, 0});
    EXPECT_FALSE(vending().isButtonArmed());
    // The press must put the full colour back at once; an exact 1 would fail if the flash were
    // merely stopped halfway.
    EXPECT_EQ(component<SpriteRenderer>("Machine/Button").color.g, 1.0F);
    EXPECT_TRUE(shown("Machine/Flap Open"));
    EXPECT_TRUE(rootsNamed("Cup").empty()) << "the good drops 0.5 s after the press";
    stepSeconds(0.5F);
    // At this moment the cup may still be falling as a top-level object or may already hang under
    // the spot. Adding the two counts accepts either.
    EXPECT_NE(find("Tray/Spot A")->transform().childCount() + rootsNamed("Cup").size(), 0U) << "dropped";
    // The flap opened at the press, so this is 0.5 + 0.7 = 1.2 s, short of its 1.5 s. The next
    // wait makes it 1.6 s, just past the closing.
    stepSeconds(0.7F);
    EXPECT_TRUE(shown("Machine/Flap Open")) << "open 1.5 s in all";
    stepSeconds(0.4F);
    EXPECT_FALSE(shown("Machine/Flap Open"));
    EXPECT_TRUE(shown("Machine/Flap Closed"));
    GameObject* spot = find("Tray/Spot A");
    // ASSERT and not EXPECT, because the next line reads child 0 and must not run without one.
    ASSERT_EQ(spot->transform().childCount(), 1U) << "the copy kept its tray and settled on it";
    const GameObject& cup = spot->transform().child(0)->gameObject();
    EXPECT_TRUE(cup.activeInHierarchy()) << "a copy of a hidden object starts active";
    expectNear(cup.transform().worldPosition(), spot->transform().worldPosition(), 0.01F);
}

TEST_F(MachinesTest, TheLastChoiceBeforeThePressIsWhatDrops) {
    start(machine());
    // Chooses the juice, index 2, and then the cup, index 0, without a press between, so the
    // second choice has to replace the first.
    tap({2, 2});
    tap({-2, 2});
    EXPECT_EQ(vending().chosenItem(), 0);
    tap({4, 0});
    stepSeconds(2.0F);
    EXPECT_EQ(find("Tray/Spot A")->transform().child(0)->gameObject().name(), "Cup");
    // Asks the world directly, since the fixture's find() reports a failure when it meets no
    // object, and finding none is the wanted result here.
    EXPECT_TRUE(world().findObject("Tray/Spot B/Juice") == nullptr);
}

// A template knows nothing of the scene, yet its good lands on the tray under the flap like the others,
// and a second one takes the tray's other spot.
TEST_F(MachinesTest, AGoodFromATemplateDropsActiveOntoTheTray) {
    start(machine());
    // The order matters: the first ball fills Spot A, and so the second has to go on to Spot B.
    for (const char* spot : {"Tray/Spot A", "Tray/Spot B"}) {
        tap({0, 2});
        tap({4, 0});
        // Covers the whole round before the next choice: the drop at 0.5 s, the fall to the tray
        // and the flap closing at 1.5 s.
        stepSeconds(2.5F);
        GameObject* ball = find(std::string(spot) + "/Ball");
        ASSERT_NE(ball, nullptr) << "nothing on " << spot;
        EXPECT_TRUE(ball->activeInHierarchy());
        // -3 is the height of the tray and of both its spots, whose own y is 0.
        EXPECT_NEAR(ball->transform().worldPosition().y, -3.0F, 1e-3F) << "it rests on the tray";
    }
    EXPECT_TRUE(rootsNamed("Ball").empty()) << "no ball left lying about";
}

TEST_F(MachinesTest, AGoodWithoutATemplateDropsNothingAndBreaksNothing) {
    // One entry for three goods, so the good tapped next, index 2, has nothing to match it in the
    // list.
    start(machine(R"(["#cupSource"])"));
    tap({2, 2});
    tap({4, 0});
    stepSeconds(2.0F);
    EXPECT_TRUE(rootsNamed("Juice").size() <= 1U);
    EXPECT_FALSE(shown("Machine/Flap Open"));
}

// Works like the locker tests' held cases: `name` ends the test's name and `hold`, a function
// without captures, blocks the scene.
struct HeldMachineCase {
    const char* name;
    void (*hold)();
};

class HeldMachineTest : public MachinesTest, public ::testing::WithParamInterface<HeldMachineCase> {};

TEST_P(HeldMachineTest, NeitherAGoodNorTheArmedButtonTakesATap) {
    start(machine());
    // The cup is chosen before the hold, so that the button is already armed. Without this the
    // last check could not tell a refused press from a button that was never ready.
    tap({-2, 2});
    GetParam().hold();
    tap({2, 2});
    // Still 0, the cup; had the tap at (2, 2) been taken, this would be 2.
    EXPECT_EQ(vending().chosenItem(), 0);
    tap({4, 0});
    EXPECT_TRUE(vending().isButtonArmed()) << "the press waits for the scene to be free";
}

INSTANTIATE_TEST_SUITE_P(
    Holds, HeldMachineTest,
    ::testing::Values(
        HeldMachineCase{"PanelUp", [] { game::GameManager::Instance().ForUI = true; }},
        HeldMachineCase{"LiftRiding", [] { game::GameManager::Instance().ForMiniGame = true; }},
        HeldMachineCase{"Paused", [] { game::super_market_canvas_controller::check_pause_is_true = true; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MachinesTest, WithAPanelUpAGoodTapHoldsNoCameraAndNoReleaseFreesIt) {
    start(machine());
    game::GameManager::Instance().ForUI = true;
    // Set by the test as if something else held the camera. A handled tap would clear it on
    // release, as the first test shows, so a flag that stays true proves that the machine let the
    // whole touch pass.
    game::CameraController::stop = true;
    tap({-2, 2});
    EXPECT_TRUE(game::CameraController::stop);
    EXPECT_FALSE(vending().isButtonArmed());
}

// ---- The till printer.

const char* const kPrinter = R"(
    {"name": "Printer", "position": [-6, 0, 0], "components": [{"type": "BoxCollider2D", "size": [1, 1]},
        {"type": "AudioSource", "clip": "printer", "playOnAwake": false},
        {"type": "bill_generator_printer", "ObjectsToGenerate": ["#bill"], "instantiationPosition": "Printer/Slot",
         "stop": "Printer"}],
     "children": [{"name": "Slot", "position": [0, 1, 0]}]},
    {"name": "Stock", "position": [30, 0, 0], "children": [{"name": "Bill", "id": "bill", "active": false}]})";

TEST_F(MachinesTest, ThePrinterPrintsOnTheFirstThreePressesOnly) {
    start(kPrinter);
    EXPECT_FALSE(component<AudioSource>("Printer").enabled()) << "its sound wakes a second after the start";
    stepSeconds(1.0F);
    EXPECT_TRUE(component<AudioSource>("Printer").enabled());
    // Five presses for three bills, so the last two must print nothing. The pause between presses
    // is no condition for printing; the paused test below presses three times in a row and still
    // gets three.
    for (int press = 0; press < 5; ++press) {
        tap({-6, 0});
        stepSeconds(0.7F);
    }
    // The original Bill lies under Stock, so the top-level ones are the printed copies.
    const std::vector<GameObject*> bills = rootsNamed("Bill");
    ASSERT_EQ(bills.size(), 3U);
    for (const GameObject* bill : bills) {
        EXPECT_TRUE(bill->activeInHierarchy());
        // The slot is 1 above the printer at (-6, 0), which gives (-6, 1). Printed bills stay
        // there, each on the same spot.
        expectNear(bill->transform().worldPosition(), {-6, 1, 0});
    }
}

TEST_F(MachinesTest, APressWhilePausedNeitherPrintsNorCounts) {
    start(kPrinter);
    game::super_market_canvas_controller::check_pause_is_true = true;
    // Two presses that must not count. If they did, one of the three allowed would be left and the
    // test would end with 1 bill, not 3.
    tap({-6, 0});
    tap({-6, 0});
    game::super_market_canvas_controller::check_pause_is_true = false;
    for (int press = 0; press < 3; ++press) tap({-6, 0});
    stepSeconds(1.0F);
    EXPECT_EQ(rootsNamed("Bill").size(), 3U);
}

TEST_F(MachinesTest, AnEmptyPrinterCountsAndPrintsNothing) {
    // Neither a list of objects, a position nor a sound is given, so a press meets every field of
    // the printer unset.
    start(R"({"name": "Printer", "components": [{"type": "BoxCollider2D", "size": [1, 1]},
                {"type": "bill_generator_printer"}]})");
    tap({0, 0});
    stepSeconds(1.0F);
    // The fixture brings four top-level objects, the camera, Root, Sounds and Floor, and the
    // printer is the fifth. Anything printed would make it six.
    EXPECT_EQ(world().roots().size(), 5U);
}

// ---- The drawing sheet.

const char* const kSheet = R"(
    {"name": "Sheet", "components": [{"type": "SpriteRenderer", "sprite": "items/plate"},
        {"type": "BoxCollider2D", "size": [3, 3], "isTrigger": true},
        {"type": "ForPaperCollision", "myChangingImages": ["items/book_mint", "items/book_plum", "items/book_sky"]}]},
    {"name": "Eraser", "tag": "Eraser", "position": [10, 0, 0],
     "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "size": [1, 1]}]},
    {"name": "Pencil", "tag": "Pencile", "position": [10, 5, 0], "components": [{"type": "Rigidbody2D"}],
     "children": [{"name": "Tip", "components": [{"type": "BoxCollider2D", "size": [0.4, 0.4], "isTrigger": true}]}]})";

class SheetTest : public MachinesTest {
  protected:
    float alpha() { return component<SpriteRenderer>("Sheet").color.a; }
    // Puts the tool on the sheet at the origin, lets time run, then returns it to where the scene
    // placed it: the eraser to (10, 0), any other name to the pencil's (10, 5). The last step lets
    // physics notice that the contact is over, so the next rub starts clean.
    void rub(const std::string& tool, float seconds) {
        find(tool)->transform().setWorldPosition({0, 0, 0});
        stepSeconds(seconds);
        find(tool)->transform().setWorldPosition({10, tool == "Eraser" ? 0.0F : 5.0F, 0});
        step();
    }
};

TEST_F(SheetTest, TheEraserFadesThePictureInAboutTwoSecondsThenSwapsIt) {
    start(kSheet);
    const std::string first = component<SpriteRenderer>("Sheet").sprite.name;
    EXPECT_NE(first, "items/plate") << "the sheet shows one of its pictures";
    // The eraser takes about 0.5 a second, so after 1.8 s alpha is near 1 - 0.9 = 0.1, inside the
    // limits below.
    rub("Eraser", 1.8F);
    EXPECT_GT(alpha(), 0.0F);
    EXPECT_LT(alpha(), 0.2F);
    // Makes 2.3 s in all, which would bring alpha to about -0.15 if the fading ran on. The lower
    // limit of -0.05 therefore checks that it stops once 0 is passed.
    rub("Eraser", 0.5F);
    EXPECT_LE(alpha(), 0.0F);
    EXPECT_GT(alpha(), -0.05F) << "alpha is not clamped, but one step takes it only a little past 0";
}

TEST_F(SheetTest, ThePencilDrawsThePictureBackInAboutFourSecondsWithItsTaggedTip) {
    start(kSheet);
    rub("Eraser", 2.3F);
    // The drawing times below count from an empty sheet, so the test ends here if the erasing fell
    // short.
    ASSERT_LE(alpha(), 0.0F);
    // The pencil gives about 0.25 a second, so 2 s bring 0.5. Its box sits on the child Tip, while
    // the tag and the rigid body are on the parent, so the contact must still be recognised as the
    // pencil's.
    rub("Pencil", 2.0F);
    EXPECT_NEAR(alpha(), 0.5F, 0.05F);
    // 4.2 s at 0.25 would give 1.05, so the limit of 1.01 checks that drawing stops at the first
    // step that reaches 1.
    rub("Pencil", 2.2F);
    EXPECT_GE(alpha(), 1.0F);
    EXPECT_LT(alpha(), 1.01F);
}

TEST_F(SheetTest, PencilAndEraserTogetherBothAct) {
    start(kSheet);
    // Placed by hand and not with rub(), which would take the first tool away before the second
    // came. Both arrive before the same step and so work for the same second: 1 - 0.5 + 0.25 =
    // 0.75.
    find("Eraser")->transform().setWorldPosition({0, 0, 0});
    find("Pencil")->transform().setWorldPosition({0, 0, 0});
    stepSeconds(1.0F);
    EXPECT_NEAR(alpha(), 1.0F - 0.25F, 0.05F) << "the pencil gives back half of what the eraser takes";
}

}  // namespace
}  // namespace sprout::test
