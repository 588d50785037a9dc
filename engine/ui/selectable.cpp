// The pressed and switched-off looks shared by buttons, sliders and toggles.
#include "engine/ui/selectable.h"

namespace sprout {

void Selectable::onDisable() {
    pressed_ = false;
    pointer_inside_ = false;
}

GameObject* Selectable::lookTarget() const {
    GameObject* target = targetGraphic.get();
    return target != nullptr ? target : &gameObject();
}

Color Selectable::lookColor() const {
    if (!interactable) return disabledColor;
    return isPressed() ? pressedColor : normalColor;
}

}  // namespace sprout
