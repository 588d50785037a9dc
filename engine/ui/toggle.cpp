// Toggles: a click flips the state; every change notifies.
#include "engine/ui/toggle.h"

namespace sprout {

// Holds the on or off state and keeps the checkmark's active flag equal to it. setIsOn stores and
// shows the new state before notifying, so handlers see the toggle already switched.
void Toggle::awake() {
    showCheckmark();
}

void Toggle::setIsOn(bool on) {
    if (on == is_on_) return;
    setIsOnWithoutNotify(on);
    runUiCalls(valueChangedCalls, on, "Toggle " + transform().path());
    onValueChanged.raise(on);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    is_on_ = on;
    showCheckmark();
}

void Toggle::pointerUp(bool overThis) {
    // Checked again at release, since the toggle may have become non-interactable after the press.
    if (overThis && isInteractable()) setIsOn(!is_on_);
}

void Toggle::showCheckmark() const {
    if (GameObject* mark = checkmark.get(); mark != nullptr && mark->activeSelf() != is_on_)
        mark->setActive(is_on_);
}

void Toggle::describe(TypeBuilder<Toggle>& type) {
    describeSelectable(type);
    type.field("isOn", &Toggle::is_on_)
        .field("checkmark", &Toggle::checkmark)
        .field("onValueChanged", &Toggle::valueChangedCalls);
}

}  // namespace sprout
