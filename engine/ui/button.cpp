// Button clicks: the calls of the scene data, then the listeners of the code.
#include "engine/ui/button.h"

namespace sprout {

void Button::click() {
    runUiCalls(clickCalls, nullptr, "Button " + transform().path());
    onClick.raise();
}

void Button::pointerUp(bool overThis) {
    if (overThis && isInteractable()) click();
}

void Button::describe(TypeBuilder<Button>& type) {
    describeSelectable(type);
    type.field("onClick", &Button::clickCalls);
}

}  // namespace sprout
