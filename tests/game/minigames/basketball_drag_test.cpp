// The ball's own draggable component keeps the draggable object's rules on its own fields: each
// operation below runs on a cup's Interactable and on the ball's component alike and must end the same
// way, except where the ball lets go onto an area that sends it back or plays a clip on a parent
// animator. The item mover never picks the ball up through that component.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/minigames/basketball.h"
#include "tests/game/core/placing/placing_fixture.h"
#include "tests/game/core/touch/touch_scene.h"

namespace sprout::test {
namespace {

// A room with a floor, a table of three points, a crate on the floor and, beside it, the thing under
// test carrying the given component; the room stands at `x`, far enough from the other not to touch it.
std::string roomJson(const std::string& name, const std::string& draggableType, float x) {
    std::string text = R"(
    {"name": "Room", "position": [X, 0, 0], "children": [
        {"name": "Floor", "tag": "Ground", "position": [0, -4, 0],
         "components": [{"type": "BoxCollider2D", "size": [30, 0.5]}]},
        {"name": "Table", "position": [0, 0, 0],
         "components": [
            {"type": "BoxCollider2D", "size": [4, 0.4]},
            {"type": "PlacingObjectData", "isManualMode": true, "sortingOrderOfPlacingObject": 20,
             "arrayOfPoints": ["Room/Table/P0", "Room/Table/P1", "Room/Table/P2"]}],
         "children": [
            {"name": "P0", "position": [-1, 0.2, 0]},
            {"name": "P1", "position": [0, 0.2, 0]},
            {"name": "P2", "position": [1, 0.2, 0]}]},
        {"name": "Crate", "position": [3.3, -3.8, 0],
         "components": [
            {"type": "SpriteRenderer", "sprite": "items/cup", "sortingOrder": 9},
            {"type": "BoxCollider2D", "size": [0.5, 0.5]},
            {"type": "Interactable"}]},
        {"name": "Thing", "position": [3, -3.5, 0],
         "components": [
            {"type": "SpriteRenderer", "sprite": "items/ball", "sortingOrder": 5},
            {"type": "BoxCollider2D", "size": [0.5, 0.5]},
            {"type": ")" +
                       draggableType + R"(", "arrayOfAreasToCollideWith": ["Room/Table"]}],
         "children": [
            {"name": "Shine", "components": [{"type": "SpriteRenderer", "sprite": "items/ball", "sortingOrder": 7}]}]}
    ]})";
    for (size_t at = text.find("Room"); at != std::string::npos; at = text.find("Room", at + name.size())) {
        text.replace(at, 4, name);
    }
    text.replace(text.find("X,"), 1, std::to_string(x));
    return text;
}

constexpr const char* kCup = "Interactable";
constexpr const char* kBall = "intertacble2_for_basketball";

class BallDraggableFixture : public PlacingFixture {
  public:
    // The cases of the tables below reach the scene through these.
    using GameFixture::find;
    using GameFixture::stepSeconds;
    using PlacingFixture::area;
    using PlacingFixture::parentOf;
    using PlacingFixture::takePoint;

    // The cup's room and the ball's room, side by side.
    void build() {
        loadObjects(roomJson(kCupRoom, kCup, 0.0F) + "," + roomJson(kBallRoom, kBall, kBallRoomX));
        game::ItemMover::stop = true;  // as the item mover leaves it while an object is held
    }
    // Works in the cup's room or the ball's from here on.
    void use(const char* roomName) {
        room_ = roomName;
        origin_ = room_ == kBallRoom ? kBallRoomX : 0.0F;
        thing_ = find(in("Thing"));
    }
    const std::string& room() const { return room_; }
    std::string in(const std::string& path) const { return room_ + "/" + path; }
    GameObject& thing() { return *thing_; }
    game::DraggableObject& body() { return *thing_->getComponent<game::DraggableObject>(); }
    std::vector<int> orders(GameObject& object) {
        std::vector<int> found;
        for (const SpriteRenderer* renderer : object.getComponentsInChildren<SpriteRenderer>(true)) {
            found.push_back(renderer->sortingOrder);
        }
        return found;
    }
    // Lets the thing go at `point` of its room, as the item mover leaves it: a root, on the drag layer.
    void letGoAt(Vec2 point) {
        thing().transform().detach();
        thing().transform().setWorldPosition({origin_ + point.x, point.y, 0});
        for (SpriteRenderer* renderer : body().sortingRenderers()) renderer->sortingLayerName = "Drag_Layer";
        body().InteractedWith();
    }
    // The table's clip played on the grown-up holding it: the room's own animator.
    Animator& tableClipOnParent() {
        Animator& animator = addAnimator(room_, {"Idle", "Hold"});
        area(in("Table")).UseAnimattorOfParent = true;
        area(in("Table")).clipToPlay = "Hold";
        area(in("Table")).MyParent = &animator;
        return animator;
    }
    void expectBackAtStart() {
        EXPECT_EQ(parentOf(thing()), find(room_));
        expectNear(thing().transform().localPosition(), {3, -3.5F, 0});
        expectNear(thing().transform().localScale(), {1, 1, 1});
        EXPECT_FALSE(body().ChildOfPAO);
    }

    static constexpr const char* kCupRoom = "Cup Room";
    static constexpr const char* kBallRoom = "Ball Room";

  private:
    static constexpr float kBallRoomX = 60.0F;
    std::string room_;
    float origin_ = 0.0F;
    GameObject* thing_ = nullptr;
};

// ---- The same operation, the same end, for the cup and the ball.

struct SharedCase {
    const char* name;
    std::function<void(BallDraggableFixture&)> check;
};

class SharedOperationTest : public BallDraggableFixture, public ::testing::WithParamInterface<SharedCase> {};

TEST_P(SharedOperationTest, EndsAsForTheDraggableObject) {
    build();
    for (const char* side : {kCupRoom, kBallRoom}) {
        SCOPED_TRACE(side);
        use(side);
        GetParam().check(*this);
    }
}

const SharedCase kSharedCases[] = {
    {"LetGoOnATableLandsOnItsNearestFreePoint",
     [](BallDraggableFixture& f) {
         f.takePoint(f.in("Table/P1"));
         f.letGoAt({0.1F, 0.1F});
         f.stepSeconds(0.6F);
         EXPECT_EQ(f.parentOf(f.thing()), f.find(f.in("Table/P2")));
         expectNear(f.thing().transform().localPosition(), {0, 0, 0});
         EXPECT_TRUE(f.body().ChildOfPAO);
         EXPECT_EQ(f.body().lastInteractedWithObject.get(), f.find(f.in("Table")));
         EXPECT_EQ(f.orders(f.thing()), (std::vector<int>{20, 22})) << "the table's order, the shine above";
     }},
    {"LetGoAboveATableComesDownOntoItsNearestPoint",
     [](BallDraggableFixture& f) {
         f.letGoAt({0.9F, 1.5F});
         f.stepSeconds(0.6F);
         EXPECT_EQ(f.parentOf(f.thing()), f.find(f.in("Table/P2")));
         expectNear(f.thing().transform().localPosition(), {0, 0, 0});
         EXPECT_EQ(f.orders(f.thing()), (std::vector<int>{20, 22}));
     }},
    {"LetGoOnAnAreaThatSendsThingsBackGoesBackToItsStart",
     [](BallDraggableFixture& f) {
         f.area(f.in("Table")).isTouchedObjectReset = true;
         f.letGoAt({0.1F, 0.1F});
         f.stepSeconds(0.6F);
         f.expectBackAtStart();
     }},
    {"LetGoOverTheFloorFallsOntoIt",
     [](BallDraggableFixture& f) {
         f.letGoAt({-6.0F, 2.0F});
         f.stepSeconds(0.6F);
         EXPECT_NEAR(f.thing().transform().worldPosition().y, -4.0F, 1e-3F);
         EXPECT_EQ(f.parentOf(f.thing()), f.find(f.room()));
     }},
    {"ResetFromATablePointBringsBackItsPlaceAndOrders",
     [](BallDraggableFixture& f) {
         f.letGoAt({0.1F, 0.1F});
         f.stepSeconds(0.6F);
         f.body().ResetMe();
         f.expectBackAtStart();
         EXPECT_EQ(f.orders(f.thing()), (std::vector<int>{5, 7}));
     }},
    {"SortedByWorldGoesBehindTheLowerCrateItTouches",
     [](BallDraggableFixture& f) {
         f.body().ChangeMySortingOrderAccordingToWorld();
         EXPECT_EQ(f.orders(f.thing()), (std::vector<int>{0, 2})) << "higher on the screen, drawn first";
         EXPECT_EQ(f.orders(*f.find(f.in("Crate"))), (std::vector<int>{3}));
     }},
    {"SortedToAPlaceKeepsItsSpreadOnTheGivenLayer",
     [](BallDraggableFixture& f) {
         f.body().ChangeMySortingOrderAccordingToPlace(12, game::kCharacterSortingLayer);
         EXPECT_EQ(f.body().GetLowesetSortingOrder(), 12);
         EXPECT_EQ(f.body().GetHighestSortingOrder(), 14);
         for (const SpriteRenderer* renderer : f.body().sortingRenderers()) {
             EXPECT_EQ(renderer->sortingLayerName, game::kCharacterSortingLayer);
         }
     }},
    {"TheHighestTappingOrderSkipsAHiddenShine",
     [](BallDraggableFixture& f) {
         f.thing().transform().find("Shine")->gameObject().getComponent<SpriteRenderer>()->color.a = 0.0F;
         EXPECT_EQ(f.body().GetHighestSortingOrderTapping(), 5);
         EXPECT_EQ(f.body().GetHighestSortingOrder(), 7);
     }},
};

INSTANTIATE_TEST_SUITE_P(CupAndBall, SharedOperationTest, ::testing::ValuesIn(kSharedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Where the ball lets go otherwise: an area that sends it back does so before any clip, and a
// clip on the parent animator leaves no log line.

struct AreaClipCase {
    const char* name;
    bool sendsBack;
    bool ballPlaysTheClip;
};

class AreaClipTest : public BallDraggableFixture, public ::testing::WithParamInterface<AreaClipCase> {};

TEST_P(AreaClipTest, PlaysTheClipOfTheAreaAsItsKindDoes) {
    const AreaClipCase& c = GetParam();
    build();
    for (const char* side : {kCupRoom, kBallRoom}) {
        SCOPED_TRACE(side);
        use(side);
        const bool ball = room() == kBallRoom;
        Animator& grownUp = tableClipOnParent();
        area(in("Table")).isTouchedObjectReset = c.sendsBack;
        log::clearCapture();

        letGoAt({-0.9F, 0.1F});
        // Right as it is let go: once a thing sent back has left, the area takes its pose back anyway.
        EXPECT_EQ(grownUp.currentStateName(), !ball || c.ballPlaysTheClip ? "Hold" : "Idle");
        EXPECT_EQ(log::captured("Playing my Clip"), !ball) << "only the cup writes the clip to the log";
        stepSeconds(0.6F);
        if (c.sendsBack) {
            expectBackAtStart();
        } else {
            EXPECT_EQ(parentOf(thing()), find(in("Table/P0")));
        }
    }
}

// The cup plays the area's clip and then goes back; the ball goes back first and plays none.
INSTANTIATE_TEST_SUITE_P(CupAndBall, AreaClipTest,
                         ::testing::Values(AreaClipCase{"Placed", false, true},
                                           AreaClipCase{"SentBack", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The item mover looks for Interactable only.

class BallAndItemMoverTest : public TouchFixture {};

TEST_F(BallAndItemMoverTest, AFingerOnTheBallDoesNotCarryIt) {
    start(R"(, {"name": "Ball", "position": [2, -3, 0], "components": [
            {"type": "SpriteRenderer", "sprite": "items/ball", "sortingOrder": 5},
            {"type": "CircleCollider2D", "radius": 0.4},
            {"type": "intertacble2_for_basketball"}]})" +
          cup("Cup", -2, -3));
    drag({2, -3}, {4, 0});
    EXPECT_EQ(held(), nullptr);
    expectNear(find("Room/Ball")->transform().worldPosition(), {2, -3, 0});

    press({-2, -3});
    step();
    EXPECT_EQ(held(), find("Cup")) << "the same finger picks up the cup";
}

}  // namespace
}  // namespace sprout::test
