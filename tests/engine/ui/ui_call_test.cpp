// Calls bound to UI events in scene data: loading checks them, clicks run them, copies keep them.
#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.h"

namespace sprout::test {
namespace {

// A scene with a receiver and a button whose onClick is `calls` (JSON).
std::string sceneWithButton(const std::string& calls) {
    // The text is spliced in unquoted as the value of onClick, so `calls` has to be valid JSON but
    // need not be a list; the refusal test relies on that. The button covers 200 x 100 around the
    // screen centre, which is why taps at (960, 540) hit it.
    return R"({"objects": [
        {"name": "Receiver", "components": [{"type": "Recorder"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Play", "components": [
                {"type": "RectTransform", "sizeDelta": [200, 100]},
                {"type": "Image"},
                {"type": "Button", "onClick": )" +
           calls + R"(}]}]}]})";
}

using UiCallTest = UiTest;

// Covers a call with and without a "component": when it is left out, the operation is looked up
// among the target's components.
TEST_F(UiCallTest, AClickRunsTheBoundOperationsInOrderWithTheirArguments) {
    loadScene(sceneWithButton(R"([
        {"target": "Receiver", "operation": "Ping"},
        {"target": "Receiver", "component": "Recorder", "operation": "Count", "argument": 4},
        {"target": "Receiver", "operation": "Count"},
        {"target": "Receiver", "operation": "Flag", "argument": true}])"));
    Recorder* receiver = world_.findObject("Receiver")->getComponent<Recorder>();
    tap({960, 540});
    // The Count call without an argument arrives as 0, and the record keeps the order of the list
    // in the scene data.
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Ping", "Count(4)", "Count(0)", "Flag(on)"}));
}

// Each entry breaks one rule of a call and expects a message that leads the author to the place:
// component and field, item index, then the reason. The "not a list" case has no item index
// because it fails before any item is read.
TEST_F(UiCallTest, LoadingRefusesCallsThatCannotRun) {
    const struct {
        const char* name;
        const char* calls;
        const char* error;
    } cases[] = {
        {"unknown operation", R"([{"target": "Receiver", "operation": "Pong"}])",
         "Button.onClick: item 0: no component of Receiver has an operation \"Pong\""},
        {"unknown component", R"([{"target": "Receiver", "component": "Slider", "operation": "Ping"}])",
         "Button.onClick: item 0: Receiver has no component Slider"},
        {"operation of another component",
         R"([{"target": "Canvas", "component": "Canvas", "operation": "Ping"}])",
         "Button.onClick: item 0: Canvas has no operation \"Ping\""},
        {"no target", R"([{"operation": "Ping"}])", "Button.onClick: item 0: a call needs a \"target\""},
        {"a target that is not there", R"([{"target": "Nobody", "operation": "Ping"}])",
         "Button.onClick: item 0: no object at \"Nobody\""},
        {"no operation", R"([{"target": "Receiver"}])",
         "Button.onClick: item 0: a call needs an \"operation\" name"},
        {"a list as argument", R"([{"target": "Receiver", "operation": "Count", "argument": [1]}])",
         "Button.onClick: item 0: \"argument\" must be a number, true or false, or a string"},
        {"a misspelt key", R"([{"target": "Receiver", "operation": "Ping", "arg": 1}])",
         "Button.onClick: item 0: unknown key \"arg\" in a call (target, component, operation, argument)"},
        {"not a list", R"({"target": "Receiver", "operation": "Ping"})", "Button.onClick: expected a list"},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        // A build that fails is not released, unlike in loadScene, which goes on to release its
        // result.
        const BuildResult result = loader_.buildSceneText(sceneWithButton(item.calls), "ui_test.json");
        ASSERT_FALSE(result.ok());
        // Searching for the text inside the error leaves room for more context around it; the full
        // error is printed on a mismatch.
        EXPECT_NE(result.error.find(item.error), std::string::npos) << result.error;
        // The receiver is valid in every case, so its absence shows that a refused scene leaves no
        // half-built objects behind. It also means the next case does not find an older Receiver.
        EXPECT_EQ(world_.findObject("Receiver"), nullptr);
    }
}

// The target has to exist while loading, since a missing one is refused there, so it is destroyed
// afterwards.
TEST_F(UiCallTest, ACallWhoseTargetIsGoneIsSkippedWithAWarning) {
    loadScene(R"({"objects": [
        {"name": "Gone", "components": [{"type": "Recorder"}]},
        {"name": "Receiver", "components": [{"type": "Recorder"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Play", "components": [
                {"type": "RectTransform", "sizeDelta": [200, 100]},
                {"type": "Image"},
                {"type": "Button", "onClick": [
                    {"target": "Gone", "operation": "Ping"},
                    {"target": "Receiver", "operation": "Ping"}]}]}]}]})");
    world_.destroy(*world_.findObject("Gone"));
    // Carries out the destruction before the tap, so that the click meets a target that is really
    // gone.
    world_.flushDestroyed();
    tap({960, 540});
    // The dead call comes first in the list, so this shows that skipping it does not stop the
    // calls after it.
    EXPECT_EQ(world_.findObject("Receiver")->getComponent<Recorder>()->calls,
              (std::vector<std::string>{"Ping"}));
    // The warning names the button by its path and the operation, and the fixture cleared the log
    // capture when it was built.
    EXPECT_TRUE(log::captured(log::Level::Warning,
                              "Button Canvas/Play: the target of \"Ping\" is gone; the call is skipped"));
}

TEST_F(UiCallTest, ACopiedButtonKeepsItsBoundCalls) {
    loadScene(sceneWithButton(R"([{"target": "Receiver", "operation": "Ping"}])"));
    GameObject* canvas = world_.findObject("Canvas");
    // The copy is made from the button alone; its call points to Receiver, which lies outside the
    // copied objects.
    GameObject* copy = instantiate(*world_.findObject("Canvas/Play"), &canvas->transform());
    ASSERT_NE(copy, nullptr);
    copy->getComponent<RectTransform>()->anchoredPosition = {500, 0};
    // The copy is centred at 960 + 500 = 1460 and spans x 1360 to 1560, while the original spans
    // 860 to 1060. The single Ping can therefore come only from the copy.
    tap({1460, 540});
    EXPECT_EQ(world_.findObject("Receiver")->getComponent<Recorder>()->calls,
              (std::vector<std::string>{"Ping"}));
}

}  // namespace
}  // namespace sprout::test
