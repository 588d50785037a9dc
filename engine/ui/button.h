// A UI button: a click is a press and a release over the same interactable button.
//
// On a click the calls bound in scene data ("onClick") run first, in their order, then the listeners
// added in code to onClick, in theirs.
#pragma once

#include <vector>

#include "engine/ui/selectable.h"
#include "engine/ui/ui_call.h"

namespace sprout {

class Button : public Selectable {
  public:
    // Designer values: the calls of a click ("onClick" in scene data).
    std::vector<UiCall> clickCalls;

    // Listeners added in code.
    Event<> onClick;

    // Runs the click's calls and listeners now, whether or not the button is interactable.
    void click();

    static void describe(TypeBuilder<Button>& type);

  protected:
    void pointerUp(bool overThis) override;
};

}  // namespace sprout
