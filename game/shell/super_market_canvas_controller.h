// The scene canvas of a play scene: its settings operation pauses the scene (time stopped, camera pan
// and item mover held) and raises the pause flag that every tap script of the play scenes reads.
#pragma once

#include "engine/core/core.h"

namespace sprout::game {

class super_market_canvas_controller : public Component {
  public:
    void start() override;

    ObjectRef btnsetting;
    ObjectRef fadeeffct;
    ObjectRef appendbtn;
    // The play scene is paused by a panel: tap scripts ignore presses.
    static inline bool check_pause_is_true = false;

    void clicksetting();
    void clickexit();
    void quit();
    void Homego();
    void showrate();
    void rateusfun();
    void onclickexitrate();

    static void describe(TypeBuilder<super_market_canvas_controller>& type);

  private:
    void playdely();
    void holdScene();
    void releaseScene();
};

}  // namespace sprout::game
