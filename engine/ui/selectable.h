// The shared part of everything the pointer can press in the UI (buttons, sliders, toggles): whether it
// takes presses, and how it looks while pressed or switched off.
//
// Look: the graphics on the look target (targetGraphic, else the element's own object; a slider defaults
// to its handle) are tinted by normalColor, pressedColor while the pointer is down on the element and over
// it, and disabledColor while it is not interactable; while pressed the look target and its children also
// shrink to pressedScale about their middle. The pressed look is only drawn: the rectangle that catches the
// pointer keeps its size. The look target must be the element's object or one of its descendants.
//
// The event system (UiSystem) calls the pointer hooks; an element never calls them on itself.
#pragma once

#include "engine/core/core.h"
#include "engine/ui/ui_component.h"

namespace sprout {

class UiSystem;

class Selectable : public UiComponent {
  public:
    Selectable() : UiComponent(UiRole::Selectable) {}

    void onDisable() override;

    // Designer values.
    bool interactable = true;
    ObjectRef targetGraphic;
    Color normalColor = Color::white();
    Color pressedColor{0.78F, 0.78F, 0.78F, 1.0F};
    Color disabledColor{0.78F, 0.78F, 0.78F, 0.5F};
    float pressedScale = 0.95F;

    // Takes presses: interactable, enabled and on an active object.
    bool isInteractable() const { return interactable && isActiveAndEnabled(); }
    // The pointer went down on it and is over it now.
    bool isPressed() const { return pressed_ && pointer_inside_ && isInteractable(); }
    // The object whose graphics show the look.
    virtual GameObject* lookTarget() const;
    Color lookColor() const;
    float lookScale() const { return isPressed() ? pressedScale : 1.0F; }

  protected:
    // Pointer hooks, screen pixels with y up. `pointerUp` tells whether the pointer is still over it.
    virtual void pointerDown(Vec2 /*screenPoint*/) {}
    virtual void pointerDrag(Vec2 /*screenPoint*/) {}
    virtual void pointerUp(bool /*overThis*/) {}

    template <typename T>
    static void describeSelectable(TypeBuilder<T>& type);

  private:
    friend class UiSystem;

    bool pressed_ = false;
    bool pointer_inside_ = false;
};

template <typename T>
void Selectable::describeSelectable(TypeBuilder<T>& type) {
    type.field("interactable", &Selectable::interactable)
        .field("targetGraphic", &Selectable::targetGraphic)
        .field("normalColor", &Selectable::normalColor)
        .field("pressedColor", &Selectable::pressedColor)
        .field("disabledColor", &Selectable::disabledColor)
        .field("pressedScale", &Selectable::pressedScale);
}

}  // namespace sprout
