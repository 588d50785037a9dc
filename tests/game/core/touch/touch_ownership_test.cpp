// Who owns a touch and what it carries: a thing grabbed again while it still slides follows the finger
// and nothing of its old slide acts on it later; a release wait lets go only of its own touch's thing;
// a cancelled touch lets go of what it carried as a lift does.
#include <cmath>
#include <ostream>

#include "engine/audio/audio.h"
#include "engine/graphics/sprite_renderer.h"
#include "game/core/interactable.h"
#include "game/core/placing_object_data.h"
#include "tests/game/core/touch/touch_scene.h"

namespace sprout::game {
namespace {

// A table with one point, a box that sends back what is put in it, and a cup on the floor that may go
// onto either.
const std::string kTableAndCup = R"(,
    {"name": "Box", "position": [5, 2, 0], "components": [
        {"type": "BoxCollider2D", "size": [2, 0.6]},
        {"type": "PlacingObjectData", "isManualMode": true, "sortingOrderOfPlacingObject": 20,
         "isTouchedObjectReset": true, "arrayOfPoints": ["Room/Box/Point"]}],
     "children": [{"name": "Point", "position": [0, 0.2, 0]}]},
    {"name": "Table", "position": [0, 0, 0], "components": [
        {"type": "BoxCollider2D", "size": [3, 0.6]},
        {"type": "PlacingObjectData", "isManualMode": true, "sortingOrderOfPlacingObject": 20,
         "arrayOfPoints": ["Room/Table/Point"]}],
     "children": [{"name": "Point", "position": [-1, 0.2, 0]}]},
    {"name": "Cup", "position": [5, -3.5, 0], "components": [
        {"type": "SpriteRenderer", "sprite": "items/cup", "sortingOrder": 5},
        {"type": "BoxCollider2D", "size": [1, 1]},
        {"type": "Interactable", "arrayOfAreasToCollideWith": ["Room/Table", "Room/Box"]}]})";

class TouchOwnershipTest : public test::TouchFixture {
  protected:
    void SetUp() override {
        start(kTableAndCup);
        cup_ = find("Room/Cup");
        find("Room/Table")->getComponent<PlacingObjectData>()->addObjectPlacedHandler([this](ObjectRef) {
            ++placed_;
        });
    }
    Vec2 cupAt() const { return cup_->transform().worldPosition().xy(); }
    Interactable& cupDraggable() const { return *cup_->getComponent<Interactable>(); }
    std::string cupLayer() const { return cup_->getComponent<SpriteRenderer>()->sortingLayerName; }
    // Carries the cup from where it is to `to` and lifts the finger; the release follows 0.05 s later.
    void carryTo(Vec2 to) {
        press(cupAt());
        step();
        moveTo(to);
        step();
        release();
        step();
    }

    GameObject* cup_ = nullptr;
    int placed_ = 0;
};

struct SlideCase {
    const char* what;
    Vec2 letGo;  // where the first release leaves the cup sliding or shrinking
};

class RegrabDuringSlideTest : public TouchOwnershipTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(RegrabDuringSlideTest, TheFingerWinsAndTheOldSlideNeverCompletes) {
    carryTo(GetParam().letGo);
    stepSeconds(0.05F);  // the release: a slide or a shrink of 0.25 s begins
    ASSERT_EQ(held(), nullptr) << GetParam().what;
    step(4);
    press(cupAt());  // a quick second grab
    step();
    ASSERT_EQ(held(), cup_) << GetParam().what;
    moveTo({-5, 2});
    step();
    stepSeconds(0.6F);  // longer than any slide: a slide still running would pull the cup away
    EXPECT_NEAR(cup_->transform().localScale().y, 0.4F, 1e-3F)
        << GetParam().what << ": the carrying scale at this height";
    EXPECT_NEAR(cupAt().x, -5.0F, 0.05F) << GetParam().what;
    EXPECT_NEAR(cupAt().y, 2.0F, 0.05F) << GetParam().what;
    EXPECT_EQ(cupLayer(), "Drag_Layer") << GetParam().what;
    EXPECT_FALSE(cupDraggable().ChildOfPAO) << GetParam().what;
    EXPECT_EQ(placed_, 0) << GetParam().what << ": a slide cut short placed nothing";

    release();
    step();
    stepSeconds(1.0F);
    EXPECT_EQ(held(), nullptr);
    EXPECT_NEAR(cupAt().x, -5.0F, 0.05F) << GetParam().what << ": it fell straight down";
    EXPECT_NEAR(cupAt().y, -4.0F, 0.05F) << GetParam().what;
    EXPECT_EQ(cupLayer(), "Default") << GetParam().what;
    EXPECT_FALSE(cupDraggable().ChildOfPAO) << GetParam().what;
    EXPECT_EQ(placed_, 0) << GetParam().what;
    EXPECT_FALSE(ItemMover::stop);
    EXPECT_FALSE(CameraController::stop);
}

INSTANTIATE_TEST_SUITE_P(Slides, RegrabDuringSlideTest,
                         ::testing::Values(SlideCase{"sliding onto the table's point", {0.4F, 0.1F}},
                                           SlideCase{"shrinking on its way home", {5.2F, 2.1F}}));

TEST_F(TouchOwnershipTest, AnUninterruptedSlideStillPlacesAndHoldsTheMoverUntilItEnds) {
    carryTo({0.4F, 0.1F});
    stepSeconds(0.05F);
    stepSeconds(0.3F);
    EXPECT_EQ(placed_, 1);
    EXPECT_TRUE(cupDraggable().ChildOfPAO);
    EXPECT_EQ(cup_->transform().parent(), &find("Room/Table/Point")->transform());
    EXPECT_FALSE(ItemMover::stop);
}

TEST_F(TouchOwnershipTest, TheReleaseWaitOfAnEarlierTouchNeverLetsGoOfALaterPickUp) {
    press({-6, 3});  // a tap on nothing: its end starts a release wait
    step();
    release();
    step();
    press(cupAt());  // within the 0.05 s of that wait
    step();
    ASSERT_EQ(held(), cup_);
    stepSeconds(0.2F);
    EXPECT_EQ(held(), cup_) << "the earlier touch's wait ended while the cup was held";
    EXPECT_TRUE(ItemMover::stop);
    EXPECT_TRUE(CameraController::stop);
    moveTo({-2, 1});
    step();
    EXPECT_NEAR(cupAt().x, -2.0F, 0.05F);
}

TEST_F(TouchOwnershipTest, ACancelledTouchLetsGoOfWhatItCarriedAndRaisesNoEnd) {
    int ended = 0;
    TouchSubscription listener;
    listener.subscribe({.ended = [&ended](FingerId) { ++ended; }});
    press(cupAt());
    step();
    moveTo({3, 2});
    step();
    input().queueEvent(InputEvent::pointerCancel(0));
    step();
    stepSeconds(1.0F);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(held(), nullptr);
    EXPECT_FALSE(ItemMover::stop);
    EXPECT_FALSE(CameraController::stop);
    EXPECT_EQ(cupLayer(), "Default") << "nothing stays on the drag layer";
    EXPECT_NEAR(cupAt().y, -4.0F, 0.05F) << "it fell to the floor as a let-go cup does";
    EXPECT_EQ(cup_->transform().parent(), &find("Room")->transform());

    // The next press takes what it touches, not the cup.
    press({-6, 3});
    step();
    EXPECT_EQ(held(), nullptr);
}

// ---- Nothing comes to rest out of reach.

struct ReachCase {
    const char* name;
    Vec2 camera;  // where the camera looks: at most as far as its pan goes, lower while the bar is open
    Vec2 cup;
    Vec2 grip;  // where on the cup the finger takes it, from its middle
    Vec2 letGo;
    std::string extra = {};  // more objects of the room
};
void PrintTo(const ReachCase& c, std::ostream* out) {
    *out << c.name;
}

class ReachTest : public test::TouchFixture, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(ReachTest, AThingLetGoAtTheEdgeRestsWithinTheRoom) {
    const ReachCase& c = GetParam();
    start(test::cup("Cup", c.cup.x, c.cup.y) + c.extra);
    find("Main Camera")->transform().setWorldPosition({c.camera.x, c.camera.y, -10.0F});
    step();
    drag(c.cup + c.grip, c.letGo + c.grip);
    GameObject* cup = find("Room/Cup");
    ASSERT_NE(cup, nullptr) << c.name;
    const Rect picture = cup->getComponent<SpriteRenderer>()->bounds();
    // The wall (the background) reaches 28.8 units to each side and 5 down from the middle.
    EXPECT_GE(picture.min.x, -28.8F - 1e-3F) << c.name;
    EXPECT_LE(picture.max().x, 28.8F + 1e-3F) << c.name;
    EXPECT_GE(picture.min.y, -5.0F - 1e-3F) << c.name;
    EXPECT_EQ(held(), nullptr);
    EXPECT_EQ(cup->getComponent<SpriteRenderer>()->sortingLayerName, "Default") << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Edges, ReachTest,
    ::testing::Values(
        ReachCase{"PastTheRightEnd", {19.9F, 0.0F}, {25.0F, 0.0F}, {-0.6F, 0.0F}, {28.8F, 0.0F}},
        ReachCase{"PastTheLeftEnd", {-19.9F, 0.0F}, {-25.0F, 0.0F}, {0.6F, 0.0F}, {-28.8F, 0.0F}},
        // A rug (a floor) that reaches below the wall's bottom edge.
        ReachCase{"BelowTheBottomWhileTheBarIsOpen",
                  {0.0F, -2.0F},
                  {0.0F, -3.0F},
                  {0.0F, 0.0F},
                  {4.0F, -6.2F},
                  R"(, {"name": "Rug", "tag": "Ground", "position": [4, -5, 0],
                                     "components": [{"type": "BoxCollider2D", "size": [4, 3]}]})"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Every landing on a floor is heard.

struct LandingCase {
    const char* name;
    Vec2 letGo;
    const char* landingSound;
    int playing;  // sounds playing in the frame it comes to rest (it makes no other sound)
};
void PrintTo(const LandingCase& c, std::ostream* out) {
    *out << c.name;
}

class LandingSoundTest : public test::TouchFixture, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(LandingSoundTest, ALandingOnTheFloorPlaysTheThingsLandingSound) {
    const LandingCase& c = GetParam();
    start(R"(, {"name": "Block", "position": [3, -3.9, 0], "components": [
        {"type": "SpriteRenderer", "sprite": "items/cup", "sortingOrder": 5},
        {"type": "BoxCollider2D", "size": [1, 1]},
        {"type": "Interactable", "landingSound": ")" +
          std::string(c.landingSound) + R"("}]})");
    const GameObject* block = find("Room/Block");
    press({3, -3.9F});
    step();
    moveTo(c.letGo);
    step();
    release();
    step();
    const bool falls = c.letGo.y > -3.5F;
    for (int frame = 0; frame < 120; ++frame) {
        step();
        if (held() != nullptr) continue;
        if (!falls || std::abs(block->transform().worldPosition().y + 4.0F) < 1e-4F) break;
    }
    EXPECT_EQ(audioOf(world())->mixer().playingCount(), c.playing) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Landings, LandingSoundTest,
                         ::testing::Values(LandingCase{"RightOnTheFloor", {-2.0F, -3.9F}, "placed_soft", 1},
                                           LandingCase{"AfterAFall", {-2.0F, 2.0F}, "placed_soft", 1},
                                           LandingCase{"SilentWhenTheSceneSaysNone", {-2.0F, 2.0F}, "", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchOwnershipTest, EveryDraggableThingLandsWithASoftSoundUnlessTheSceneSaysOtherwise) {
    EXPECT_EQ(cupDraggable().landingSound.name, "placed_soft");
}

// ---- Nothing rests under a control drawn over the room.

// A round button of 190 pixels (1.76 units) on the screen's canvas, anchored to the middle of the left
// or the right edge; on a 1920 by 1080 screen its centre is 150 pixels in from that edge, 120 above the
// middle: x = -7.5 (or 7.5), y = 1.11.
std::string controlOver(bool onTheLeft) {
    const std::string anchor = onTheLeft ? "[0, 0.5]" : "[1, 0.5]";
    const std::string x = onTheLeft ? "150" : "-150";
    return R"(, {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "BarButton", "components": [{"type": "RectTransform", "anchorMin": )" +
           anchor + R"(, "anchorMax": )" + anchor + R"(, "anchoredPosition": [)" + x +
           R"(, 120], "sizeDelta": [190, 190]}, {"type": "Image"}, {"type": "Button"}]}]})";
}

struct ControlCase {
    const char* name;
    bool onTheLeft;
    Vec2 letGoAt;
    float endsAtX;  // where the cup is after its fall to the floor
};
void PrintTo(const ControlCase& c, std::ostream* out) {
    *out << c.name;
}

class KeptClearTest : public test::TouchFixture, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(KeptClearTest, AThingLetGoUnderAControlIsNudgedBesideItTowardsTheRoom) {
    const ControlCase& c = GetParam();
    // Carried that high the cup is drawn at 0.4 of its 1.5 units, so beside the button's edge at 6.62 its
    // centre is 0.1 + 0.3 farther in.
    start(test::cup("Cup", 0, -3.25F) + controlOver(c.onTheLeft));
    find("Root")->getComponent<ItemMover>()->keptClear = {find("Room/Canvas/BarButton")};
    drag({0, -3.25F}, c.letGoAt);
    GameObject& cup = *find("Room/Cup");
    EXPECT_NEAR(cup.transform().worldPosition().x, c.endsAtX, 2e-2F) << c.name;
    EXPECT_NEAR(cup.transform().worldPosition().y, -4.0F, 1e-3F) << c.name << ": then it fell as usual";
}

INSTANTIATE_TEST_SUITE_P(
    Releases, KeptClearTest,
    ::testing::Values(ControlCase{"RightUnderAButtonOnTheLeft", true, {-7.5F, 1.1F}, -6.22F},
                      ControlCase{"OverlappingItsEdgeALittle", true, {-6.5F, 1.5F}, -6.22F},
                      ControlCase{"UnderAButtonOnTheRight", false, {7.5F, 1.1F}, 6.22F},
                      ControlCase{"BelowTheButtonItIsLeftAlone", true, {-7.5F, -1.5F}, -7.5F},
                      ControlCase{"BesideItItIsLeftAlone", true, {-5.0F, 1.1F}, -5.0F}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sprout::game
