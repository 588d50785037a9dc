// A UI toggle: on or off, flipped by a click (press and release over it) or set by code.
//
// Like a slider, every change notifies the calls bound in scene data ("onValueChanged"), then the
// listeners added in code, with the new state; setting the state it already has notifies nobody. The
// checkmark object, when given, is shown while the toggle is on.
#pragma once

#include <vector>

#include "engine/ui/selectable.h"
#include "engine/ui/ui_call.h"

namespace sprout {

class Toggle : public Selectable {
  public:
    void awake() override;

    // Designer values.
    ObjectRef checkmark;
    std::vector<UiCall> valueChangedCalls;  // "onValueChanged" in scene data

    // Listeners added in code.
    Event<bool> onValueChanged;

    bool isOn() const { return is_on_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);

    static void describe(TypeBuilder<Toggle>& type);

  protected:
    void pointerUp(bool overThis) override;

  private:
    void showCheckmark() const;

    bool is_on_ = true;
};

}  // namespace sprout
