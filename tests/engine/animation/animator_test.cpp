// The animator: default state, playing by name, bool transitions, tracks on descendants, once and looping
// clips, events, time and enabling.
#include <string>
#include <vector>

#include "tests/engine/animation/animator_fixture.h"

namespace sprout {
namespace {

using testing::AnimatorFixture;
using testing::child;
using testing::EventReceiver;

// Reads the hand that the figure's Idle clip moves up and down. The path must exist, since child()
// dereferences what find returns; do not call this after the arm has been destroyed.
float handY(Animator& animator) {
    return child(animator, "Arm/Hand").transform().localPosition().y;
}

using AnimatorStates = AnimatorFixture;

// No frame is run here. The controller is loaded and its first state entered by the time the
// animator is asked, with the clock of that state still at zero.
TEST_F(AnimatorStates, StartsInTheFirstStateOfItsControllerWithDeclaredParameters) {
    Animator& animator = makeFigure();
    EXPECT_TRUE(animator.hasController());
    EXPECT_EQ(animator.currentStateName(), "Idle");
    EXPECT_EQ(animator.firstStateName(), "Idle");
    EXPECT_EQ(animator.firstClipName(), "figure_idle");
    EXPECT_FALSE(animator.getBool("waving"));
    EXPECT_EQ(animator.stateTime(), 0.0F);
}

// Unlike a transition, play takes effect inside the call, so the state and its time can be checked
// before the next frame.
TEST_F(AnimatorStates, PlaySwitchesAtOnceAndRestartsFromZero) {
    Animator& animator = makeFigure();
    seconds(0.3F);
    animator.play("Sit");
    EXPECT_TRUE(animator.isInState("Sit"));
    EXPECT_EQ(animator.stateTime(), 0.0F);
    frame(0.05F);
    // Sit lowers the figure itself, by 0.05 in its first 0.05 s.
    EXPECT_NEAR(animator.transform().localPosition().y, -0.05F, 1e-4F);
    // Brings Sit to 0.25 s. Without a restart the following frame would reach 0.3 s; with it the
    // frame ends at 0.05 s and gives the same height as the first time.
    seconds(0.2F);
    animator.play("Sit");  // the same state again starts over
    EXPECT_EQ(animator.stateTime(), 0.0F);
    frame(0.05F);
    EXPECT_NEAR(animator.transform().localPosition().y, -0.05F, 1e-4F);
}

TEST_F(AnimatorStates, AStateWhoseWayOutHoldsIsLeftInTheNextStep) {
    Animator& animator = makeFigure();
    // play does not ask whether the transitions of the new state would let it stay; that is
    // decided when the next step looks at them.
    animator.play("Wave");  // "Wave" goes back to "Idle" while "waving" is false
    EXPECT_TRUE(animator.isInState("Wave"));
    frame();
    EXPECT_TRUE(animator.isInState("Idle"));
}

// A wrong name is logged and otherwise ignored, so the animator keeps a valid state. The warning
// starts with the name of the object and also gives the controller, which is what leads back to
// the scene data.
TEST_F(AnimatorStates, PlayingAnUnknownStateWarnsAndKeepsTheCurrentOne) {
    Animator& animator = makeFigure();
    animator.play("Dance");
    EXPECT_TRUE(animator.isInState("Idle"));
    EXPECT_TRUE(
        log::captured(log::Level::Warning, "Figure: no state \"Dance\" in animator controller \"figure\""));
}

TEST_F(AnimatorStates, BoolParametersDriveTransitionsInTheNextStep) {
    Animator& animator = makeFigure();
    frame();
    animator.setBool("waving", true);
    EXPECT_TRUE(animator.getBool("waving"));
    EXPECT_TRUE(animator.isInState("Idle"));  // transitions are taken by the step
    frame();
    EXPECT_TRUE(animator.isInState("Wave"));
    // Ten more frames with the parameter still true: the way back to Idle depends on it being
    // false, so Wave has to hold.
    frames(10);
    EXPECT_TRUE(animator.isInState("Wave"));
    animator.setBool("waving", false);
    frame();
    EXPECT_TRUE(animator.isInState("Idle"));
}

// A transition from any state also matches while its own target is playing. Without a guard Sit
// would be entered anew in each step and its time would never get beyond one frame.
TEST_F(AnimatorStates, AnyStateTransitionDoesNotRestartItsTargetAndExitTimeWaitsForTheClipEnd) {
    Animator& animator = makeFigure();
    animator.setBool("sitting", true);
    frame(0.05F);
    EXPECT_TRUE(animator.isInState("Sit"));
    seconds(0.4F);
    // The 0.45 is the 0.05 s of the frame that entered Sit plus 0.4 s after it, so the step that
    // takes a transition also advances the new state.
    EXPECT_NEAR(animator.stateTime(), 0.45F, 1e-4F);  // "sitting" still holds, yet Sit was not re-entered
    animator.setBool("sitting", false);
    seconds(0.4F);
    EXPECT_TRUE(animator.isInState("Sit"));  // 0.85 of the clip: the exit time of 1 is not reached
    // Carries Sit from 0.85 to 1.15 s, past the exit time, so one of these six frames takes the
    // transition.
    seconds(0.3F);
    EXPECT_TRUE(animator.isInState("Idle"));
}

// Setting a parameter that the controller does not declare must not create it: reading it back
// still gives false.
TEST_F(AnimatorStates, UnknownParameterWarnsAndChangesNothing) {
    Animator& animator = makeFigure();
    animator.setBool("jump", true);
    EXPECT_FALSE(animator.getBool("jump"));
    EXPECT_TRUE(log::captured(log::Level::Warning,
                              "Figure: no bool parameter \"jump\" in animator controller \"figure\""));
}

TEST_F(AnimatorStates, ChangingTheControllerFieldLoadsTheOtherFile) {
    // An empty name leaves the animator without a controller. Other tests start this way too and
    // then hand over a parsed one with setController.
    Animator& animator = makeFigure("");
    EXPECT_FALSE(animator.hasController());
    animator.controller.name = "figure";
    // The changed name is picked up when the animator is next asked something; no frame is needed
    // in between.
    EXPECT_EQ(animator.currentStateName(), "Idle");
    animator.play("Wave");
    EXPECT_TRUE(animator.isInState("Wave"));
}

TEST_F(AnimatorStates, PlayOperationByNameAsScenesAndButtonsCallIt) {
    Animator& animator = makeFigure();
    // Goes through the operation registered under the name "Play" and passes the state name as its
    // argument, with the same immediate effect as calling play directly.
    EXPECT_TRUE(animator.callOperation("Play", "Wave"));
    EXPECT_TRUE(animator.isInState("Wave"));
}

using AnimatorTracks = AnimatorFixture;

TEST_F(AnimatorTracks, TracksOnDescendantsInterpolateAndLoopingClipsWrap) {
    Animator& animator = makeFigure();
    // The hand rises from 0 to 1 in the first half second and falls back in the second. At 1.25 s
    // the clip is 0.25 s into its second pass, which gives 0.5 again.
    const float expected[] = {0.5F, 1.0F, 0.5F, 0.0F, 0.5F, 1.0F};  // every quarter second
    for (const float y : expected) {
        seconds(0.25F);
        EXPECT_NEAR(handY(animator), y, 1e-4F);
    }
    // For a looping clip the normalized time keeps counting passes: 1.5 s of a clip of 1 s gives
    // 1.5, not 0.5.
    EXPECT_NEAR(animator.normalizedTime(), 1.5F, 1e-4F);
}

TEST_F(AnimatorTracks, OnceClipHoldsItsLastFrameAndLoopingClipStartsOver) {
    // Both clips have the same track and differ in looping alone. Spin leaves "loop" out and is
    // still expected to wrap, so a clip loops unless its text says otherwise.
    const auto controller = parse(R"({
        "states": [
            {"clip": {"name": "Open", "loop": false, "length": 1,
                      "tracks": [{"path": "Arm", "property": "position",
                                  "keys": [{"time": 0, "value": [0, 0]}, {"time": 1, "value": [2, 0]}]}]}},
            {"clip": {"name": "Spin", "length": 1,
                      "tracks": [{"path": "Arm", "property": "position",
                                  "keys": [{"time": 0, "value": [0, 0]}, {"time": 1, "value": [2, 0]}]}]}}
        ]})");
    Animator& animator = makeFigure("");
    animator.setController(controller);
    GameObject& arm = child(animator, "Arm");
    seconds(0.5F);
    EXPECT_NEAR(arm.transform().localPosition().x, 1.0F, 1e-4F);
    // By now 3.5 s have passed for a clip of 1 s. The arm stays at the last key, x = 2, and with
    // no transitions in the controller the state stays as well.
    seconds(3.0F);
    EXPECT_NEAR(arm.transform().localPosition().x, 2.0F, 1e-4F);
    EXPECT_TRUE(animator.isInState("Open"));
    // A clip that plays once stops its normalized time at 1, where a looping clip would show 3.5.
    EXPECT_NEAR(animator.normalizedTime(), 1.0F, 1e-6F);

    animator.play("Spin");
    // Half way through the second pass, so x is again half of 2.
    seconds(1.5F);
    EXPECT_NEAR(arm.transform().localPosition().x, 1.0F, 1e-4F);
}

TEST_F(AnimatorTracks, EveryPropertyKindReachesItsTarget) {
    struct Written {
        std::vector<std::string> sprites;
        std::vector<Color> colours;
        std::vector<float> alphas;
    } written;
    // The hooks are given in the order sprite, colour, alpha. They hold a reference to the local
    // record above, so frames may run only while that record is in scope.
    animators.setRenderHooks({
        [&written](GameObject& object, const std::string& sprite) {
            written.sprites.push_back(object.name() + ":" + sprite);
        },
        [&written](GameObject&, Color colour) { written.colours.push_back(colour); },
        [&written](GameObject&, float alpha) { written.alphas.push_back(alpha); },
    });
    // The value's form depends on the property: rotation takes one angle about z, eulerAngles
    // takes three, scale takes one number for all axes, and a colour may carry its alpha as a
    // fourth pair of hex digits.
    const auto controller = parse(R"({
        "states": [{"clip": {"name": "Show", "loop": false, "length": 1, "tracks": [
            {"path": "Arm", "property": "rotation", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": -90}]},
            {"path": "Arm/Hand", "property": "eulerAngles", "keys": [{"time": 0, "value": [0, 0, 0]},
                                                                     {"time": 1, "value": [0, 60, 0]}]},
            {"property": "scale", "keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0.5}]},
            {"path": "Arm/Hand", "property": "sprite", "keys": [{"time": 0, "value": "hand_open"},
                                                                 {"time": 0.5, "value": "hand_fist"}]},
            {"path": "Arm/Hand", "property": "active", "keys": [{"time": 0, "value": true},
                                                                 {"time": 0.75, "value": false}]},
            {"property": "color", "keys": [{"time": 0, "value": "#ffffff"}, {"time": 1, "value": "#ff000080"}]},
            {"property": "alpha", "keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]}
        ]}}]})");
    Animator& animator = makeFigure("");
    animator.setController(controller);
    GameObject& hand = child(animator, "Arm/Hand");
    seconds(0.5F);
    // Half way from 0 to -90 degrees is -45, which is read back as 315 because the angles are
    // reported as positive values.
    EXPECT_NEAR(child(animator, "Arm").transform().localEulerAngles().z, 315.0F, 1e-2F);
    EXPECT_NEAR(hand.transform().localEulerAngles().y, 30.0F, 1e-2F);
    EXPECT_NEAR(animator.transform().localScale().x, 0.75F, 1e-4F);
    EXPECT_NEAR(animator.transform().localScale().z, 0.75F, 1e-4F);
    EXPECT_NEAR(written.colours.back().g, 0.5F, 1e-4F);
    // The end colour has alpha 80 in hex, that is 128 of 255 or about 0.502. Half way from 1 this
    // gives about 0.751.
    EXPECT_NEAR(written.colours.back().a, (1.0F + 128.0F / 255.0F) / 2.0F, 1e-3F);
    EXPECT_NEAR(written.alphas.back(), 0.5F, 1e-4F);
    // Active is a switch and is not interpolated: at 0.5 s the key at 0 still applies, and the one
    // at 0.75 s turns the hand off.
    EXPECT_TRUE(hand.activeSelf());
    seconds(0.5F);
    EXPECT_FALSE(hand.activeSelf());
    // Sprites step from key to key and are written only when the key changes.
    EXPECT_EQ(written.sprites, (std::vector<std::string>{"Hand:hand_open", "Hand:hand_fist"}));
    // One second is 20 frames of 0.05 s, and alpha is written once in each of them. Setting the
    // controller therefore writes nothing by itself.
    EXPECT_EQ(written.alphas.size(), 20U);
}

TEST_F(AnimatorTracks, MissingHookAndMissingChildAreReportedOnceAndOtherTracksStillPlay) {
    // Face does not exist, whereas Arm/Hand does but has no sprite hook to write to, so the two
    // failures are kept apart. The third track is sound and has to go on playing.
    const auto controller = parse(R"({
        "states": [{"clip": {"name": "Blink", "length": 1, "tracks": [
            {"path": "Face", "property": "sprite", "keys": [{"time": 0, "value": "eyes_open"}]},
            {"path": "Arm/Hand", "property": "sprite", "keys": [{"time": 0, "value": "a"}, {"time": 0.5, "value": "b"}]},
            {"path": "Arm", "property": "position", "keys": [{"time": 0, "value": [0, 0]}, {"time": 1, "value": [1, 0]}]}
        ]}}]})");
    Animator& animator = makeFigure("");
    animator.setController(controller);
    seconds(2.5F);
    EXPECT_NEAR(child(animator, "Arm").transform().localPosition().x, 0.5F, 1e-4F);
    // Fifty frames and two full passes have run by now, yet each problem may appear in the log
    // once.
    EXPECT_EQ(log::capturedCount("Figure: animation clip \"Blink\" animates \"Face\", but there is no such "
                                 "child; that track is skipped"),
              1U);
    EXPECT_EQ(log::capturedCount(
                  "Animation sprite tracks are skipped: the render area has not set its sprite hook"),
              1U);
}

TEST_F(AnimatorTracks, AnAnimatedChildThatIsDestroyedIsSkipped) {
    Animator& animator = makeFigure();
    seconds(0.25F);
    // The hand goes with its parent. The fixture removes destroyed objects at the end of a frame,
    // so the first step after this call runs before the removal and the later ones after it.
    world.destroy(child(animator, "Arm"));
    seconds(1.0F);
    EXPECT_TRUE(animator.isInState("Idle"));
    EXPECT_EQ(animator.transform().find("Arm"), nullptr);
}

using AnimatorEvents = AnimatorFixture;

TEST_F(AnimatorEvents, LoopingClipFiresItsEventOncePerPass) {
    Animator& animator = makeFigure();
    // The next pass would fire at 3.5 s, which 3.2 s does not reach.
    seconds(3.2F);
    EXPECT_EQ(animator.gameObject().getComponent<EventReceiver>()->swishes, 3);  // at 0.5, 1.5 and 2.5
}

TEST_F(AnimatorEvents, OneLongFrameFiresTheEventOfEveryPassItCrosses) {
    Animator& animator = makeFigure();
    // A single step from 0 to 3.2 s must give the same count as many small ones, so events are
    // found by the stretch of time covered, not by the pass in which the frame ends.
    frame(3.2F);
    EXPECT_EQ(animator.gameObject().getComponent<EventReceiver>()->swishes, 3);
}

TEST_F(AnimatorEvents, EventsAtTheStartAndEndFireOnEntryAndAtEveryWrap) {
    // The events are listed out of time order on purpose: unlike keys they need not be sorted, and
    // they still fire by time.
    const auto controller = parse(R"({
        "states": [{"clip": {"name": "Beat", "length": 1, "events": [
            {"time": 1, "operation": "Note", "argument": 2},
            {"time": 0, "operation": "Note", "argument": 1}
        ]}}]})");
    Animator& animator = makeFigure("");
    animator.setController(controller);
    seconds(2.5F);
    // Entry fires 1. The wraps at 1 s and 2 s each fire the end event before the start event, 2
    // then 1, and 2.5 s lies before the third wrap.
    EXPECT_EQ(animator.gameObject().getComponent<EventReceiver>()->notes, (std::vector<int>{1, 2, 1, 2, 1}));
}

TEST_F(AnimatorEvents, OnceClipFiresItsEventOnlyOnce) {
    const auto controller = parse(R"({
        "states": [{"clip": {"name": "Sit", "loop": false, "length": 1,
                             "events": [{"time": 1, "operation": "Note", "argument": 7}]}}]})");
    Animator& animator = makeFigure("");
    animator.setController(controller);
    seconds(5.0F);
    EXPECT_EQ(animator.gameObject().getComponent<EventReceiver>()->notes, (std::vector<int>{7}));
    // Entering the state again rearms the event. Until then the clip rests on its last frame,
    // right at the event's time, without firing it again.
    animator.play("Sit");
    seconds(1.5F);
    EXPECT_EQ(animator.gameObject().getComponent<EventReceiver>()->notes, (std::vector<int>{7, 7}));
}

TEST_F(AnimatorEvents, AnEventThatSwitchesStateStopsTheOthersOfThatStep) {
    // Both events of Jump lie at 0.2 s, and PlayIdle comes first in the list. Its handler calls
    // play from within the animator's own step, so the animator must notice the change of state
    // before it goes on to Swish.
    const auto controller = parse(R"({
        "states": [
            {"clip": {"name": "Idle", "length": 1}},
            {"clip": {"name": "Jump", "length": 1, "events": [
                {"time": 0.2, "operation": "PlayIdle"}, {"time": 0.2, "operation": "Swish"}]}}
        ]})");
    Animator& animator = makeFigure("");
    animator.setController(controller);
    animator.play("Jump");
    seconds(0.3F);
    EXPECT_TRUE(animator.isInState("Idle"));
    EXPECT_EQ(animator.gameObject().getComponent<EventReceiver>()->swishes, 0);
}

TEST_F(AnimatorEvents, AnEventNobodyAnswersIsReportedOnce) {
    const auto controller = parse(R"({
        "states": [{"clip": {"name": "Dance", "length": 0.5, "events": [{"time": 0.25, "operation": "Twirl"}]}}]})");
    Animator& animator = makeFigure("");
    animator.setController(controller);
    // Four passes of half a second, each reaching the unanswered event, but a single line in the
    // log.
    seconds(2.0F);
    EXPECT_EQ(
        log::capturedCount("Figure: animation event \"Twirl\" of clip \"Dance\" found no component with that "
                           "operation on the object"),
        1U);
}

using AnimatorTime = AnimatorFixture;

// Both figures live through the same frames; they differ in which clock their animator follows.
TEST_F(AnimatorTime, TimeScaleZeroHoldsItUnlessItRunsOnRealTime) {
    Animator& normal = makeFigure();
    Animator& unscaled = makeFigure();
    unscaled.updateMode = AnimatorUpdateMode::UnscaledTime;
    world.time().timeScale = 0.0F;
    seconds(0.25F);
    EXPECT_EQ(handY(normal), 0.0F);
    EXPECT_NEAR(handY(unscaled), 0.5F, 1e-4F);
    EXPECT_EQ(normal.gameObject().getComponent<EventReceiver>()->swishes, 0);
}

TEST_F(AnimatorTime, SpeedScalesTheClip) {
    Animator& animator = makeFigure();
    animator.speed = 2.0F;
    // At double speed a quarter second covers half a second of the clip, where the hand is at its
    // highest.
    seconds(0.25F);
    EXPECT_NEAR(handY(animator), 1.0F, 1e-4F);
}

TEST_F(AnimatorTime, DisabledOrInactiveAnimatorStandsStillAndCarriesOnWhenBack) {
    for (const bool by_deactivating : {false, true}) {
        SCOPED_TRACE(by_deactivating ? "object deactivated" : "animator disabled");
        Animator& animator = makeFigure();
        seconds(0.25F);
        animator.setBool("waving", false);
        if (by_deactivating) {
            animator.gameObject().setActive(false);
        } else {
            animator.setEnabled(false);
        }
        seconds(0.5F);
        EXPECT_NEAR(handY(animator), 0.5F, 1e-4F);
        // This check tells the cases apart, not the one above: had the clip run on to 0.75 s, the
        // hand would also be at 0.5, on its way down.
        EXPECT_NEAR(animator.stateTime(), 0.25F, 1e-4F);
        if (by_deactivating) {
            animator.gameObject().setActive(true);
        } else {
            animator.setEnabled(true);
        }
        seconds(0.25F);
        // Carrying on from 0.25 s leads to 0.5 s and the top of the movement. A clip that had kept
        // running unseen would now be at 1 s, with the hand at 0.
        EXPECT_NEAR(handY(animator), 1.0F, 1e-4F);
        world.destroy(animator.gameObject());
        frame();
    }
}

TEST_F(AnimatorTime, DestroyedAnimatorsLeaveTheSystem) {
    Animator& first = makeFigure();
    makeFigure();
    frame();
    EXPECT_EQ(animators.animatorCount(), 2U);
    world.destroy(first.gameObject());
    // Two frames are run because a frame steps the animators first and removes destroyed objects
    // last. The second one steps the system with the object gone.
    frame();
    frame();
    EXPECT_EQ(animators.animatorCount(), 1U);
}

}  // namespace
}  // namespace sprout
