// The main menu's intro motions: the title, the characters and the round buttons slide into place when
// the menu opens.
#pragma once

#include "engine/core/core.h"

namespace sprout {
class RectTransform;
}

namespace sprout::game {

class Animation_controller_mm : public Component {
  public:
    void start() override;

    ObjectRef title;
    ObjectRef pumkin;
    ComponentRef<RectTransform> f;
    ComponentRef<RectTransform> s;
    ComponentRef<RectTransform> r;
    ComponentRef<RectTransform> p;

    static void describe(TypeBuilder<Animation_controller_mm>& type);

  private:
    void secondWave();
    void thirdWave();
};

class animation_controller_mainmenu : public Component {
  public:
    void start() override;

    ObjectRef boy;
    ObjectRef girl;
    ObjectRef title;

    static void describe(TypeBuilder<animation_controller_mainmenu>& type);
};

}  // namespace sprout::game
