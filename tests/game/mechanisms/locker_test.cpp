// Lockers, tapped as a child would: a door that swings about Y, pictures that swap, the contents locked
// while closed and freed once open, drops refused by a closed locker, and the holder inside one.
#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "game/core/camera_controller.h"
#include "game/core/game_manager.h"
#include "game/core/item_mover.h"
#include "game/mechanisms/locker_object.h"
#include "mechanism_fixture.h"

namespace sprout::test {
namespace {

using game::lockerState;

// A shelf with two points; a cup stands on the first. Its tray carries a placing area of its own.
std::string shelf() {
    // The box is 3 wide at x = 5, so it covers x from 3.5 to 6.5, and the points lie at 5 - 0.8 =
    // 4.2 and 5 + 0.8 = 5.8 in the world. Drops meant for the tray aim at x = 5.8.
    return R"({"name": "Shelf", "position": [5, 0, 0], "components": [{"type": "BoxCollider2D", "size": [3, 1]},
                {"type": "PlacingObjectData", "arrayOfPoints": ["Shelf/Point A", "Shelf/Point B"]}],
               "children": [{"name": "Point A", "position": [-0.8, 0, 0], "children": [)" +
           toy("Cup", R"(["Shelf"])") + R"(]},
                            {"name": "Point B", "position": [0.8, 0, 0], "children": [
                  {"name": "Tray", "components": [{"type": "SpriteRenderer", "sprite": "items/plate"},
                      {"type": "Interactable", "arrayOfAreasToCollideWith": ["Shelf"]}],
                   "children": [{"name": "Top", "components": [{"type": "BoxCollider2D", "size": [1, 0.4]},
                      {"type": "PlacingObjectData", "isAutoGet": true}],
                      "children": [{"name": "Spot"}]}]}]}]})";
}

// `extra` is pasted straight after the closingSound value, so it must begin with a comma, as in `,
// "isWorkingIndependently": false`. The result is two objects, wardrobe and shelf, with no
// trailing comma; a test that adds more objects puts ", " in front of them.
std::string wardrobe(const std::string& extra = "") {
    return R"({"name": "Wardrobe", "components": [{"type": "SpriteRenderer", "sprite": "items/book_sky"},
                {"type": "BoxCollider2D", "size": [2, 3]},
                {"type": "LockerObject", "arrayOfAreaUnderConsidration": ["Shelf"], "rotationAngleY": 80,
                 "openingSound": "locker_open", "closingSound": "locker_close")" +
           extra + "}]}, " + shelf();
}

// Sounds that the next action starts, once everything earlier has died away.
class LockerTest : public MechanismFixture {
  protected:
    // Gives up after 600 frames so that a sound that never ends cannot hang the test; it reports
    // nothing itself, so the caller checks the count. Scene time runs on meanwhile, which also
    // carries a moving door along.
    void quiet() {
        for (int i = 0; i < 600 && soundsPlaying() > 0; ++i) step();
    }
    game::LockerObject& locker(const std::string& path) { return component<game::LockerObject>(path); }
    float doorAngle() { return find("Wardrobe")->transform().worldEulerAngles().y; }
};

TEST_F(LockerTest, AngleDoorOpensWithItsSoundAndFreesTheContentsOnlyWhenTheSwingEnds) {
    start(wardrobe());
    // start() has already stepped one frame, so the locker's first closing is done by now.
    EXPECT_FALSE(draggable("Shelf/Point A/Cup")) << "every locker starts closed and locked";
    EXPECT_FALSE(colliderOn("Shelf"));
    quiet();
    EXPECT_EQ(soundsPlaying(), 0) << "the first closing, at start, is silent";

    // A bare press instead of tap(), because the camera hold has to be looked at while the finger
    // is still down.
    press({0, 0});
    step();
    EXPECT_TRUE(game::CameraController::stop);
    EXPECT_FALSE(game::ItemMover::stop) << "an angle-based tap holds only the camera";
    // The state turns to open as the swing begins, not when it ends, so it does not tell whether
    // the contents are free yet.
    EXPECT_EQ(locker("Wardrobe").CurrentState(), lockerState::open);
    step();
    EXPECT_EQ(soundsPlaying(), 1);
    release();
    // Half a second lands in mid swing. The limits of 5 and 75 degrees stay well clear of both
    // ends, 0 and 80, so the test does not depend on the exact pace of the door.
    stepSeconds(0.5F);
    EXPECT_FALSE(draggable("Shelf/Point A/Cup")) << "still swinging";
    EXPECT_GT(doorAngle(), 5.0F);
    EXPECT_LT(doorAngle(), 75.0F);
    // Together 0.5 + 0.6 = 1.1 s since the release, enough for the door to reach its 80 degrees
    // and for the unlock that follows it.
    stepSeconds(0.6F);
    EXPECT_NEAR(doorAngle(), 80.0F, 0.5F);
    EXPECT_TRUE(draggable("Shelf/Point A/Cup"));
    EXPECT_TRUE(colliderOn("Shelf"));

    // The opening sound must have ended first, or it would be counted along with the closing sound
    // and the 1 expected below would be wrong.
    quiet();
    tap({0, 0});
    EXPECT_EQ(locker("Wardrobe").CurrentState(), lockerState::close);
    EXPECT_FALSE(draggable("Shelf/Point A/Cup")) << "locked the moment the closing starts";
    EXPECT_FALSE(colliderOn("Shelf"));
    EXPECT_EQ(soundsPlaying(), 1) << "every closing after the first sounds";
    stepSeconds(1.1F);
    EXPECT_NEAR(doorAngle(), 0.0F, 0.5F);
}

TEST_F(LockerTest, ATapDuringTheSwingChangesNothingButHoldsTheCameraUntilTheTouchEnds) {
    start(wardrobe());
    tap({0, 0});
    // At 0.3 s the door is still moving, so the second press falls inside the swing.
    stepSeconds(0.3F);
    press({0, 0});
    step();
    EXPECT_EQ(locker("Wardrobe").CurrentState(), lockerState::open);
    EXPECT_TRUE(game::CameraController::stop);
    release();
    step();
    EXPECT_FALSE(game::CameraController::stop);
    // Runs past the end of the first swing. Had the second tap turned the door back, the cup would
    // be locked here; a free cup shows that the first opening went through undisturbed.
    stepSeconds(1.0F);
    EXPECT_TRUE(draggable("Shelf/Point A/Cup"));
}

// One way of holding the scene. `name` becomes the end of the test's name, so it must be unique
// and hold just letters and digits; `hold` is a plain function pointer, so its lambdas cannot
// capture anything.
struct HeldCase {
    const char* name;
    void (*hold)();
};

class HeldSceneTest : public LockerTest, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(HeldSceneTest, ATapDoesNothingAtAllNotEvenHoldingTheCamera) {
    start(wardrobe());
    // Set after start(), so the locker has gone through its normal first closing and the press is
    // what meets the hold.
    GetParam().hold();
    press({0, 0});
    step();
    EXPECT_EQ(locker("Wardrobe").CurrentState(), lockerState::close);
    EXPECT_FALSE(game::CameraController::stop);
}

// The pause flag is static, but MechanismFixture clears it before and after every test, so the
// Paused case has nothing to undo.
INSTANTIATE_TEST_SUITE_P(
    Holds, HeldSceneTest,
    ::testing::Values(HeldCase{"PanelUp", [] { game::GameManager::Instance().ForUI = true; }},
                      HeldCase{"LiftRiding", [] { game::GameManager::Instance().ForMiniGame = true; }},
                      HeldCase{"Paused",
                               [] { game::super_market_canvas_controller::check_pause_is_true = true; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LockerTest, ARatePromptThatStopsTimeHoldsTheLockerToo) {
    start(wardrobe());
    // Time stands still just for the frame that sees the press. It runs again before the check,
    // with no further step between, so the state read is the one which that frame left.
    world().time().timeScale = 0.0F;
    press({0, 0});
    step();
    world().time().timeScale = 1.0F;
    EXPECT_EQ(locker("Wardrobe").CurrentState(), lockerState::close);
}

TEST_F(LockerTest, ATapWhileAnItemIsCarriedDoesNothing) {
    start(wardrobe() + ", " + toy("Ball"));
    // Stands in for a real drag: the locker sees an item in hand without the ball having to be
    // picked up.
    game::ItemMover::selectedItem = find("Ball");
    press({0, 0});
    step();
    EXPECT_EQ(locker("Wardrobe").CurrentState(), lockerState::close);
    // The pointer is static and would outlive this scene, leaving the next test with a destroyed
    // ball. EXPECT does not end the test on failure, so this line is reached even then.
    game::ItemMover::selectedItem = nullptr;
}

TEST_F(LockerTest, ClosingByStateRightAfterOpeningKeepsTheContentsLocked) {
    // With taps switched off, setCurrentState is what moves the door here, so the test decides the
    // exact moment of both changes.
    start(wardrobe(R"(, "isWorkingIndependently": false)"));
    game::LockerObject& wardrobeLocker = locker("Wardrobe");
    wardrobeLocker.setCurrentState(lockerState::open);
    stepSeconds(0.5F);
    wardrobeLocker.setCurrentState(lockerState::close);
    // Long enough for the abandoned opening to have reached its unlock, had it kept running beside
    // the closing. A shorter wait could pass before that late unlock showed itself.
    stepSeconds(2.0F);
    EXPECT_FALSE(draggable("Shelf/Point A/Cup")) << "the opening swing gave up when the closing began";
    EXPECT_FALSE(colliderOn("Shelf"));
    EXPECT_NEAR(doorAngle(), 0.0F, 0.5F);
}

TEST_F(LockerTest, ALockerNotWorkingByItselfIgnoresTaps) {
    start(wardrobe(R"(, "isWorkingIndependently": false)"));
    tap({0, 0});
    EXPECT_EQ(locker("Wardrobe").CurrentState(), lockerState::close);
}

// ---- Drops into a closed locker.

TEST_F(LockerTest, NothingCanBeDroppedOntoAClosedLockerNorOntoTheTrayInside) {
    // The ball accepts both the shelf and the tray's top, so a refused drop comes from the closed
    // locker and not from the ball's own list of areas.
    start(wardrobe() + ", " + toy("Ball", R"(["Shelf", "Shelf/Point B/Tray/Top"])"));
    // Moved away from the wardrobe, so that the later tap at the origin is meant for the door and
    // the drag has a known starting point.
    anywhere("Ball")->transform().setWorldPosition({-6, -4, 0});
    step();
    EXPECT_FALSE(colliderOn("Shelf/Point B/Tray/Top")) << "the tray's own area closes with the locker";

    drag({-6, -4}, {5.8F, 0});
    // Two places could have caught the ball, the tray's spot and the shelf point under the tray,
    // so both are ruled out.
    EXPECT_NE(anywhere("Ball")->transform().parent(), &find("Shelf/Point B/Tray/Top/Spot")->transform());
    EXPECT_NE(anywhere("Ball")->transform().parent(), &find("Shelf/Point B")->transform());
    // -4.5 is the height of the fixture's floor object, the middle of its 0.5 high box, and not
    // the top of that box at -4.25.
    EXPECT_NEAR(anywhere("Ball")->transform().worldPosition().y, -4.5F, 0.05F) << "it fell to the floor";

    tap({0, 0});
    stepSeconds(1.2F);
    EXPECT_TRUE(colliderOn("Shelf/Point B/Tray/Top")) << "opening gives the tray its area back";
    // The drag has to start where the ball came to rest after its fall, so the position is read
    // and not assumed.
    const Vec3 ball = anywhere("Ball")->transform().worldPosition();
    // The tray's top is 0.4 high around y = 0, so it reaches up to 0.2 and a drop at 0.1 lies
    // inside it.
    drag({ball.x, ball.y}, {5.8F, 0.1F});
    EXPECT_EQ(anywhere("Ball")->transform().parent(), &find("Shelf/Point B/Tray/Top/Spot")->transform());
}

// ---- Pictures that swap.

std::string fridge(bool colliderBased) {
    // Both modes carry a collider; only the collider-based one takes its boxes from it.
    const std::string picture = R"({"type": "BoxCollider2D", "size": [2, 3]})";
    // The picture boxes are 2 wide and centred on x = -2.5, 0 and 2.5, so they cover -3.5 to -1.5,
    // -1 to 1 and 1.5 to 3.5. They do not overlap, and a tap at 0 or 2.5 therefore means one
    // picture. The fridge object itself has neither sprite nor collider.
    return std::string(R"({"name": "Fridge", "components": [{"type": "LockerObject", "isAngleBased": false,
                 "isColliderBased": )") +
           (colliderBased ? "true" : "false") + R"(,
                 "OpenStateImage": ["Fridge/Open Left", "Fridge/Open Right"], "CloseStateImage": "Fridge/Closed",
                 "arrayOfAreaUnderConsidration": ["Shelf"], "openingSound": "fridge_open",
                 "closingSound": "fridge_close"}],
               "children": [
                 {"name": "Closed", "components": [{"type": "SpriteRenderer", "sprite": "items/book_sky"}, )" +
           picture + R"(]},
                 {"name": "Open Left", "position": [-2.5, 0, 0], "components": [
                    {"type": "SpriteRenderer", "sprite": "items/book_sky"}, )" +
           picture + R"(]},
                 {"name": "Open Right", "position": [2.5, 0, 0], "components": [
                    {"type": "SpriteRenderer", "sprite": "items/book_sky"}, )" +
           picture + R"(]}]}, )" + shelf();
}

// The parameter goes to fridge(): true takes the tap boxes from the colliders, false from the
// sprites. Both must behave alike.
class PictureLockerTest : public LockerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PictureLockerTest, TheClosedPictureOpensAndAnOpenPictureCloses) {
    start(fridge(GetParam()));
    EXPECT_TRUE(find("Fridge/Closed")->activeSelf());
    EXPECT_FALSE(find("Fridge/Open Left")->activeSelf()) << "the open pictures hide at start";

    // Drops whatever the scene's start logged, so the count below belongs to this one press.
    log::clearCapture();
    press({0, 0});
    step();
    EXPECT_EQ(log::capturedCount("jere"), 1U);
    EXPECT_TRUE(game::ItemMover::stop) << "a picture tap holds the item mover too";
    EXPECT_FALSE(find("Fridge/Closed")->activeSelf());
    EXPECT_TRUE(find("Fridge/Open Right")->activeSelf());
    EXPECT_FALSE(draggable("Shelf/Point A/Cup")) << "freed 0.1 s later";
    release();
    // 0.15 s passes the 0.1 s unlock delay by a small margin, so an unlock that came much later
    // would fail here.
    stepSeconds(0.15F);
    EXPECT_TRUE(draggable("Shelf/Point A/Cup"));
    EXPECT_FALSE(game::ItemMover::stop);

    // The second tap goes to an open picture, since the closed one is hidden now. Locking has no
    // delay, so the cup is checked without waiting.
    tap({2.5F, 0});
    EXPECT_TRUE(find("Fridge/Closed")->activeSelf());
    EXPECT_FALSE(draggable("Shelf/Point A/Cup"));
}

TEST_P(PictureLockerTest, AQuickSecondTapBeforeTheUnlockKeepsTheContentsLocked) {
    start(fridge(GetParam()));
    press({0, 0});
    step();
    release();
    // No frame runs between the release and this press, so the second tap arrives well within the
    // 0.1 s before the unlock.
    press({2.5F, 0});
    step();
    release();
    // Waits well past the 0.1 s at which the first tap's unlock was due; only then does a locked
    // cup prove anything.
    stepSeconds(0.5F);
    EXPECT_EQ(locker("Fridge").CurrentState(), lockerState::close);
    EXPECT_FALSE(draggable("Shelf/Point A/Cup")) << "the timed unlock must not free a closed fridge";
}

INSTANTIATE_TEST_SUITE_P(Boxes, PictureLockerTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "FromColliders" : "FromSprites"; });

TEST_F(LockerTest, ADisabledClosedColliderTakesNoTap) {
    start(fridge(true));
    // Switched off after the start, so the locker must look at the collider's enabled state when
    // the tap comes, even though its box was taken earlier.
    component<Collider2D>("Fridge/Closed").setEnabled(false);
    tap({0, 0});
    EXPECT_EQ(locker("Fridge").CurrentState(), lockerState::close);
}

TEST_F(LockerTest, TheTapBoxesStayWhereTheSceneLoadedThem) {
    start(fridge(true));
    // The closed picture now stands at x = -8, yet the tap at 0 still opens the fridge. Reading
    // the boxes afresh on each tap would break this.
    find("Fridge")->transform().setWorldPosition({-8, 0, 0});
    step();
    tap({0, 0});
    EXPECT_EQ(locker("Fridge").CurrentState(), lockerState::open);
}

// ---- Odd scene data.

TEST_F(LockerTest, MorePointsThanChildrenAndHiddenContents) {
    // Three points are listed, all naming the same Spot, while Box has a single child. A loop that
    // counts points but fetches children by index runs two steps past the end.
    start(R"({"name": "Drawer", "components": [{"type": "BoxCollider2D", "size": [2, 1]},
                {"type": "LockerObject", "arrayOfAreaUnderConsidration": ["Box"], "isToHideAlsoWhenClosed": true}]},
             {"name": "Box", "position": [5, 0, 0], "components": [{"type": "BoxCollider2D", "size": [2, 1]},
                {"type": "PlacingObjectData", "arrayOfPoints": ["Box/Spot", "Box/Spot", "Box/Spot"]}],
              "children": [{"name": "Spot", "children": [)" +
          toy("Sock") + "]}]}");
    EXPECT_FALSE(find("Box")->activeSelf()) << "closed contents vanish";
    tap({0, 0});
    stepSeconds(1.1F);
    EXPECT_TRUE(find("Box")->activeSelf());
    EXPECT_TRUE(draggable("Box/Spot/Sock")) << "a walk past the last child finds nothing and goes on";
}

TEST_F(LockerTest, AnObjectResetIntoAHolderIsAsDraggableAsTheLockerAllows) {
    start(wardrobe() + R"(, {"name": "Holder", "position": [-5, 0, 0],
             "components": [{"type": "ForHandlingLockerOnReset", "myLocker": "Wardrobe"}]}, )" +
          toy("Sock"));
    // Moves the sock by hand, as a reset would, without a drag. The holder takes its answer from
    // the locker named in myLocker, which is still closed.
    find("Sock")->transform().setParent(&find("Holder")->transform());
    step();
    EXPECT_FALSE(draggable("Holder/Sock"));

    // Taken out and stepped once, so that putting it back after the opening is a fresh arrival in
    // the holder.
    find("Holder/Sock")->transform().detach();
    step();
    tap({0, 0});
    // The swing must be over before the sock returns, because the contents are freed at its end
    // and not at the tap.
    stepSeconds(1.1F);
    find("Sock")->transform().setParent(&find("Holder")->transform());
    step();
    EXPECT_TRUE(draggable("Holder/Sock"));
}

}  // namespace
}  // namespace sprout::test
