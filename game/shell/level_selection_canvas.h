// The town map's canvas: the settings popup and the rate popup hold the map (time stopped, taps and
// scrolling ignored); every third visit opens the rate popup by itself.
#pragma once

#include "engine/core/core.h"

namespace sprout::game {

class level_selection_canvas : public Component {
  public:
    void start() override;

    ObjectRef settingpopup;
    ObjectRef btnsetting;
    ObjectRef fadeeffct;
    ObjectRef rateuspopup;
    // The map is held by a popup: map taps and scrolling are ignored.
    static inline bool pause = false;
    // Starts of the map since the last rate popup that opened by itself (this run of the app).
    static inline int show = 0;

    void clicksetting();
    void clickexit();
    void quit();
    void Homego();
    void showrate();
    void rateusfun();
    void onclickexitrate();

    static void describe(TypeBuilder<level_selection_canvas>& type);

  private:
    void playdely();
    void holdScene();
    void releaseScene(bool rateInTheMiddle);
};

}  // namespace sprout::game
