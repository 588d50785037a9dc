// Sliders: the clamped value, its notifications, the fill and handle it places, and dragging on its track.
#include "engine/ui/slider.h"

#include <algorithm>

namespace sprout {

// Keeps the value inside its range, mirrors it into the anchors of the fill and handle, and turns
// pointer positions into values. Both setters go through applyValue, which clamps, places the
// parts and tells whether anything changed; setValue notifies only on a change. A press stores
// grab_offset_ and later drags reuse it through valueAt, so pointerDown has to come before
// pointerDrag. Waking places the parts directly, because applyValue returns early for an unchanged
// value and would leave them unplaced.
void Slider::awake() {
    value_ = std::clamp(value_, std::min(minValue, maxValue), std::max(minValue, maxValue));
    placeFillAndHandle();
}

void Slider::setValue(float value) {
    if (!applyValue(value)) return;
    // The value is already stored and shown when the bound calls run. value_ is read again for the
    // listeners, so if a bound call sets this slider, they get the newer value.
    runUiCalls(valueChangedCalls, value_, "Slider " + transform().path());
    onValueChanged.raise(value_);
}

void Slider::setValueWithoutNotify(float value) {
    applyValue(value);
}

float Slider::normalizedValue() const {
    // The range may be negative: with minValue 10 and maxValue 0, a value of 4 gives (4 - 10) /
    // -10 = 0.6.
    const float range = maxValue - minValue;
    return range == 0.0F ? 0.0F : std::clamp((value_ - minValue) / range, 0.0F, 1.0F);
}

GameObject* Slider::lookTarget() const {
    if (GameObject* target = targetGraphic.get()) return target;
    if (const RectTransform* handle = handleRect.get()) return &handle->gameObject();
    return &gameObject();
}

bool Slider::applyValue(float value) {
    const float clamped = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (clamped == value_) return false;
    value_ = clamped;
    placeFillAndHandle();
    return true;
}

void Slider::placeFillAndHandle() {
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin = {0.0F, 0.0F};
        fill->anchorMax = {t, 1.0F};
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin = {t, 0.0F};
        handle->anchorMax = {t, 1.0F};
    }
}

Rect Slider::trackScreenRect() const {
    for (const RectTransform* part : {handleRect.get(), fillRect.get()}) {
        if (part == nullptr) continue;
        if (const Transform* parent = part->transform().parent()) {
            if (const auto* area = parent->gameObject().getComponent<RectTransform>())
                return area->screenRect();
        }
    }
    const auto* own = gameObject().getComponent<RectTransform>();
    return own != nullptr ? own->screenRect() : Rect{};
}

float Slider::valueAt(Vec2 screenPoint) const {
    const Rect track = trackScreenRect();
    // A track without width has no fractions to divide into, so the value stays as it is.
    if (track.size.x <= 0.0F) return value_;
    // On a track starting at x 100 and 200 wide, with a grab offset of 5, a pointer at 155 gives
    // (155 - 5 - 100) / 200 = 0.25.
    const float t = std::clamp((screenPoint.x - grab_offset_ - track.min.x) / track.size.x, 0.0F, 1.0F);
    return minValue + (maxValue - minValue) * t;
}

void Slider::pointerDown(Vec2 screenPoint) {
    grab_offset_ = 0.0F;
    if (const RectTransform* handle = handleRect.get();
        handle != nullptr && handle->gameObject().activeInHierarchy()) {
        const Rect handle_rect = handle->screenRect();
        if (handle_rect.contains(screenPoint)) grab_offset_ = screenPoint.x - handle_rect.center().x;
    }
    setValue(valueAt(screenPoint));
}

void Slider::pointerDrag(Vec2 screenPoint) {
    setValue(valueAt(screenPoint));
}

void Slider::describe(TypeBuilder<Slider>& type) {
    describeSelectable(type);
    type.field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("value", &Slider::value_)
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .field("onValueChanged", &Slider::valueChangedCalls);
}

}  // namespace sprout
