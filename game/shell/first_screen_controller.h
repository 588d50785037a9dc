// The first scene: sets the screen and input for the whole app, fills its bar over 250 frames and
// opens the main menu.
#pragma once

#include <memory>

#include "engine/core/core.h"

namespace sprout {
class Slider;
}

namespace sprout::game {

class ScenePreparation;

class first_screen_controller : public Component {
  public:
    first_screen_controller();
    ~first_screen_controller() override;

    void start() override;
    void update() override;

    ComponentRef<Slider> bar;
    ObjectRef loadingtext;
    ObjectRef adsloadingtext;
    // The device had a network connection when the first screen started.
    static inline bool check_which_is_loading = false;
    // The main menu has been asked for.
    bool check_load_is_done = false;

    static void describe(TypeBuilder<first_screen_controller>& type);

  private:
    float barValue() const;
    std::unique_ptr<ScenePreparation> preparation_;
    void setBarValue(float value);

    float bar_value_ = 0.0F;  // the bar's value when the scene has no slider
};

}  // namespace sprout::game
