// A UI slider: a value between minValue and maxValue, set by dragging along its track or by code.
//
// Every change of the value, by the user or by code, notifies: first the calls bound in scene data
// ("onValueChanged"), then the listeners added in code to onValueChanged, with the new value. Setting the
// value it already has (after clamping) is no change and notifies nobody; setValueWithoutNotify never
// notifies. The value read from scene data is the starting value: it is clamped when the slider wakes,
// without notice.
//
// Layout: left to right. The fill's anchors become (0, 0)..(t, 1) and the handle's (t, 0)..(t, 1), where t
// is the value's fraction of the range. The track the pointer drags along is the rectangle of the handle's
// parent (the usual "handle slide area", inset so the handle stays inside), else the fill's parent, else
// the slider's own. A press on the track jumps the value there; a press on the handle keeps the handle
// where it is under the finger and drags from there.
#pragma once

#include <vector>

#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_call.h"

namespace sprout {

class Slider : public Selectable {
  public:
    void awake() override;

    // Designer values.
    float minValue = 0.0F;
    float maxValue = 1.0F;
    ComponentRef<RectTransform> fillRect;
    ComponentRef<RectTransform> handleRect;
    std::vector<UiCall> valueChangedCalls;  // "onValueChanged" in scene data

    // Listeners added in code.
    Event<float> onValueChanged;

    float value() const { return value_; }
    void setValue(float value);
    void setValueWithoutNotify(float value);
    // The value as a fraction 0..1 of the range.
    float normalizedValue() const;

    GameObject* lookTarget() const override;

    static void describe(TypeBuilder<Slider>& type);

  protected:
    void pointerDown(Vec2 screenPoint) override;
    void pointerDrag(Vec2 screenPoint) override;

  private:
    bool applyValue(float value);
    void placeFillAndHandle();
    Rect trackScreenRect() const;
    float valueAt(Vec2 screenPoint) const;

    float value_ = 0.0F;
    float grab_offset_ = 0.0F;  // pointer x minus the handle's centre x when the press began on the handle
};

}  // namespace sprout
