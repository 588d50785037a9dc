// The touch root: the first touch becomes begun, moved and ended events; UI and other fingers do not.
#include "engine/ui/ui.h"
#include "game/core/touch_controller.h"
#include "tests/game/core/touch/touch_scene.h"

namespace sprout::game {
namespace {

// Feeds raw pointer events to the touch root and compares the callbacks that come out. SetUp
// subscribes handlers that each append a line of text to events_, and finger queues one event and
// runs the frame that delivers it, so the list shows the order as well as the number of calls.
// Positions are screen pixels here, with (960, 540) in the middle. The picker test at the end goes
// back to world positions and checks which sprite a TouchController selects.
class TouchDispatchTest : public test::TouchFixture {
  protected:
    void SetUp() override {
        // Pinned by its corner to the top left, the button covers x from 0 to 200 and y from 880
        // to 1080, so a touch at (100, 1000) is on it and one at (960, 540) is not.
        start(R"(, {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Pause", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1],
                "pivot": [0, 1], "sizeDelta": [200, 200]}, {"type": "Image"}, {"type": "Button"}]}]})");
        touches_.subscribe({
            .begun =
                [this](Vec3 position, FingerId finger) {
                    events_.push_back("begun " + std::to_string(static_cast<int>(position.x)) + " #" +
                                      std::to_string(finger));
                },
            .moved = [this](FingerId finger) { events_.push_back("moved #" + std::to_string(finger)); },
            .ended = [this](FingerId finger) { events_.push_back("ended #" + std::to_string(finger)); },
            .cancelled =
                [this](FingerId finger) { events_.push_back("cancelled #" + std::to_string(finger)); },
        });
    }
    // Letting go twice does nothing, so a test may stop listening early.
    void TearDown() override { touches_.reset(); }
    void finger(const InputEvent& event) {
        input().queueEvent(event);
        step();
    }

    // Declared before touches_ and so destroyed after it: the handlers write to this list, and the
    // subscription has to go first.
    std::vector<std::string> events_;
    TouchSubscription touches_;
};

TEST_F(TouchDispatchTest, AFingerBecomesBegunMovedAndEndedWithStillFramesSilent) {
    finger(InputEvent::pointerDown(0, {960, 540}));
    step(3);  // still: nothing
    finger(InputEvent::pointerMove(0, {1000, 540}));
    finger(InputEvent::pointerUp(0, {1000, 540}));
    EXPECT_EQ(events_, (std::vector<std::string>{"begun 960 #0", "moved #0", "ended #0"}));
    EXPECT_EQ(MainScript::instance, find("Root")->getComponent<MainScript>());
    EXPECT_FLOAT_EQ(MainScript::maxHeightFromCenter, 5.0F);
}

// The button swallows only the beginning, so a listener can get a move and an end with no begun
// before them and must not count on one.
TEST_F(TouchDispatchTest, ATouchThatBeginsOnAButtonRaisesOnlyItsMovesAndEnd) {
    finger(InputEvent::pointerDown(0, {100, 1000}));
    finger(InputEvent::pointerMove(0, {600, 900}));
    finger(InputEvent::pointerUp(0, {600, 900}));
    EXPECT_EQ(events_, (std::vector<std::string>{"moved #0", "ended #0"}));
}

TEST_F(TouchDispatchTest, OnlyTheFirstFingerCountsAndACancelRaisesNoEnd) {
    finger(InputEvent::pointerDown(0, {960, 540}));
    finger(InputEvent::pointerDown(1, {300, 300}));
    finger(InputEvent::pointerMove(1, {320, 300}));
    finger(InputEvent::pointerCancel(0));
    EXPECT_EQ(events_, (std::vector<std::string>{"begun 960 #0", "cancelled #0"}));
}

TEST_F(TouchDispatchTest, ASubscriptionLetsGoWhenItGoesAway) {
    {
        // The inner block ends this subscription before the touch, so its handler stays silent
        // while the fixture's own still logs.
        TouchSubscription brief;
        brief.subscribe({.ended = [this](FingerId) { events_.push_back("brief ended"); }});
        EXPECT_TRUE(brief.active());
    }
    finger(InputEvent::pointerDown(0, {960, 540}));
    finger(InputEvent::pointerUp(0, {960, 540}));
    EXPECT_EQ(events_, (std::vector<std::string>{"begun 960 #0", "ended #0"}));
}

TEST_F(TouchDispatchTest, RaisingWithoutSubscribersDoesNothing) {
    TearDown();
    finger(InputEvent::pointerDown(0, {960, 540}));
    finger(InputEvent::pointerUp(0, {960, 540}));
    EXPECT_TRUE(events_.empty());
}

class PickerTest : public test::TouchFixture {};

TEST_F(PickerTest, PicksTheHighestSortingOrderAboveZeroAndLogsIt) {
    start(test::cup("Low", 0, 0, 2) + test::cup("High", 0.2F, 0, 7) + test::cup("Flat", 5, 0, 0) +
          R"(, {"name": "Picker", "components": [{"type": "TouchController"}]})");
    // Taken before the press, as an object that is picked up leaves Room and this path no longer
    // leads to it.
    const ObjectRef high = find("Room/High");
    auto& handler = high->addComponent<ActionHandler>();
    int downs = 0;
    handler.OnMouseDown = [&downs] { ++downs; };
    // The point lies on both cups, centred at 0 and 0.2, so order 7 against 2 decides.
    press({0.1F, 0});
    step();
    EXPECT_EQ(TouchController::instance->SelectedItem.get(), high.get());
    EXPECT_EQ(downs, 1);
    EXPECT_TRUE(log::captured("Object Selected High"));
    release();
    step();
    EXPECT_EQ(TouchController::instance->SelectedItem.get(), nullptr);
    press({5, 0});
    step();
    EXPECT_EQ(TouchController::instance->SelectedItem.get(), nullptr) << "order 0 is never picked";
    EXPECT_TRUE(log::captured("Nothing Selected "));
}

}  // namespace
}  // namespace sprout::game
