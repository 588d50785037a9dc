// A popup that buttons show and hide by name: the menus' settings and rate popups, whose showing is
// left to the buttons' bindings.
#pragma once

#include "engine/core/core.h"

namespace sprout::game {

class PopupPanel : public Component {
  public:
    void Show() { gameObject().setActive(true); }
    void Hide() { gameObject().setActive(false); }

    static void describe(TypeBuilder<PopupPanel>& type) {
        type.operation("Show", &PopupPanel::Show).operation("Hide", &PopupPanel::Hide);
    }
};

}  // namespace sprout::game
