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

// A room with a floor, a table of three points held by a grown-up whose animator plays the table's
// clip, a crate on the floor and, beside it, the thing under test carrying the given component.
std::string room(const std::string& draggableType) {
    return R"(
    {"name": "Room", "children": [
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

    void build(const std::string& draggableType) {
        loadObjects(room(draggableType));
        thing_ = find("Room/Thing");
        game::ItemMover::stop = true;  // as the item mover leaves it while an object is held
    }
    GameObject& thing() { return *thing_; }
    game::DraggableObject& body() { return *thing_->getComponent<game::DraggableObject>(); }
    std::vector<int> orders(GameObject& object) {
        std::vector<int> found;
        for (const SpriteRenderer* renderer : object.getComponentsInChildren<SpriteRenderer>(true)) {
            found.push_back(renderer->sortingOrder);
        }
        return found;
    }
    // Lets the thing go at `point`, as the item mover leaves it: a root, on the drag layer.
    void letGoAt(Vec2 point) {
        thing().transform().detach();
        thing().transform().setWorldPosition({point.x, point.y, 0});
        for (SpriteRenderer* renderer : body().sortingRenderers()) renderer->sortingLayerName = "Drag_Layer";
        body().InteractedWith();
    }
    // The table's clip played on the grown-up holding it.
    Animator& tableClipOnParent() {
        Animator& animator = addAnimator("Room", {"Idle", "Hold"});
        area("Room/Table").UseAnimattorOfParent = true;
        area("Room/Table").clipToPlay = "Hold";
        area("Room/Table").MyParent = &animator;
        return animator;
    }
    void expectBackAtStart() {
        EXPECT_EQ(parentOf(thing()), find("Room"));
        expectNear(thing().transform().localPosition(), {3, -3.5F, 0});
        expectNear(thing().transform().localScale(), {1, 1, 1});
        EXPECT_FALSE(body().ChildOfPAO);
    }

  private:
    GameObject* thing_ = nullptr;
};

// ---- The same operation, the same end, for the cup and the ball.

struct SharedCase {
    const char* name;
    std::function<void(BallDraggableFixture&)> check;
};

class SharedOperationTest : public BallDraggableFixture,
                            public ::testing::WithParamInterface<std::tuple<SharedCase, const char*>> {};

TEST_P(SharedOperationTest, EndsAsForTheDraggableObject) {
    build(std::get<1>(GetParam()));
    std::get<0>(GetParam()).check(*this);
}

const SharedCase kSharedCases[] = {
    {"LetGoOnATableLandsOnItsNearestFreePoint",
     [](BallDraggableFixture& f) {
         f.takePoint("Room/Table/P1");
         f.letGoAt({0.1F, 0.1F});
         f.stepSeconds(0.6F);
         EXPECT_EQ(f.parentOf(f.thing()), f.find("Room/Table/P2"));
         expectNear(f.thing().transform().localPosition(), {0, 0, 0});
         EXPECT_TRUE(f.body().ChildOfPAO);
         EXPECT_EQ(f.body().lastInteractedWithObject.get(), f.find("Room/Table"));
         EXPECT_EQ(f.orders(f.thing()), (std::vector<int>{20, 22})) << "the table's order, the shine above";
     }},
    {"LetGoAboveATableComesDownOntoItsNearestPoint",
     [](BallDraggableFixture& f) {
         f.letGoAt({0.9F, 1.5F});
         f.stepSeconds(0.6F);
         EXPECT_EQ(f.parentOf(f.thing()), f.find("Room/Table/P2"));
         expectNear(f.thing().transform().localPosition(), {0, 0, 0});
         EXPECT_EQ(f.orders(f.thing()), (std::vector<int>{20, 22}));
     }},
    {"LetGoOnAnAreaThatSendsThingsBackGoesBackToItsStart",
     [](BallDraggableFixture& f) {
         f.area("Room/Table").isTouchedObjectReset = true;
         f.letGoAt({0.1F, 0.1F});
         f.stepSeconds(0.6F);
         f.expectBackAtStart();
     }},
    {"LetGoOverTheFloorFallsOntoIt",
     [](BallDraggableFixture& f) {
         f.letGoAt({-6.0F, 2.0F});
         f.stepSeconds(0.6F);
         EXPECT_NEAR(f.thing().transform().worldPosition().y, -4.0F, 1e-3F);
         EXPECT_EQ(f.parentOf(f.thing()), f.find("Room"));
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
         EXPECT_EQ(f.orders(*f.find("Room/Crate")), (std::vector<int>{3}));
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

INSTANTIATE_TEST_SUITE_P(CupAndBall, SharedOperationTest,
                         ::testing::Combine(::testing::ValuesIn(kSharedCases),
                                            ::testing::Values(kCup, kBall)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    (std::get<1>(info.param) == kCup ? "Cup" : "Ball");
                         });

// ---- Where the ball lets go otherwise: an area that sends it back does so before any clip, and a
// clip on the parent animator leaves no log line.

struct AreaClipCase {
    const char* name;
    const char* draggableType;
    bool sendsBack;
    bool clipPlays;
    bool clipLogged;
};

class AreaClipTest : public BallDraggableFixture, public ::testing::WithParamInterface<AreaClipCase> {};

TEST_P(AreaClipTest, PlaysTheClipOfTheAreaAsItsKindDoes) {
    const AreaClipCase& c = GetParam();
    build(c.draggableType);
    Animator& grownUp = tableClipOnParent();
    area("Room/Table").isTouchedObjectReset = c.sendsBack;
    log::clearCapture();

    letGoAt({-0.9F, 0.1F});
    // Right as it is let go: once a thing sent back has left, the area takes its pose back anyway.
    EXPECT_EQ(grownUp.currentStateName(), c.clipPlays ? "Hold" : "Idle");
    EXPECT_EQ(log::captured("Playing my Clip"), c.clipLogged);
    stepSeconds(0.6F);
    if (c.sendsBack) {
        expectBackAtStart();
    } else {
        EXPECT_EQ(parentOf(thing()), find("Room/Table/P0"));
    }
}

INSTANTIATE_TEST_SUITE_P(CupAndBall, AreaClipTest,
                         ::testing::Values(AreaClipCase{"CupPlaced", kCup, false, true, true},
                                           AreaClipCase{"BallPlaced", kBall, false, true, false},
                                           AreaClipCase{"CupSentBack", kCup, true, true, true},
                                           AreaClipCase{"BallSentBack", kBall, true, false, false}),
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
