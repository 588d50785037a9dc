// The UI event system: what lies under the pointer, pointer-over-UI, selection, and button presses and
// clicks.
#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.h"

#if __has_include("engine/input/input.h")
#include "engine/input/input.h"
#endif

namespace sprout::test {
namespace {

// Feeds made-up pointer states to the UI one frame at a time and checks what is hit, selected,
// pressed and clicked. Tests place elements by offset from the centre of a shared canvas, and
// screenAt turns the same offsets into pointer positions. Buttons from makeButton write their
// names into clicks_, so a test compares that list with the clicks it expects. Press and selection
// carry over between frames, so the order of the frame calls matters. The last two tests instead
// check drawing through an offscreen renderer and the building of a pointer state from queued
// input events.
class UiEventTest : public UiTest {
  protected:
    UiEventTest() : canvas_(makeCanvas("Canvas")) {}

    // A button with an image at `position` (its centre, from the screen's centre), counting its clicks.
    Button& makeButton(const std::string& name, Vec2 position, Vec2 size = {200, 100}) {
        GameObject& object = makeElement(name, canvas_, position, size);
        addImage(object, Color::white());
        Button& button = object.addComponent<Button>();
        // The name is captured by copy because the listener runs long after this call, when the
        // caller's string may be gone.
        button.onClick.add([this, name] { clicks_.push_back(name); });
        return button;
    }

    // Screen point of a position given from the screen's centre (the canvas is 1920 x 1080 at scale 1).
    static Vec2 screenAt(Vec2 fromCentre) { return Vec2{960, 540} + fromCentre; }

    GameObject& canvas_;
    std::vector<std::string> clicks_;
};

TEST_F(UiEventTest, RaycastListsTheRaycastTargetsUnderAPointTopmostFirst) {
    GameObject& lower_canvas = canvas_;
    // Made first, drawn above: its element is hit first.
    GameObject& upper_canvas = makeCanvas("Upper", 3);
    // 50 x 50 around the centre, so it covers the first point tested but not the second, 350 to
    // the right.
    addImage(makeElement("Upper image", upper_canvas, {0, 0}, {50, 50}), Color::white());

    GameObject& back = makeElement("Back", lower_canvas, {0, 0}, {800, 600});
    addImage(back, Color::white());
    addImage(makeElement("Child", back, {0, 0}, {400, 300}), Color::white());
    addImage(makeElement("Later sibling", lower_canvas, {0, 0}, {300, 200}), Color::white());
    // A switched-off button still covers what is under it.
    Button& off = makeButton("Switched-off button", {0, 0}, {100, 100});
    off.interactable = false;
    // None of these count.
    addImage(makeElement("Not a target", lower_canvas, {0, 0}, {100, 100}), Color::white()).raycastTarget =
        false;
    GameObject& inactive = makeElement("Inactive", lower_canvas, {0, 0}, {100, 100});
    addImage(inactive, Color::white());
    inactive.setActive(false);
    addImage(makeElement("Switched-off image", lower_canvas, {0, 0}, {100, 100}), Color::white())
        .setEnabled(false);
    addImage(makeElement("Elsewhere", lower_canvas, {600, 0}, {100, 100}), Color::white());
    // Order 9 would put this canvas ahead of the one at 3, so if it counted, its image would head
    // the list.
    GameObject& hidden_canvas = makeCanvas("Hidden canvas", 9);
    addImage(makeElement("On a switched-off canvas", hidden_canvas, {0, 0}, {100, 100}), Color::white());
    hidden_canvas.getComponent<Canvas>()->setEnabled(false);

    std::vector<std::string> names;
    // Expected order is canvas first, by sorting order, then the reverse of drawing order within a
    // canvas: the button made last, the later sibling, and the child before its parent.
    for (const UiHit& hit : ui_.raycastAll(screenAt({0, 0}))) names.push_back(hit.object->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Upper image", "Switched-off button", "Later sibling", "Child",
                                               "Back"}));

    names.clear();
    // 350 right of the centre is inside Back, which reaches 400, but past Child (200) and Later
    // sibling (150), and short of Elsewhere, which starts at 550.
    for (const UiHit& hit : ui_.raycastAll(screenAt({350, 0}))) names.push_back(hit.object->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Back"}));
    EXPECT_TRUE(ui_.raycastAll({5, 5}).empty());
}

TEST_F(UiEventTest, PointerOverUiIsThisFramesAnswerForTheScene) {
    addImage(makeElement("Panel", canvas_, {0, 0}, {400, 400}), Color::white());
    SceneProbe& probe = world_.createObject("Scene").addComponent<SceneProbe>();

    frame(hoverAt(screenAt({0, 0})));
    EXPECT_TRUE(ui_.isPointerOverUi());
    EXPECT_TRUE(probe.sawPointerOverUi);
    // The panel is 400 wide and reaches 200 from the centre, so 300 is off it.
    frame(hoverAt(screenAt({300, 0})));
    EXPECT_FALSE(ui_.isPointerOverUi());
    EXPECT_FALSE(probe.sawPointerOverUi);
    // A press that begins on the UI stays "began over UI" until it ends, wherever it is dragged.
    frame(pressAt(screenAt({0, 0})));
    frame(holdAt(screenAt({300, 0})));
    EXPECT_FALSE(ui_.isPointerOverUi());
    EXPECT_TRUE(ui_.pressBeganOverUi());
    // The frame of the release still counts as part of the press; only the next frame, with
    // nothing held, resets the answer.
    frame(releaseAt(screenAt({300, 0})));
    EXPECT_TRUE(ui_.pressBeganOverUi());
    frame(hoverAt(screenAt({300, 0})));
    EXPECT_FALSE(ui_.pressBeganOverUi());
}

TEST_F(UiEventTest, AClickIsAPressAndAReleaseOverTheSameButton) {
    makeButton("Play", {-300, 0});
    makeButton("Settings", {300, 0});
    const Vec2 play = screenAt({-300, 0});
    const Vec2 settings = screenAt({300, 0});
    // The buttons reach only 50 above the centre and this point is 400 above, so it lies on
    // neither.
    const Vec2 outside = screenAt({0, 400});
    // Each case is a run of pointer states, one per frame, with the clicks it should leave; an
    // empty list means none. The move by {40, 20} stays on the button, whose half size is 100 x
    // 50. In the last case one frame must do both the press and the release.
    const struct {
        const char* name;
        std::vector<PointerState> frames;
        std::vector<std::string> clicks;
    } cases[] = {
        {"tap", {pressAt(play), releaseAt(play)}, {"Play"}},
        {"held a while, moving on the button",
         {pressAt(play), holdAt(play), holdAt(play + Vec2{40, 20}), releaseAt(play)},
         {"Play"}},
        {"out and back in before the release",
         {pressAt(play), holdAt(outside), holdAt(play), releaseAt(play)},
         {"Play"}},
        {"released outside", {pressAt(play), holdAt(outside), releaseAt(outside)}, {}},
        {"released on another button", {pressAt(play), holdAt(settings), releaseAt(settings)}, {}},
        {"pressed outside, released on the button", {pressAt(outside), holdAt(play), releaseAt(play)}, {}},
        {"press and release in one frame", {{true, false, true, play}}, {"Play"}},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        // The cases share the fixture's buttons and click list, so names from the case before must
        // go first.
        clicks_.clear();
        for (const PointerState& pointer : item.frames) frame(pointer);
        EXPECT_EQ(clicks_, item.clicks);
        // An idle frame off the buttons ends the case, and no press may be left over to leak into
        // the next one.
        frame(hoverAt(outside));
        EXPECT_EQ(ui_.pressedElement(), nullptr);
    }
}

TEST_F(UiEventTest, ClickCallsRunBeforeCodeListenersAndAClickMayHideItsButton) {
    Button& button = makeButton("Close", {0, 0});
    Recorder& recorder = world_.createObject("Receiver").addComponent<Recorder>();
    button.clickCalls.push_back({&recorder.gameObject(), "", "Ping", nullptr});
    button.clickCalls.push_back({&recorder.gameObject(), "Recorder", "Count", 3});
    // Added after makeButton's own listener, which therefore still records "Close" although this
    // one hides the button in the middle of its click.
    button.onClick.add([&] {
        recorder.calls.push_back("code");
        button.gameObject().setActive(false);
    });
    tap(screenAt({0, 0}));
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"Ping", "Count(3)", "code"}));
    EXPECT_EQ(clicks_, (std::vector<std::string>{"Close"}));
    // Hidden, it is neither hit nor selected.
    EXPECT_TRUE(ui_.raycastAll(screenAt({0, 0})).empty());
    EXPECT_EQ(ui_.currentSelected(), nullptr);
}

TEST_F(UiEventTest, ASwitchedOffButtonIgnoresPressesButStillCoversTheScene) {
    Button& button = makeButton("Locked", {0, 0});
    button.interactable = false;
    SceneProbe& probe = world_.createObject("Scene").addComponent<SceneProbe>();
    frame(pressAt(screenAt({0, 0})));
    EXPECT_FALSE(button.isPressed());
    EXPECT_EQ(ui_.currentSelected(), nullptr);
    // interactable stops the press, not the hit: the button's image still counts as UI under the
    // pointer.
    EXPECT_TRUE(probe.sawPointerOverUi);
    frame(releaseAt(screenAt({0, 0})));
    EXPECT_TRUE(clicks_.empty());

    // Switched off while pressed: the press is dropped and the release clicks nothing.
    button.interactable = true;
    frame(pressAt(screenAt({0, 0})));
    EXPECT_TRUE(button.isPressed());
    button.interactable = false;
    // A frame has to run while the button is off for the press to be dropped. Switching it on
    // again before the release then shows that the press does not come back.
    frame(holdAt(screenAt({0, 0})));
    EXPECT_FALSE(button.isPressed());
    button.interactable = true;
    frame(releaseAt(screenAt({0, 0})));
    EXPECT_TRUE(clicks_.empty());
}

TEST_F(UiEventTest, APressOnALabelOrAnImageOverAButtonGoesToWhatIsOnTop) {
    Button& button = makeButton("Play", {0, 0});
    // A child of the button, drawn over its middle, so the tap lands on the text and must still
    // click the button.
    Text& label = makeElement("Label", button.gameObject(), {0, 0}, {180, 80}).addComponent<Text>();
    label.text = "Play";
    tap(screenAt({0, 0}));
    EXPECT_EQ(clicks_, (std::vector<std::string>{"Play"}));

    // A plain image over the button (a dark overlay behind a popup) takes the press and clears the selection.
    addImage(makeElement("Overlay", canvas_, {0, 0}, {1920, 1080}), {0, 0, 0, 0.5F});
    // Without a selection left by the first tap, the check that the overlay clears it would pass
    // for nothing.
    ASSERT_EQ(ui_.currentSelected(), &button.gameObject());
    tap(screenAt({0, 0}));
    // Still the one click from the first tap; the overlay passed nothing down to the button.
    EXPECT_EQ(clicks_.size(), 1U);
    EXPECT_EQ(ui_.currentSelected(), nullptr);
    EXPECT_TRUE(ui_.isPointerOverUi());
}

TEST_F(UiEventTest, APressOutsideTheUiClearsTheSelectionBeforeTheSceneReadsInput) {
    Button& button = makeButton("Settings", {0, 0});
    SceneProbe& probe = world_.createObject("Scene").addComponent<SceneProbe>();

    frame(pressAt(screenAt({0, 0})));
    EXPECT_EQ(ui_.currentSelected(), &button.gameObject());
    EXPECT_TRUE(probe.sawSelection);
    frame(releaseAt(screenAt({0, 0})));
    // Still selected after the click, as long as nothing else is pressed.
    frame(hoverAt(screenAt({0, 400})));
    EXPECT_EQ(ui_.currentSelected(), &button.gameObject());
    EXPECT_TRUE(probe.sawSelection);

    // The very frame of a tap on the scene already sees no selection and no UI under the pointer.
    frame(pressAt(screenAt({0, 400})));
    EXPECT_FALSE(probe.sawSelection);
    EXPECT_FALSE(probe.sawPointerOverUi);
    EXPECT_EQ(ui_.currentSelected(), nullptr);

    // Selection set by code, and dropped when its object goes.
    ui_.setSelected(&button.gameObject());
    EXPECT_EQ(ui_.currentSelected(), &button.gameObject());
    // No flushDestroyed follows, so the selection must be gone as soon as destroy is called.
    world_.destroy(button.gameObject());
    EXPECT_EQ(ui_.currentSelected(), nullptr);
}

TEST_F(UiEventTest, TheUiDrawsThroughTheDrawSystemsOverlayUntilDetached) {
    addImage(makeElement("Panel", canvas_, {0, 0}, {400, 400}), {1, 0, 0, 1});
    render::Renderer renderer;
    ASSERT_TRUE(renderer.openOffscreen(192, 108));
    draw_.drawFrame(world_, renderer);
    // The middle of the 192 x 108 target, where the centred panel must show.
    EXPECT_TRUE(pixelNear(renderer.readPixels().at(96, 54), kRed));
    renderer.endFrame();

    ui_.detach();
    // Same world and renderer as before, with the panel still in place, so only the detach can
    // account for the black pixel.
    draw_.drawFrame(world_, renderer);
    EXPECT_TRUE(pixelNear(renderer.readPixels().at(96, 54), kBlack));
    renderer.endFrame();
}

#if __has_include("engine/input/input.h")
TEST_F(UiEventTest, ThePointerStateComesFromTheGamesPrimaryPointer) {
    Input input;
    // Events are queued before beginFrame, which makes them the state of that frame. The same id,
    // 7, in the down, move and up events keeps them one pointer.
    input.queueEvent(InputEvent::pointerDown(7, {100, 200}));
    input.beginFrame();
    PointerState state = pointerStateOf(input);
    EXPECT_TRUE(state.pressed);
    EXPECT_TRUE(state.held);
    EXPECT_FALSE(state.released);
    EXPECT_EQ(state.position, (Vec2{100, 200}));

    input.queueEvent(InputEvent::pointerMove(7, {150, 250}));
    input.beginFrame();
    state = pointerStateOf(input);
    // pressed lasts only for the frame of the down event, while held goes on until the up.
    EXPECT_FALSE(state.pressed);
    EXPECT_TRUE(state.held);
    EXPECT_EQ(state.position, (Vec2{150, 250}));

    input.queueEvent(InputEvent::pointerUp(7, {150, 250}));
    input.beginFrame();
    state = pointerStateOf(input);
    // In the frame of the up event held is already false, so code that waits for the end of a
    // press has to look at released.
    EXPECT_FALSE(state.held);
    EXPECT_TRUE(state.released);
}
#endif

}  // namespace
}  // namespace sprout::test
