// Sliders and toggles: clamping, notifications on every change by the user or by code, and their parts.
#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.h"

namespace sprout::test {
namespace {

// A volume slider as the settings panel has it: 400 x 40 in the middle of a 1920 x 1080 canvas, its handle
// sliding in an area inset by half the handle's width, so the track runs from x 780 to 1140.
class UiSliderTest : public UiTest {
  protected:
    UiSliderTest() {
        GameObject& canvas = makeCanvas("Canvas");
        GameObject& object = makeElement("Slider", canvas, {0, 0}, {400, 40});
        addImage(object, Color::white());
        GameObject& fill_area = makeElement("Fill Area", object, {0, 0}, {0, 0}, {0, 0}, {1, 1});
        GameObject& fill = makeElement("Fill", fill_area, {0, 0}, {0, 0}, {0, 0}, {0, 1});
        addImage(fill, {0, 1, 0, 1});
        GameObject& slide_area = makeElement("Handle Slide Area", object, {0, 0}, {-40, 0}, {0, 0}, {1, 1});
        GameObject& handle = makeElement("Handle", slide_area, {0, 0}, {40, 0}, {0, 0}, {0, 1});
        addImage(handle, Color::white());
        slider_ = &object.addComponent<Slider>();
        slider_->fillRect = fill.getComponent<RectTransform>();
        slider_->handleRect = handle.getComponent<RectTransform>();
        slider_->onValueChanged.add([this](float value) { values_.push_back(value); });
    }

    static Vec2 trackAt(float fraction) { return {780 + 360 * fraction, 540}; }

    Slider* slider_ = nullptr;
    std::vector<float> values_;
};

TEST_F(UiSliderTest, SettingTheValueClampsItAndNotifiesOnlyRealChanges) {
    const struct {
        const char* name;
        float set;
        bool quietly;
        float value;
        std::vector<float> notified;
    } steps[] = {
        {"a new value", 0.5F, false, 0.5F, {0.5F}},
        {"the same value again", 0.5F, false, 0.5F, {}},
        {"above the range: clamped", 2.0F, false, 1.0F, {1.0F}},
        {"above the range once more: no change", 5.0F, false, 1.0F, {}},
        {"below the range", -1.0F, false, 0.0F, {0.0F}},
        {"without notice", 0.3F, true, 0.3F, {}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        values_.clear();
        if (step.quietly) {
            slider_->setValueWithoutNotify(step.set);
        } else {
            slider_->setValue(step.set);
        }
        EXPECT_FLOAT_EQ(slider_->value(), step.value);
        EXPECT_EQ(values_, step.notified);
        // The fill and the handle follow the value either way.
        EXPECT_FLOAT_EQ(slider_->fillRect->anchorMax.x, step.value);
        EXPECT_NEAR(slider_->handleRect->screenRect().center().x, trackAt(step.value).x, 0.01);
    }
}

TEST_F(UiSliderTest, ARangeOtherThanZeroToOnePlacesTheHandleByFraction) {
    slider_->minValue = 10;
    slider_->maxValue = 20;
    slider_->setValue(12.5F);
    EXPECT_FLOAT_EQ(slider_->normalizedValue(), 0.25F);
    EXPECT_NEAR(slider_->handleRect->screenRect().center().x, trackAt(0.25F).x, 0.01);
    slider_->setValue(0);
    EXPECT_FLOAT_EQ(slider_->value(), 10);
}

TEST_F(UiSliderTest, DraggingAlongTheTrackSetsAndNotifiesTheValue) {
    frame(pressAt(trackAt(0.25F)));
    EXPECT_FLOAT_EQ(slider_->value(), 0.25F);
    EXPECT_EQ(ui_.currentSelected(), &slider_->gameObject());
    frame(holdAt(trackAt(0.75F)));
    frame(holdAt(trackAt(0.75F)));  // held still: no change, no notice
    // Off the slider's own rectangle the drag goes on; past the end it stops at the end.
    frame(holdAt(trackAt(1.5F) + Vec2{0, 300}));
    frame(releaseAt(trackAt(1.5F)));
    EXPECT_EQ(values_, (std::vector<float>{0.25F, 0.75F, 1.0F}));
    EXPECT_FLOAT_EQ(slider_->value(), 1.0F);
    // The fill covers the left part up to the value: a quarter of 400 pixels at 0.25.
    slider_->setValue(0.25F);
    const Rect fill = slider_->fillRect->screenRect();
    EXPECT_TRUE(rectNear(fill, {{760, 520}, {100, 40}}));
}

TEST_F(UiSliderTest, APressOnTheHandleDragsFromWhereItWasGrabbed) {
    slider_->setValue(0.5F);
    values_.clear();
    // 10 pixels right of the handle's centre: the value does not jump.
    frame(pressAt(trackAt(0.5F) + Vec2{10, 0}));
    EXPECT_FLOAT_EQ(slider_->value(), 0.5F);
    EXPECT_TRUE(values_.empty());
    frame(holdAt(trackAt(0.6F) + Vec2{10, 0}));
    EXPECT_NEAR(slider_->value(), 0.6F, 1e-5);
    frame(releaseAt(trackAt(0.6F) + Vec2{10, 0}));
    // The pressed look is on the handle, not the whole slider.
    EXPECT_EQ(slider_->lookTarget(), &slider_->handleRect->gameObject());
}

TEST_F(UiSliderTest, ASwitchedOffSliderIgnoresDrags) {
    slider_->interactable = false;
    frame(pressAt(trackAt(0.8F)));
    frame(holdAt(trackAt(0.9F)));
    frame(releaseAt(trackAt(0.9F)));
    EXPECT_FLOAT_EQ(slider_->value(), 0.0F);
    EXPECT_TRUE(values_.empty());
}

using UiSceneSliderTest = UiTest;

TEST_F(UiSceneSliderTest, SliderHandlersBoundInSceneDataGetEveryChangeAndTheSceneValueIsClampedQuietly) {
    loadScene(R"({"objects": [
        {"name": "Settings", "components": [{"type": "Recorder"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Music", "components": [
                {"type": "RectTransform", "sizeDelta": [400, 40]},
                {"type": "Image"},
                {"type": "Slider", "value": 3, "onValueChanged": [
                    {"target": "Settings", "operation": "Volume"},
                    {"target": "Settings", "operation": "Ping"},
                    {"target": "Settings", "operation": "Count", "argument": 7}]}]}]}]})");
    Slider* slider = world_.findObject("Canvas/Music")->getComponent<Slider>();
    Recorder* settings = world_.findObject("Settings")->getComponent<Recorder>();
    EXPECT_FLOAT_EQ(slider->value(), 1.0F);
    EXPECT_TRUE(settings->calls.empty());

    slider->setValue(0.3F);
    EXPECT_EQ(settings->calls, (std::vector<std::string>{"Volume(0.30)", "Ping", "Count(7)"}));
    settings->calls.clear();
    // Without a fill or handle the track is the slider itself, 760 to 1160.
    frame(pressAt({860, 540}));
    frame(releaseAt({860, 540}));
    EXPECT_EQ(settings->calls, (std::vector<std::string>{"Volume(0.25)", "Ping", "Count(7)"}));
}

TEST_F(UiSceneSliderTest, AToggleFlipsOnAClickAndNotifiesEveryChange) {
    loadScene(R"({"objects": [
        {"name": "Settings", "components": [{"type": "Recorder"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Vibration", "components": [
                {"type": "RectTransform", "sizeDelta": [80, 80]},
                {"type": "Image"},
                {"type": "Toggle", "isOn": true, "checkmark": "Canvas/Vibration/Mark",
                 "onValueChanged": [{"target": "Settings", "operation": "Flag"}]}],
             "children": [
                {"name": "Mark", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]}]})");
    Toggle* toggle = world_.findObject("Canvas/Vibration")->getComponent<Toggle>();
    Recorder* settings = world_.findObject("Settings")->getComponent<Recorder>();
    GameObject* mark = world_.findObject("Canvas/Vibration/Mark");
    std::vector<bool> states;
    toggle->onValueChanged.add([&](bool on) { states.push_back(on); });

    tap({960, 540});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(mark->activeSelf());
    toggle->setIsOn(false);  // no change
    toggle->setIsOn(true);
    EXPECT_TRUE(mark->activeSelf());
    toggle->setIsOnWithoutNotify(false);
    EXPECT_EQ(settings->calls, (std::vector<std::string>{"Flag(off)", "Flag(on)"}));
    EXPECT_EQ(states, (std::vector<bool>{false, true}));
    // A press that leaves the toggle before the release does not flip it.
    frame(pressAt({960, 540}));
    frame(holdAt({100, 100}));
    frame(releaseAt({100, 100}));
    EXPECT_FALSE(toggle->isOn());
}

}  // namespace
}  // namespace sprout::test
