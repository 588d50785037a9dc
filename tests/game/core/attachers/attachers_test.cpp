// Tied objects: the thread each one makes and keeps on itself, releases onto areas or back home, the
// threads drawn just behind a pressed object, and a character sending its tied objects home.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/graphics/graphics.h"
#include "engine/physics/physics.h"
#include "game/characters/character_manager.h"
#include "game/characters/register_characters.h"
#include "game/core/attacher_objects.h"
#include "game/core/camera_controller.h"
#include "game/core/item_mover.h"
#include "game/core/main_script.h"
#include "game/core/register_attachers.h"
#include "game/core/register_placing.h"
#include "game/core/register_touch.h"
#include "game/core/thread_renderer.h"
#include "tests/game/game_fixture.h"

namespace sprout::test {
namespace {

using nlohmann::json;

const Vec2 kStand{-3.0F, 0.0F};  // where the balloon is tied up at the start
const Vec2 kPost{-3.0F, -3.0F};  // the fixed end of its thread
const Vec2 kKnot{0.0F, -1.0F};   // the thread's end on the balloon, local to it
// The collider is 2 by 1 around this centre, so it covers x 2 to 4 and y -1.5 to -0.5; the tests
// drop at (3.3, -1.0), which is inside it but not on its point.
const Vec2 kTable{3.0F, -1.0F};
// The world place of the table's one point: the centre (3, -1) plus the point's local (0.5, 0.3).
// It must be changed together with the table or with the point in attacherRoomJson.
const Vec2 kTableSpot{3.5F, -0.7F};
const Vec2 kFullTable{3.0F, 2.5F};
const Vec2 kBox{-6.0F, 2.5F};  // a switched-off area without points
const Vec2 kAway{0.0F, 3.5F};  // no area anywhere near
const Vec2 kKid{-6.0F, -2.0F};
// The hand's own collider is 0.6 wide, so it starts at x -4.7, clear of the body's, which ends at
// x -5.2. A press on the body therefore does not touch the hand.
const Vec2 kKidHand{-4.4F, -1.7F};
// The orders in the room differ on purpose: 6 for the balloon itself, 12 for the tables, 15 for
// the box and 9 for the hand. The order found after a release thus tells which of them set it.
constexpr int kBalloonOrder = 6;
constexpr int kTableOrder = 12;
constexpr int kBoxOrder = 15;

json at(Vec2 v) {
    return json::array({v.x, v.y, 0.0F});
}

// The points are both children of the area, so their positions are local to it, and entries of
// arrayOfPoints, built from their ids: "spot" becomes "#spot". Each point passed in therefore
// needs an id. The enabled flag goes to the PlacingObjectData alone; the collider of a
// switched-off area stays on.
json areaJson(const std::string& name, Vec2 place, Vec2 size, int order, json points, bool enabled = true) {
    json refs = json::array();
    for (const json& point : points) refs.push_back("#" + point["id"].get<std::string>());
    return {{"name", name},
            {"id", name},
            {"position", at(place)},
            {"components", json::array({{{"type", "BoxCollider2D"}, {"size", {size.x, size.y}}},
                                        {{"type", "PlacingObjectData"},
                                         {"enabled", enabled},
                                         {"isManualMode", true},
                                         {"sortingOrderOfPlacingObject", order},
                                         {"arrayOfPoints", refs}}})},
            {"children", points}};
}

// The knot's id is built from the object's name, so two tied objects in one room each refer to
// their own knot. No position is written here: a caller either sets one afterwards, as for the
// kite, or leaves the object at its parent's origin, as for the balloon.
json attacherJson(const std::string& name, const std::string& sprite, int order, const std::string& post,
                  bool withHandler, const std::string& threadTemplate = "thread") {
    json components = json::array({{{"type", "SpriteRenderer"}, {"sprite", sprite}, {"sortingOrder", order}},
                                   {{"type", "BoxCollider2D"}},
                                   {{"type", "AttacherObjects"},
                                    {"arrayOfAreasToCollideWith", {"#Table", "#FullTable", "#Box", "#hand"}},
                                    {"startingStaticPoint", "#" + post},
                                    {"endingMovingPoint", "#" + name + "-knot"},
                                    {"ThreadPrefab", threadTemplate},
                                    {"threadColor", "#FF000080"},
                                    {"threadWidth", 0.06F}}});
    // Only the balloon asks for this component. The kite goes without it, which gives the last
    // test an object whose press must not touch the threads.
    if (withHandler) components.push_back({{"type", "ThreadHandler"}});
    return {{"name", name},
            {"components", components},
            {"children", json::array({{{"name", "Knot"}, {"id", name + "-knot"}, {"position", at(kKnot)}}})}};
}

// The template argument reaches the balloon alone; the kite keeps the default "thread". A test can
// so break one object's thread and leave the other's intact.
std::string attacherRoomJson(const std::string& threadTemplate = "thread") {
    json objects = json::array();
    objects.push_back({{"name", "Main Camera"},
                       {"tag", "MainCamera"},
                       {"position", {0.0F, 0.0F, -10.0F}},
                       {"components", json::array({{{"type", "Camera"}}})}});
    objects.push_back({{"name", "Input"},
                       {"components", json::array({{{"type", "MainScript"}, {"bgTransform", "#background"}},
                                                   {{"type", "ItemMover"},
                                                    {"interactableLayer", {"InteractableObject"}}}})}});
    objects.push_back({{"name", "Background"},
                       {"id", "background"},
                       {"components", json::array({{{"type", "SpriteRenderer"},
                                                    {"sprite", "playground/wall_tile"},
                                                    {"sortingOrder", -100}}})}});
    objects.push_back({{"name", "Floor"},
                       {"tag", "Ground"},
                       {"position", {0.0F, -3.5F, 0.0F}},
                       {"components", json::array({{{"type", "BoxCollider2D"}, {"size", {20.0F, 1.0F}}}})}});
    objects.push_back({{"name", "Post"}, {"id", "post"}, {"position", at(kPost)}});
    objects.push_back({{"name", "KitePost"}, {"id", "kitepost"}, {"position", {6.0F, -3.0F, 0.0F}}});
    objects.push_back(
        areaJson("Table", kTable, {2.0F, 1.0F}, kTableOrder,
                 json::array({{{"name", "Spot"}, {"id", "spot"}, {"position", {0.5F, 0.3F, 0.0F}}}})));
    // The area's only point already holds a child, the vase, so a release here finds no free point
    // although it lands inside the collider.
    objects.push_back(areaJson(
        "FullTable", kFullTable, {2.0F, 1.0F}, kTableOrder,
        json::array(
            {{{"name", "Taken"}, {"id", "taken"}, {"children", json::array({{{"name", "Vase"}}})}}})));
    objects.push_back(areaJson("Box", kBox, {1.6F, 1.6F}, kBoxOrder, json::array(), false));
    json kid = {
        {"name", "Kid"},
        {"tag", "Character"},
        {"position", at(kKid)},
        {"components",
         json::array({{{"type", "SpriteRenderer"}, {"sprite", "characters/boy/body"}, {"sortingOrder", 5}},
                      {{"type", "BoxCollider2D"}, {"size", {1.6F, 2.0F}}},
                      {{"type", "CharacterManager"}, {"isInCharacterBar", false}}})},
        {"children",
         json::array({{{"name", "Hand"},
                       {"id", "hand"},
                       {"position", {kKidHand.x - kKid.x, kKidHand.y - kKid.y, 0.0F}},
                       {"components", json::array({{{"type", "BoxCollider2D"}, {"size", {0.6F, 0.6F}}},
                                                   {{"type", "PlacingObjectData"},
                                                    {"isManualMode", true},
                                                    {"sortingOrderOfPlacingObject", 9},
                                                    {"arrayOfPoints", {"#handpoint"}}}})},
                       {"children", json::array({{{"name", "Point"}, {"id", "handpoint"}}})}}})}};
    objects.push_back(kid);
    // The balloon has the stand's origin as its home, so being home means a local position of zero
    // under "Stand" and a world position of kStand.
    objects.push_back({{"name", "Stand"},
                       {"position", at(kStand)},
                       {"children", json::array({attacherJson("Balloon", "items/balloon_sky", kBalloonOrder,
                                                              "post", true, threadTemplate)})}});
    json kite = attacherJson("Kite", "items/kite", 2, "kitepost", false);
    kite["position"] = {6.0F, 0.0F, 0.0F};
    objects.push_back(kite);
    return json{{"objects", objects}}.dump();
}

class AttacherTest : public GameFixture {
  protected:
    // The balloon is looked up while it still hangs under its stand, since that path stops working
    // once it is carried off. The step lets the objects start and tie their threads, and the log
    // is cleared last, so a later check sees only messages the test itself caused.
    void loadRoom() {
        loadScene(attacherRoomJson());
        balloon_ = find("Stand/Balloon");
        step();
        log::clearCapture();
    }

    // Held and placed, the balloon leaves its stand: it is followed by reference, not by path.
    GameObject& balloon() { return *balloon_; }
    game::AttacherObjects& tied(GameObject& object) { return *object.getComponent<game::AttacherObjects>(); }
    // The line is reached through the attacher's current thread, so after the object has been
    // switched off and on this gives the new line. A test that needs the old one must keep its
    // reference from before.
    LineRenderer& threadOf(GameObject& object) {
        game::ThreadRenderer* thread = tied(object).thread();
        EXPECT_NE(thread, nullptr) << object.name() << " has no thread";
        return *thread->gameObject().getComponent<LineRenderer>();
    }
    // Found by tag over the whole world, so the list holds the kite's thread next to the
    // balloon's, and also a thread that its object has left behind.
    std::vector<LineRenderer*> allThreads() {
        std::vector<LineRenderer*> lines;
        for (GameObject* thread : world().findObjectsWithTag("Thread"))
            lines.push_back(thread->getComponent<LineRenderer>());
        return lines;
    }
    // An object without a parent gives "(root)", so a test can compare one string in both cases.
    static std::string parentName(const GameObject& object) {
        const Transform* parent = object.transform().parent();
        return parent != nullptr ? parent->gameObject().name() : std::string("(root)");
    }
    static Vec3 knotOf(GameObject& object) { return object.transform().find("Knot")->worldPosition(); }
    // Lets the object go at `point` as the item mover does after the finger lifts.
    void releaseAt(GameObject& object, Vec2 point) {
        // The object is let go free in the world, on the drag layer, and then told of the release
        // directly, with no press or drag through the item mover. Detaching first matters: the
        // tests then see the attacher itself choose the new parent.
        object.transform().detach();
        object.transform().setWorldPosition({point.x, point.y, 0});
        for (SpriteRenderer* renderer : object.getComponentsInChildren<SpriteRenderer>(true)) {
            renderer->sortingLayerName = "Drag_Layer";
        }
        tied(object).InteractedWith();
    }

    ObjectRef balloon_;
};

// ---- The thread.

TEST_F(AttacherTest, EachTiedObjectMakesOneSolidThreadFromItsPostToItsKnot) {
    loadRoom();
    // One for the balloon and one for the kite.
    EXPECT_EQ(allThreads().size(), 2U);

    LineRenderer& line = threadOf(balloon());
    // The thread does not hang under the balloon, so carrying the balloon does not carry the whole
    // line along; its two ends are set separately.
    EXPECT_EQ(parentName(line.gameObject()), "(root)");
    ASSERT_EQ(line.positionCount(), 2);
    expectNear(line.position(0), {kPost.x, kPost.y, 0.0F});
    expectNear(line.position(1), knotOf(balloon()));
    // The room gives the colour as #FF000080, whose alpha of 0x80 is about 0.5. An alpha of 1 on
    // the line can therefore not come from copying the colour as it is.
    EXPECT_FLOAT_EQ(line.startColor.r, 1.0F);
    EXPECT_FLOAT_EQ(line.startColor.g, 0.0F);
    EXPECT_FLOAT_EQ(line.startColor.a, 1.0F) << "always opaque, whatever the colour's alpha";
    EXPECT_FLOAT_EQ(line.endColor.a, 1.0F);
    EXPECT_FLOAT_EQ(line.startWidth, 0.06F);
    EXPECT_FLOAT_EQ(line.endWidth, 0.06F);
}

// Only point 1 of the line may move. Point 0 has to stay at the post while the balloon is held,
// which is checked before the release, so the result owes nothing to the way home.
TEST_F(AttacherTest, TheThreadsLooseEndFollowsTheCarriedObject) {
    loadRoom();
    press(kStand);
    step();
    moveTo({0.0F, 1.5F});
    step(3);

    EXPECT_EQ(game::ItemMover::selectedItem.get(), &balloon());
    expectNear(threadOf(balloon()).position(1), knotOf(balloon()));
    expectNear(threadOf(balloon()).position(0), {kPost.x, kPost.y, 0.0F});  // the fixed end stays
    release();
    step();
}

TEST_F(AttacherTest, SwitchedOnAgainItTiesANewThreadAndLeavesTheOldOneBehind) {
    loadRoom();
    LineRenderer& first = threadOf(balloon());
    // Switching the object on again ties a second thread, while the first one stays in the world
    // with nothing moving it. That makes three: the two from the start and the new one.
    balloon().setActive(false);
    balloon().setActive(true);
    step();
    LineRenderer& second = threadOf(balloon());
    EXPECT_NE(&first, &second);
    EXPECT_EQ(allThreads().size(), 3U);

    balloon().transform().setWorldPosition({0.0F, 2.0F, 0.0F});
    step(2);
    expectNear(second.position(1), knotOf(balloon()));
    // The old line still ends where the knot was when the balloon was switched off, at (-3, 0)
    // plus (0, -1), so (-3, -1). The balloon has meanwhile moved to (0, 2), which puts the new
    // line's end at (0, 1).
    expectNear(first.position(1), {kStand.x + kKnot.x, kStand.y + kKnot.y, 0.0F});
}

TEST_F(AttacherTest, ATemplateWithoutAThreadIsReportedAndNothingBreaks) {
    // The scene is loaded here and not through loadRoom, which would clear the log and with it the
    // message this test looks for. The three steps run the balloon's updates while it has no
    // thread.
    loadScene(attacherRoomJson("effects/sparkles"));
    balloon_ = find("Stand/Balloon");
    step(3);
    EXPECT_TRUE(
        log::captured("AttacherObjects on Stand/Balloon: the thread template \"effects/sparkles\" needs a "
                      "ThreadRenderer with at "
                      "least one point"));
    EXPECT_EQ(tied(balloon()).thread(), nullptr);
}

// ---- Releases.

struct ReleaseCase {
    const char* name;
    Vec2 dropAt;
    // The name of the direct parent: the stand when it went home, the point when it was placed on
    // one, or the area itself when that has no points.
    const char* parent;
    Vec2 endsAt;  // world
    // The balloon's own order when it goes home, otherwise the order its area gives to what is
    // placed on it.
    int order;
    bool placed;  // ChildOfPAO afterwards
};
// GoogleTest calls this to print the parameter in its messages; without it a struct like this is
// shown as raw bytes.
void PrintTo(const ReleaseCase& c, std::ostream* out) {
    *out << c.name;
}

class ReleaseTest : public AttacherTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(ReleaseTest, CarriedAndLetGoItEndsOnAnAreaOrBackHomeWithItsThread) {
    const ReleaseCase& c = GetParam();
    loadRoom();
    // The address is kept from before the drag, to show below that a release reuses the line and
    // ties no new one.
    LineRenderer* thread = &threadOf(balloon());

    drag(kStand, c.dropAt);

    EXPECT_EQ(parentName(balloon()), c.parent);
    expectNear(balloon().transform().worldPosition(), {c.endsAt.x, c.endsAt.y, 0.0F});
    expectNear(balloon().transform().localScale(), {1, 1, 1});
    const auto& sprite = *balloon().getComponent<SpriteRenderer>();
    EXPECT_EQ(sprite.sortingLayerName, "Default");
    EXPECT_EQ(sprite.sortingOrder, c.order);
    // True only when it sits on a point. In the box it has an area as its parent and still counts
    // as not placed, because that area has no points.
    EXPECT_EQ(tied(balloon()).ChildOfPAO, c.placed);
    EXPECT_EQ(&threadOf(balloon()), thread) << "it keeps its thread";
    EXPECT_EQ(allThreads().size(), 2U);
    expectNear(thread->position(1), knotOf(balloon()));
    EXPECT_FALSE(game::ItemMover::stop);
}

// The free point is approached from (3.3, -1.0) but the balloon must end at (3.5, -0.7), so this
// case fails if it merely stays where it was dropped. In the box it is the other way round: the
// drop place is also the end.
INSTANTIATE_TEST_SUITE_P(
    Places, ReleaseTest,
    ::testing::Values(ReleaseCase{"AwayFromEveryArea", kAway, "Stand", kStand, kBalloonOrder, false},
                      ReleaseCase{"OnAFullArea", kFullTable, "Stand", kStand, kBalloonOrder, false},
                      ReleaseCase{"OnAFreePoint", {3.3F, -1.0F}, "Spot", kTableSpot, kTableOrder, true},
                      // Switched off but listed: it is still placed there, where it was let go.
                      ReleaseCase{"OnASwitchedOffListedArea", kBox, "Box", kBox, kBoxOrder, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AttacherTest, WithNowhereToGoItSlidesHomeInAQuarterOfASecond) {
    loadRoom();
    releaseAt(balloon(), kAway);
    // The parent changes at once, before the slide begins to move it. That is why the checks below
    // can read the local position as the distance still left to the stand, from (3, 3.5) at the
    // start down to zero.
    EXPECT_EQ(parentName(balloon()), "Stand");
    EXPECT_FALSE(log::captured("Object is dragged inside an area"));

    stepSeconds(0.1F);
    const Vec3 midway = balloon().transform().localPosition();
    EXPECT_GT(midway.y, 0.1F) << "still on its way";

    // With the 0.1 seconds above this makes exactly 0.25, the full length of the slide.
    stepSeconds(0.15F);
    expectNear(balloon().transform().localPosition(), {0, 0, 0});
}

TEST_F(AttacherTest, ASwitchedOffListedAreaTakesItAndIsLogged) {
    loadRoom();
    releaseAt(balloon(), kBox);
    EXPECT_TRUE(log::captured("Object is dragged inside an area"));
    EXPECT_EQ(parentName(balloon()), "Box");
}

TEST_F(AttacherTest, GoingHomeStopsASlideOntoAPointStillUnderWay) {
    loadRoom();
    releaseAt(balloon(), {3.3F, -1.0F});
    stepSeconds(0.1F);
    // Called 0.1 seconds into the slide onto the table's point. The half second that follows is
    // longer than the slide home, so a slide that was not stopped would have time to finish and
    // show up in the parent, the position or the flag.
    tied(balloon()).ResetAttacherObject();
    stepSeconds(0.5F);
    EXPECT_EQ(parentName(balloon()), "Stand");
    expectNear(balloon().transform().localPosition(), {0, 0, 0});
    EXPECT_FALSE(tied(balloon()).ChildOfPAO) << "the slide onto the point never finished";
}

// Grabbed again while it still slides (home, or onto a point), the balloon stays under the finger, and
// the interrupted slide never finishes later to move it or to mark it placed.
struct RegrabCase {
    const char* name;
    // Starts the slide that is to be interrupted. The two cases use the same pair of places in
    // opposite order, so each kind of slide is cut short once and followed by a release of the
    // other kind.
    Vec2 firstDrop;
    Vec2 secondDrop;
    const char* parent;
    Vec2 endsAt;
    bool placed;
};
void PrintTo(const RegrabCase& c, std::ostream* out) {
    *out << c.name;
}

class RegrabTest : public AttacherTest, public ::testing::WithParamInterface<RegrabCase> {};

TEST_P(RegrabTest, GrabbedAgainMidSlideItFollowsTheFingerAndTheOldSlideNeverActs) {
    const RegrabCase& c = GetParam();
    loadRoom();
    // The zero leaves the drag no time to settle afterwards. The test must take over while the
    // slide still runs, which the 0.15 seconds below allow, being less than the slide's length.
    drag(kStand, c.firstDrop, 5, 0.0F);
    stepSeconds(0.15F);
    const Vec2 midway = balloon().transform().worldPosition().xy();
    // Shows that the slide has moved it away from the drop. The way from (3.3, -1.0) to the point
    // at (3.5, -0.7) is only about 0.36 units long, so the limit has to be small.
    ASSERT_GT(distance(midway, c.firstDrop), 0.05F) << "still sliding";

    press(midway);
    step();
    ASSERT_EQ(game::ItemMover::selectedItem.get(), &balloon());
    // A place outside the colliders of the areas: the full table, at the same height, begins at x
    // 2. Nothing but the finger should decide where the balloon is.
    const Vec2 finger{0.0F, 2.5F};
    moveTo(finger);
    step();
    // Held still for longer than the rest of the old slide would take. If that slide were still
    // alive, it would pull the balloon away from the finger within this time.
    stepSeconds(0.5F);
    expectNear(balloon().transform().worldPosition(), {finger.x, finger.y, 0.0F});

    moveTo(c.secondDrop);
    step();
    release();
    step();
    stepSeconds(1.0F);
    EXPECT_EQ(parentName(balloon()), c.parent);
    expectNear(balloon().transform().worldPosition(), {c.endsAt.x, c.endsAt.y, 0.0F});
    EXPECT_EQ(tied(balloon()).ChildOfPAO, c.placed);
    EXPECT_FALSE(game::ItemMover::stop);
}

INSTANTIATE_TEST_SUITE_P(
    Slides, RegrabTest,
    ::testing::Values(RegrabCase{"OnItsWayHome", kAway, {3.3F, -1.0F}, "Spot", kTableSpot, true},
                      RegrabCase{"OnItsWayToAPoint", {3.3F, -1.0F}, kAway, "Stand", kStand, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AttacherTest, PickingUpACharacterSendsWhatIsTiedInItsHandHomeFirst) {
    loadRoom();
    drag(kStand, kKidHand);
    // The hand is an area on the list as well, with "Point" as its free point. Without this check
    // the test could pass with a balloon that had never been in the hand.
    ASSERT_EQ(parentName(balloon()), "Point");

    // Pressed at (-6.5, -2), inside the body's box, which spans x -6.8 to -5.2, and well away from
    // the hand at x -4.4, so that the kid is picked up and not the balloon.
    press({kKid.x - 0.5F, kKid.y});
    step();
    EXPECT_EQ(game::ItemMover::selectedItem.get(), find("Kid"));
    // Already true while the kid is still held, one step after the press; only the slide back to
    // the stand takes more time.
    EXPECT_EQ(parentName(balloon()), "Stand");
    EXPECT_FALSE(tied(balloon()).ChildOfPAO) << "home, no longer on the hand";
    stepSeconds(0.3F);
    expectNear(balloon().transform().worldPosition(), {kStand.x, kStand.y, 0.0F});
    release();
    step();
    stepSeconds(1.0F);
}

// ---- Threads behind the pressed object.

TEST_F(AttacherTest, WhilePressedEveryThreadIsDrawnOnTheDragLayerJustBehindIt) {
    loadRoom();
    press(kStand);
    step();
    // The loop includes the kite's thread, although the kite is not pressed. Its order of 5 comes
    // from the pressed balloon, 6 - 1, and not from the kite's own order of 2.
    for (const LineRenderer* line : allThreads()) {
        EXPECT_EQ(line->sortingLayerName, "Drag_Layer");
        EXPECT_EQ(line->sortingOrder, kBalloonOrder - 1);
    }

    moveTo({3.3F, -1.0F});
    step(2);
    release();
    step();
    // The layer goes back with the release, but the order stays at 5, because the balloon takes
    // the table's order only when its slide onto the point is done.
    for (const LineRenderer* line : allThreads()) {
        EXPECT_EQ(line->sortingLayerName, "Default");
        EXPECT_EQ(line->sortingOrder, kBalloonOrder - 1) << "the release has not placed it yet";
    }

    stepSeconds(0.3F);
    ASSERT_EQ(parentName(balloon()), "Spot");
    // Once placed, the balloon has order 12 and the threads follow to 11, the kite's included.
    // Changing when the area's order is applied also changes when the threads move.
    for (const LineRenderer* line : allThreads()) {
        EXPECT_EQ(line->sortingLayerName, "Default");
        EXPECT_EQ(line->sortingOrder, kTableOrder - 1) << "behind it at its new order";
    }
}

TEST_F(AttacherTest, PressingAnObjectWithoutAHandlerLeavesTheThreadsAlone) {
    loadRoom();
    // The kite is tied and has a thread like the balloon but no ThreadHandler, so being selected
    // is not enough to lift the threads onto the drag layer.
    press({6.0F, 0.0F});
    step();
    EXPECT_EQ(game::ItemMover::selectedItem.get(), find("Kite"));
    for (const LineRenderer* line : allThreads()) EXPECT_EQ(line->sortingLayerName, "Default");
    release();
    step();
}

}  // namespace
}  // namespace sprout::test
