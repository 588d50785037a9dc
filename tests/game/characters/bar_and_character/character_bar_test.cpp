// The character bar: opening and closing with the camera, scrolling, making room for a carried
// character, taking characters dropped on it, a full bar and the gates that hold it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/rect_transform.h"
#include "game/core/attacher_objects.h"
#include "tests/game/characters/bar_and_character/character_scene.h"

namespace sprout::test {
namespace {

using game::CharacterBarController;
using game::CharacterManager;
using game::GameManager;
using game::ItemMover;

// Drives the character bar in rooms built from a RoomLayout and checks where characters end up,
// what is locked meanwhile and how far bar, camera and button move. A test fills the layout, loads
// the room and usually opens the bar, then carries a character and reads the bar's points with
// standingOn(). The slide lasts many frames, so time is stepped before its end state is checked.
// CameraController::stop, the ItemMover statics and the GameManager flags are shared state, and
// tests that set a GameManager flag reset it at their end.
constexpr float kBarHeight = 2.0F;

class CharacterBarTest : public CharacterSceneTest {
  protected:
    GameObject& camera() { return Camera::main(world())->gameObject(); }
    GameObject& barObject() { return bar().gameObject(); }
    Button& button() { return *object("BarButton").getComponent<Button>(); }

    // Presses the character, carries it to `to` and holds it there (no release).
    void holdOver(const GameObject& who, Vec2 to, int moveFrames = 8) {
        // The finger takes a character at its grip, which need not be its origin, so the same
        // offset is added to the target. With the origin at (0, 0), the grip at (0, 1) and `to` at
        // (4, 2), the finger goes to (4, 3) and the origin arrives at (4, 2).
        const Vec2 grip = gripOf(who);
        const Vec2 target = to + (grip - worldXY(who));
        press(grip);
        step();
        // Counts from 1 because the press already stands for t = 0. The last pass has t = 1 and
        // lands on the target. With the default 8 frames, each one covers an eighth of the way;
        // with 0 frames the finger would stay on the grip.
        for (int i = 1; i <= moveFrames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(moveFrames);
            moveTo(grip + (target - grip) * t);
            step();
        }
    }
    Vec2 pointPlace(int index) { return worldXY(standingPoint(index)); }
    std::string standingOn(int index) {
        const Transform& point = standingPoint(index).transform();
        // Reads the first child only, and any child makes the point count as taken. "free" is the
        // marker for an empty point, so no character in these rooms may carry that name.
        return point.childCount() == 0 ? std::string("free") : point.child(0)->gameObject().name();
    }
};

TEST_F(CharacterBarTest, StartsClosedAndSilentWithSmallLockedCharacters) {
    RoomLayout layout;
    layout.bar = {{.name = "Ann", .scale = 0.7F}};
    loadRoom(layout);
    CharacterManager& ann = character("Ann");
    EXPECT_FALSE(barObject().activeSelf());
    EXPECT_TRUE(bar().isStopped());
    EXPECT_FALSE(bar().isCharacterPanelOpen);
    EXPECT_EQ(playingSounds(), 0) << "the closing at start makes no click";
    // 0.1 is the size inside a shut bar. The character's own 0.7 is kept in originalScale, which
    // the opening needs to grow it back.
    EXPECT_NEAR(ann.transform().localScale().x, 0.1F, 1e-4F);
    EXPECT_FALSE(ann.isAllowToDrag);
    EXPECT_FALSE(ann.gameObject().getComponent<BoxCollider2D>()->enabled());
    EXPECT_FALSE(ann.arrayOfHands[0]->activeSelf());
    EXPECT_TRUE(ann.isInCharacterBar);
    EXPECT_EQ(ann.originalScale, (Vec3{0.7F, 0.7F, 1.0F}));
    // The bar itself is inactive here, so the search has to include inactive objects. The
    // activeSelf() check then leaves out those switched off on their own, such as the hands.
    for (SpriteRenderer* sprite : barObject().getComponentsInChildren<SpriteRenderer>(true)) {
        if (sprite->gameObject().activeSelf()) {
            EXPECT_EQ(sprite->sortingLayerName, "Character_Layer");
        }
    }
    // Under the background's lower edge: its top is maxHeightFromCenter below the camera's centre.
    EXPECT_NEAR(barObject().transform().worldPosition().y, -5.0F - 0.5F * kBarHeight, 1e-4F);
}

TEST_F(CharacterBarTest, OpeningRaisesTheBarLowersTheCameraAndGrowsTheCharacters) {
    RoomLayout layout;
    layout.bar = {{.name = "Ann", .scale = 0.7F}};
    loadRoom(layout);
    CharacterManager& ann = character("Ann");
    const float barY = barObject().transform().localPosition().y;

    button().click();
    // No frame has run since the click, so these checks cover what the opening does at once: the
    // sound, the locks and the hands. Growing, dragging and the end position come with the slide.
    EXPECT_GT(playingSounds(), 0) << "an opening clicks";
    EXPECT_TRUE(barObject().activeSelf());
    EXPECT_FALSE(button().interactable) << "no second click while it moves";
    EXPECT_TRUE(game::CameraController::stop);
    EXPECT_TRUE(ann.arrayOfHands[0]->activeSelf());
    stepSeconds(0.4F);
    EXPECT_FALSE(bar().isCharacterPanelOpen);
    EXPECT_FALSE(ann.isAllowToDrag) << "not draggable before the slide ends";

    // The slide is still running at 0.4 s and must be over by 0.9 s. The test fixes no exact
    // length within that span.
    stepSeconds(0.5F);
    EXPECT_TRUE(bar().isCharacterPanelOpen);
    EXPECT_FALSE(bar().isStopped());
    EXPECT_TRUE(button().interactable);
    EXPECT_FALSE(game::CameraController::stop);
    // The bar rises by its own height of 2 while the camera sinks by the same 2, and the button
    // goes from -4 to -2.
    EXPECT_NEAR(barObject().transform().localPosition().y, barY + kBarHeight, 1e-4F);
    EXPECT_NEAR(camera().transform().worldPosition().y, -kBarHeight, 1e-4F);
    EXPECT_NEAR(object("BarButton").transform().localPosition().y, -2.0F, 1e-4F);
    EXPECT_NEAR(ann.transform().localScale().x, 0.7F, 1e-4F);
    EXPECT_TRUE(ann.isAllowToDrag);
    EXPECT_TRUE(ann.gameObject().getComponent<BoxCollider2D>()->enabled());

    // And closing again, now with a click.
    const int soundsBefore = playingSounds();
    button().click();
    EXPECT_GT(playingSounds(), soundsBefore);
    // Closing takes dragging away at once, before the slide; opening gives it back only at the
    // slide's end.
    EXPECT_FALSE(ann.isAllowToDrag);
    stepSeconds(0.9F);
    EXPECT_FALSE(barObject().activeSelf());
    EXPECT_FALSE(bar().isCharacterPanelOpen);
    EXPECT_NEAR(camera().transform().worldPosition().y, 0.0F, 1e-4F);
    EXPECT_NEAR(barObject().transform().localPosition().y, barY, 1e-4F);
    EXPECT_NEAR(ann.transform().localScale().x, 0.1F, 1e-4F);
    EXPECT_FALSE(ann.arrayOfHands[1]->activeSelf());
}

// The parameter is a pointer to a bool member of GameManager, so the same test runs once for each
// flag that holds the button.
class CharacterBarGateTest : public CharacterBarTest,
                             public ::testing::WithParamInterface<bool GameManager::*> {};

TEST_P(CharacterBarGateTest, APanelOrALiftRideHoldsTheButton) {
    loadRoom(RoomLayout{});
    GameManager::Instance().*GetParam() = true;
    button().click();
    stepSeconds(1.0F);
    EXPECT_FALSE(barObject().activeSelf());
    EXPECT_TRUE(bar().isStopped());
    // The manager is a single shared instance, so a flag left set would reach later tests. The
    // checks above are EXPECTs, which do not end the test, so a failed one still gets here.
    GameManager::Instance().resetForTests();
}

INSTANTIATE_TEST_SUITE_P(ForUIAndForMiniGame, CharacterBarGateTest,
                         ::testing::Values(&GameManager::ForUI, &GameManager::ForMiniGame));

TEST_F(CharacterBarTest, TheButtonsArrowTurnsOverAsTheBarOpensAndBackAsItCloses) {
    loadRoom(RoomLayout{});
    const Transform& arrow = *object("BarButton").transform().child(0);
    EXPECT_NEAR(arrow.localEulerAngles().z, 0.0F, 1e-3F) << "pointing up at the shut bar";
    bar().PanelButtonFunction();
    stepSeconds(0.4F);
    // The sign is dropped so that it does not matter which way the arrow turns, or whether the
    // half turn reads as 180 or -180. The limits of 10 and 170 are wide, so the check does not
    // depend on the slide's easing.
    const float halfway = std::abs(arrow.localEulerAngles().z);
    EXPECT_GT(halfway, 10.0F);
    EXPECT_LT(halfway, 170.0F) << "it turns with the slide";
    stepSeconds(0.6F);
    EXPECT_NEAR(std::abs(arrow.localEulerAngles().z), 180.0F, 1e-2F) << "pointing down at the open bar";
    bar().PanelButtonFunction();
    stepSeconds(1.0F);
    EXPECT_NEAR(arrow.localEulerAngles().z, 0.0F, 1e-2F);
}

TEST_F(CharacterBarTest, ADroppedCharacterTakesTheNearestFreePointAndItsHandsLetGo) {
    RoomLayout layout;
    layout.room = {{.name = "Boy", .position = kStandPlace}};
    layout.bar = {{.name = "Ann", .scale = 0.7F}};
    loadRoom(layout);
    CharacterManager& boy = character("Boy");
    // The cup has to be in a hand before the drop, or the checks on hands letting go would prove
    // nothing; the assertion below makes sure of it.
    drag(worldXY(object("Cup")), worldXY(*boy.arrayOfHands[1]));
    ASSERT_EQ(boy.handItem(1), &object("Cup"));
    openBar();

    // Over point 1 of the bar (Ann stands on point 0).
    carry(boy.gameObject(), pointPlace(1) + Vec2{0.3F, 0.4F});
    EXPECT_EQ(standingOn(1), "Boy");
    EXPECT_EQ(boy.transform().localPosition(), (Vec3{0, 0, 0}));
    EXPECT_EQ(boy.transform().localScale(), (Vec3{0.7F, 0.7F, 1.0F}));
    EXPECT_TRUE(boy.isInCharacterBar);
    EXPECT_EQ(pose(boy.gameObject()), "Stand");
    for (SpriteRenderer* sprite : boy.gameObject().getComponentsInChildren<SpriteRenderer>()) {
        EXPECT_EQ(sprite->sortingLayerName, "Character_Layer");
    }
    GameObject& cup = object("Cup");
    EXPECT_EQ(parentName(cup), "Room") << "the cup went back to where it started";
    EXPECT_NEAR(distance(worldXY(cup), kCupPlace), 0.0F, 1e-3F);
    // In the bar the hands' colliders are off while the body's stays on, so he can be picked up
    // again as a whole.
    EXPECT_FALSE(boy.arrayOfHands[0]->getComponent<BoxCollider2D>()->enabled());
    EXPECT_FALSE(boy.arrayOfHands[1]->getComponent<BoxCollider2D>()->enabled());
    EXPECT_TRUE(boy.gameObject().getComponent<BoxCollider2D>()->enabled());
    EXPECT_TRUE(ItemMover::selectedItem.isNone());
    EXPECT_FALSE(ItemMover::stop);
}

TEST_F(CharacterBarTest, AFullBarSendsTheCharacterBackToItsPickUpPlace) {
    RoomLayout layout;
    layout.room = {{.name = "Boy", .position = kStandPlace}};
    // Two points for two characters, so the bar has no free point for the boy.
    layout.barPoints = {-6.0F, -2.0F};
    layout.bar = {{.name = "Ann", .scale = 0.7F}, {.name = "Ben", .scale = 0.7F}};
    layout.withCup = false;
    loadRoom(layout);
    openBar();
    CharacterManager& boy = character("Boy");
    carry(boy.gameObject(), pointPlace(1) + Vec2{0.0F, 0.4F});
    EXPECT_EQ(standingOn(0), "Ann");
    EXPECT_EQ(standingOn(1), "Ben");
    EXPECT_FALSE(boy.isInCharacterBar);
    EXPECT_EQ(parentName(boy.gameObject()), "Room") << "released again on the floor it came from";
    EXPECT_NEAR(distance(worldXY(boy.gameObject()), kStandPlace), 0.0F, 1e-3F);
    EXPECT_EQ(boy.transform().localScale(), (Vec3{0.7F, 0.7F, 1.0F}));
}

// One row of the make-room test. start[i] names the character standing on point i, and
// whileHeld[i] is what standingOn(i) must return while the finger is still down, with "free" for
// the gap under the carried character.
struct MakeRoomCase {
    const char* name;
    std::vector<std::string> start;  // on points 0..2; the carried one is "Cid"
    int carriedTo;
    std::vector<std::string> whileHeld;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const MakeRoomCase& c, std::ostream* out) {
    *out << c.name;
}

class CharacterBarMakeRoomTest : public CharacterBarTest,
                                 public ::testing::WithParamInterface<MakeRoomCase> {};

TEST_P(CharacterBarMakeRoomTest, ACharacterCarriedOverTheBarPushesItsNeighboursTowardsTheFreePoint) {
    const MakeRoomCase& c = GetParam();
    RoomLayout layout;
    layout.barPoints = {-6.0F, -2.0F, 2.0F};
    layout.withCup = false;
    for (const std::string& name : c.start) layout.bar.push_back({.name = name, .scale = 0.7F});
    loadRoom(layout);
    openBar();
    GameObject& cid = character("Cid").gameObject();

    // Lifting Cid frees his old point, and the others move one point towards it. From Ann, Ben,
    // Cid with Cid held over point 0, Ben goes from 1 to 2 and Ann from 0 to 1, which leaves 0
    // free. The other row is the mirror image, with the gap at point 2.
    holdOver(cid, pointPlace(c.carriedTo) + Vec2{0.0F, 0.3F});
    stepSeconds(0.1F);
    // Parents are checked after 0.1 s and local positions only after 0.3 s more: a neighbour
    // belongs to its new point before it has finished sliding there.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(standingOn(i), c.whileHeld[static_cast<size_t>(i)]) << "point " << i;
    // The neighbours slide into place.
    stepSeconds(0.3F);
    for (int i = 0; i < 3; ++i) {
        const Transform& point = standingPoint(i).transform();
        // The gap under the held character has no child to read, so it is passed over.
        if (point.childCount() > 0) {
            EXPECT_NEAR(point.child(0)->localPosition().x, 0.0F, 1e-4F) << "point " << i;
        }
    }

    release();
    stepSeconds(0.5F);
    EXPECT_EQ(standingOn(c.carriedTo), "Cid");
    EXPECT_TRUE(character("Cid").isInCharacterBar);
}

// The lambda makes the case's name part of the test's name, so names must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    BothDirections, CharacterBarMakeRoomTest,
    ::testing::Values(MakeRoomCase{"ToTheLeft", {"Ann", "Ben", "Cid"}, 0, {"free", "Ann", "Ben"}},
                      MakeRoomCase{"ToTheRight", {"Cid", "Ann", "Ben"}, 2, {"Ann", "Ben", "free"}}),
    [](const ::testing::TestParamInfo<MakeRoomCase>& info) { return std::string(info.param.name); });

TEST_F(CharacterBarTest, ALowCharacterCarriedOverAFullBarShiftsNothingAndComesBack) {
    // A character standing low in the room is taken by a touch that begins on the bar.
    const Vec2 low{0.0F, -6.5F};
    RoomLayout layout;
    // onGround is false because this spot lies below the floor that the other rooms' characters
    // stand on.
    layout.room = {{.name = "Boy", .position = low, .onGround = false}};
    layout.barPoints = {-6.0F, -2.0F};
    layout.bar = {{.name = "Ann", .scale = 0.7F}, {.name = "Ben", .scale = 0.7F}};
    layout.withCup = false;
    loadRoom(layout);
    openBar();
    CharacterManager& boy = character("Boy");
    holdOver(boy.gameObject(), pointPlace(1) + Vec2{0.0F, 0.3F});
    stepSeconds(0.3F);
    EXPECT_EQ(standingOn(0), "Ann");
    EXPECT_EQ(standingOn(1), "Ben");
    // A neighbour pushed aside would belong to another point or be off its centre, so an offset of
    // 0 together with the unchanged names shows that nothing moved.
    EXPECT_NEAR(character("Ben").transform().localPosition().x, 0.0F, 1e-4F);

    // Its pick-up place lies as low as the bar's points, yet the bar has no free point: it goes back
    // to where it was picked up instead of reaching past the bar's points.
    log::clearCapture();
    release();
    stepSeconds(0.5F);
    EXPECT_FALSE(boy.isInCharacterBar);
    EXPECT_NEAR(distance(worldXY(boy.gameObject()), low), 0.0F, 1e-3F);
    EXPECT_EQ(boy.transform().localScale(), (Vec3{0.7F, 0.7F, 1.0F}));
    EXPECT_FALSE(log::capturedLines().empty());
    EXPECT_FALSE(ItemMover::stop);
}

TEST_F(CharacterBarTest, AFingerOnAnEmptyPartOfTheBarScrollsItWithinItsLimits) {
    RoomLayout layout;
    layout.withCup = false;
    loadRoom(layout);
    openBar();
    // Half the view is 5 units high and 5 * 1920 / 1080 = 8.889 wide. The bar's half width is 12,
    // so it may move between 8.889 - 12 = -3.111 and 3.111 before an edge would come into view.
    const float halfView = 5.0F * 1920.0F / 1080.0F;
    EXPECT_NEAR(bar().scrollMinimum(), halfView - 12.0F, 1e-3F);
    EXPECT_NEAR(bar().scrollMaximum(), 12.0F - halfView, 1e-3F);

    const Vec2 start{0.0F, kBarPointY + 0.7F};
    press(start);
    step();
    EXPECT_TRUE(game::CameraController::stop) << "no pan while the bar scrolls";
    moveTo(start + Vec2{1.5F, 0.0F});
    step();
    // Below the limit the bar follows the finger one to one: 1.5 units of finger give 1.5 units of
    // bar. The next move asks for 6 and is held at 3.111.
    EXPECT_NEAR(barObject().transform().localPosition().x, 1.5F, 1e-3F);
    moveTo(start + Vec2{6.0F, 0.0F});
    step();
    EXPECT_NEAR(barObject().transform().localPosition().x, bar().scrollMaximum(), 1e-3F);
    release();
    step();
    EXPECT_FALSE(game::CameraController::stop);
}

TEST_F(CharacterBarTest, ABarNarrowerThanTheViewStaysInTheMiddle) {
    RoomLayout layout;
    layout.barWidth = 10.0F;
    layout.withCup = false;
    loadRoom(layout);
    openBar();
    // The half width is 5, so the limits cross: the minimum is 8.889 - 5 = 3.889 and the maximum
    // -3.889. Holding a position between crossed limits would throw the bar to one side, so this
    // case must keep it at 0.
    ASSERT_GT(bar().scrollMinimum(), bar().scrollMaximum()) << "no room to scroll either way";
    const Vec2 start{0.0F, kBarPointY + 0.7F};
    drag(start, start + Vec2{2.0F, 0.0F}, 5, 0.1F);
    EXPECT_NEAR(barObject().transform().localPosition().x, 0.0F, 1e-4F);
}

TEST_F(CharacterBarTest, WithScrollingOffTheBarIsExactlyAsWideAsTheView) {
    RoomLayout layout;
    layout.scrollingOff = true;
    layout.withCup = false;
    loadRoom(layout);
    // The view is 17.778 units wide. A bar of the same width has half widths that cancel out in
    // both limits, which is why minimum and maximum are 0 and the drag below moves nothing.
    const float viewWidth = 2.0F * 5.0F * 1920.0F / 1080.0F;
    const auto* sprite = barObject().getComponent<SpriteRenderer>();
    EXPECT_EQ(sprite->drawMode, SpriteDrawMode::Sliced);
    EXPECT_NEAR(sprite->bounds().size.x, viewWidth, 1e-3F);
    EXPECT_NEAR(bar().scrollMinimum(), 0.0F, 1e-3F);
    EXPECT_NEAR(bar().scrollMaximum(), 0.0F, 1e-3F);

    openBar();
    const Vec2 start{0.0F, kBarPointY + 0.7F};
    drag(start, start + Vec2{3.0F, 0.0F}, 5, 0.1F);
    EXPECT_NEAR(barObject().transform().localPosition().x, 0.0F, 1e-4F);
}

TEST_F(CharacterBarTest, AClickWhileACharacterIsHeldOverTheBarTakesItInAndCloses) {
    RoomLayout layout;
    layout.room = {{.name = "Boy", .position = kStandPlace}};
    layout.withCup = false;
    loadRoom(layout);
    openBar();
    CharacterManager& boy = character("Boy");
    holdOver(boy.gameObject(), pointPlace(2) + Vec2{0.0F, 0.3F});
    // The finger is still down. The click itself must settle the boy on the point and clear the
    // selection, which is checked before any frame runs.
    button().click();
    EXPECT_EQ(standingOn(2), "Boy");
    EXPECT_TRUE(ItemMover::selectedItem.isNone());
    // The real touch end arrives after the bar has already taken him in. It must neither move him
    // nor hand him back to the room.
    release();
    stepSeconds(1.0F);
    EXPECT_FALSE(barObject().activeSelf());
    EXPECT_EQ(standingOn(2), "Boy") << "the item mover's delayed release found nothing to release";
    // He shrank to 0.1 with the closing bar, so the bar treats him as one of its own characters.
    EXPECT_NEAR(boy.transform().localScale().x, 0.1F, 1e-4F);
}

// ---- What a drop on the bar undoes, a touch end under a panel, and the button's slide.

// A room where the boy can be given two tied balloons, one in each hand; the right one hums while held.
std::string roomWithBalloons() {
    RoomLayout layout;
    layout.room = {{.name = "Boy", .position = kStandPlace}};
    layout.withCup = false;
    // Starts from the ordinary room as parsed JSON and appends to its objects, so the rest of the
    // scene stays the same as in the other tests.
    json scene = json::parse(roomJson(layout));
    // Builds a stand with the balloon as its child, so that going home can be checked by the
    // parent's name. A "#" reference names an object's id: "#post" finds the post added below, and
    // "#Red-knot" the knot under Red, half a unit below its centre.
    const auto balloon = [](const std::string& name, Vec2 stand, bool looping) {
        json tied = {
            {"type", "AttacherObjects"},
            {"arrayOfAreasToCollideWith", json::array({"#Boy-" + std::string(game::kLeftHandName),
                                                       "#Boy-" + std::string(game::kRightHandName)})},
            {"startingStaticPoint", "#post"},
            {"endingMovingPoint", "#" + name + "-knot"},
            {"ThreadPrefab", "thread"},
            {"isLoopType", looping}};
        // Only a looping balloon gets a placed sound, so of the two just Blue can hum.
        if (looping) tied["arrayOfObjectPlacedSounds"] = json::array({"tap_water"});
        return json{
            {"name", name + "Stand"},
            {"position", vec(stand)},
            {"children",
             json::array({{{"name", name},
                           {"components", json::array({{{"type", "SpriteRenderer"},
                                                        {"sprite", "items/balloon_sky"},
                                                        {"sortingOrder", 6}},
                                                       {{"type", "BoxCollider2D"}, {"size", {0.8F, 0.8F}}},
                                                       tied})},
                           {"children", json::array({{{"name", "Knot"},
                                                      {"id", name + "-knot"},
                                                      {"position", {0.0F, -0.5F, 0.0F}}}})}}})}};
    };
    scene["objects"].push_back({{"name", "Post"}, {"id", "post"}, {"position", {-5.0F, 4.0F, 0.0F}}});
    scene["objects"].push_back(balloon("Red", {-6.3F, 2.0F}, false));
    scene["objects"].push_back(balloon("Blue", {-3.7F, 2.0F}, true));
    return scene.dump();
}

TEST_F(CharacterBarTest, ADropOnTheBarStopsWhatHumsAndSendsEveryTiedThingHome) {
    loadRoomText(roomWithBalloons());
    CharacterManager& boy = character("Boy");
    GameObject& red = object("Red");
    GameObject& blue = object("Blue");
    drag({-6.3F, 2.0F}, worldXY(*boy.arrayOfHands[0]));
    drag({-3.7F, 2.0F}, worldXY(*boy.arrayOfHands[1]));
    ASSERT_EQ(boy.handItem(0), &red);
    ASSERT_EQ(boy.handItem(1), &blue);
    // Taken while the balloon is still in the hand. The same source is asked again after the drop,
    // so the two answers tell whether the drop silenced it.
    const AudioSource* hum = blue.getComponent<game::AttacherObjects>()->myAudioSource.get();
    ASSERT_NE(hum, nullptr);
    ASSERT_TRUE(hum->isPlaying()) << "the blue balloon hums in the hand";
    openBar();

    carry(boy.gameObject(), pointPlace(1) + Vec2{0.0F, 0.4F});
    ASSERT_EQ(standingOn(1), "Boy");
    EXPECT_FALSE(hum->isPlaying()) << "nothing hums in the bar";
    // Both balloons must lose their hold, the silent one as well as the humming one: each is back
    // under its own stand and no longer marked by ChildOfPAO.
    for (GameObject* tied : {&red, &blue}) {
        EXPECT_EQ(parentName(*tied), tied->name() + "Stand") << tied->name() << " went home";
        EXPECT_FALSE(tied->getComponent<game::AttacherObjects>()->ChildOfPAO) << tied->name();
    }
    EXPECT_NEAR(distance(worldXY(blue), {-3.7F, 2.0F}), 0.0F, 1e-3F);
    EXPECT_EQ(boy.handItem(0), nullptr);
    EXPECT_EQ(boy.handItem(1), nullptr);
}

class CharacterBarBlockedEndTest : public CharacterBarTest,
                                   public ::testing::WithParamInterface<bool GameManager::*> {};

TEST_P(CharacterBarBlockedEndTest, UnderAPanelOrALiftRideATouchEndTakesNothingIntoTheBar) {
    RoomLayout layout;
    layout.room = {{.name = "Boy", .position = kStandPlace}};
    layout.withCup = false;
    loadRoom(layout);
    openBar();
    CharacterManager& boy = character("Boy");
    holdOver(boy.gameObject(), pointPlace(2) + Vec2{0.0F, 0.3F});
    // Set only after the bar is open and the boy is held, because the same flag would have kept
    // the button from opening the bar.
    GameManager::Instance().*GetParam() = true;
    release();
    step();
    stepSeconds(1.0F);
    // The drop itself is refused, yet the touch still has to clean up: the selection is emptied
    // and both stop flags are cleared, or later touches and camera pans would stay blocked.
    EXPECT_EQ(standingOn(2), "free");
    EXPECT_FALSE(boy.isInCharacterBar);
    EXPECT_TRUE(ItemMover::selectedItem.isNone()) << "the finger let go of him all the same";
    EXPECT_FALSE(ItemMover::stop);
    EXPECT_FALSE(game::CameraController::stop);
    GameManager::Instance().resetForTests();
}

INSTANTIATE_TEST_SUITE_P(ForUIAndForMiniGame, CharacterBarBlockedEndTest,
                         ::testing::Values(&GameManager::ForUI, &GameManager::ForMiniGame));

// The room with the bar's button on the screen's canvas, 300 pixels right of the middle, as a play
// scene has it: 0.93 units across around (2.78, 0) while the bar is shut.
std::string roomWithCanvasButton(const RoomLayout& layout) {
    json scene = json::parse(roomJson(layout));
    // Replaces the button's entry in place with a canvas that holds a button of the same name and
    // id, so lookups by name and references by id still find it. A view 10 units high on 1080
    // pixels makes 300 pixels 2.78 units and 100 pixels 0.93.
    for (json& entry : scene["objects"]) {
        if (entry["name"] != "BarButton") continue;
        entry = {
            {"name", "Canvas"},
            {"components", json::array({{{"type", "Canvas"}}})},
            {"children", json::array({{{"name", "BarButton"},
                                       {"id", "button"},
                                       {"components", json::array({{{"type", "RectTransform"},
                                                                    {"anchoredPosition", {300.0F, -4.0F}},
                                                                    {"sizeDelta", {100.0F, 100.0F}}},
                                                                   {{"type", "Image"}},
                                                                   {{"type", "Button"}}})},
                                       {"children", json::array({{{"name", "Arrow"}}})}}})}};
    }
    return scene.dump();
}

TEST_F(CharacterBarTest, NothingLetGoUnderTheBarsButtonStaysHiddenThere) {
    RoomLayout layout;
    loadRoomText(roomWithCanvasButton(layout));
    GameObject& cup = object("Cup");
    drag(kCupPlace, {2.78F, 0.0F});
    // Half the button's 0.93 units is about 0.46, so its left edge lies near 2.32. The cup's right
    // edge must end up left of that, while its centre stays beyond 1.0, so it is moved no further
    // than needed.
    const float buttonLeftEdge = 2.78F - 0.46F;
    EXPECT_LT(cup.getComponent<SpriteRenderer>()->bounds().max().x, buttonLeftEdge)
        << "nudged towards the middle of the room before it fell";
    EXPECT_GT(worldXY(cup).x, 1.0F) << "only just clear of the button";
}

// The button rides with the bar, whether it stands in the room or sits on the screen's canvas.
class CharacterBarButtonSlideTest : public CharacterBarTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CharacterBarButtonSlideTest, TheButtonSlidesUpWithTheOpeningBarAndBackWithTheClosing) {
    const bool onCanvas = GetParam();
    loadRoomText(onCanvas ? roomWithCanvasButton(RoomLayout{}) : roomJson(RoomLayout{}));
    GameObject& buttonObject = object("BarButton");
    // Reads the height from whichever place holds it: the anchored position on a canvas, the local
    // position in the room. Both variants start at -4 and end at -2, so the same checks serve for
    // both.
    const auto buttonY = [&] {
        if (const auto* rect = buttonObject.getComponent<RectTransform>()) return rect->anchoredPosition.y;
        return buttonObject.transform().localPosition().y;
    };
    EXPECT_NEAR(buttonY(), -4.0F, 1e-4F);
    bar().PanelButtonFunction();
    stepSeconds(0.4F);
    EXPECT_GT(buttonY(), -4.0F);
    EXPECT_LT(buttonY(), -2.0F) << "on its way with the bar";
    stepSeconds(0.6F);
    EXPECT_NEAR(buttonY(), -2.0F, 1e-4F);
    bar().PanelButtonFunction();
    stepSeconds(1.0F);
    EXPECT_NEAR(buttonY(), -4.0F, 1e-4F);
    // The canvas button was placed 300 pixels to the side, and the slide must leave that alone.
    // The button in the room has no RectTransform and skips this check.
    if (const auto* rect = buttonObject.getComponent<RectTransform>()) {
        EXPECT_NEAR(rect->anchoredPosition.x, 300.0F, 1e-4F) << "only its height changes";
    }
}

INSTANTIATE_TEST_SUITE_P(InTheRoomAndOnTheCanvas, CharacterBarButtonSlideTest, ::testing::Bool());

TEST_F(CharacterBarTest, NearestPointSearchesBreakTiesToTheLowerIndex) {
    RoomLayout layout;
    layout.barPoints = {-2.0F, 2.0F, 6.0F};
    // The two empty entries keep points 0 and 1 free and put Ann on point 2.
    layout.bar = {{}, {}, {.name = "Ann", .scale = 0.7F}};
    layout.withCup = false;
    loadRoom(layout);
    openBar();
    GameObject& probe = world().createObject("Probe");
    // x = 4 is 2 units from point 1 at x = 2 and 2 units from point 2 at x = 6, an exact tie.
    probe.transform().setWorldPosition({4.0F, kBarPointY, 0.0F});
    EXPECT_EQ(bar().FindTheNearestChildPoint(probe), 1) << "points 1 and 2 are as near; the lower wins";
    EXPECT_EQ(bar().FindTheNearestChild_WithoutParent(probe), 1);
    probe.transform().setWorldPosition({7.0F, kBarPointY, 0.0F});
    EXPECT_EQ(bar().FindTheNearestChildPoint(probe), 2);
    // From x = 7 point 2 is 1 unit away and point 1 is 5, but this search passes over points that
    // have a child, so the farther free one wins.
    EXPECT_EQ(bar().FindTheNearestChild_WithoutParent(probe), 1) << "point 2 is taken";
    // Plain objects without a character are enough to fill a point, since any child counts. With
    // no point left free, the search returns -1, which callers must not use as an index.
    world().createObject("Filler0", &standingPoint(0).transform());
    world().createObject("Filler1", &standingPoint(1).transform());
    EXPECT_EQ(bar().FindTheNearestChild_WithoutParent(probe), -1);
}

}  // namespace
}  // namespace sprout::test
