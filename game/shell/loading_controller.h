// The loading scene: every change of scene by build index passes through it. It fills its bar over
// 182 frames, asks for an interstitial halfway (unless the trip was started by Play), prepares what the
// next scene draws and plays, and then opens the scene stored in `loadlevelindex`.
#pragma once

#include <memory>

#include "engine/core/core.h"

namespace sprout {
class Slider;
}

namespace sprout::game {

class ScenePreparation;

class loading_controller : public Component {
  public:
    loading_controller();
    ~loading_controller() override;

    void start() override;
    void update() override;

    ComponentRef<Slider> bar;
    ObjectRef loadingtext;
    ObjectRef adsloadingtext;
    // The device had a network connection when this loading scene started.
    static inline bool check_which_is_loading = false;
    // Build index of the scene to open next.
    static inline int loadlevelindex = 0;
    bool AdShown = false;
    // The next loading pass shows no interstitial and the plain caption; the pass clears it.
    static inline bool stop_ads_at_play = false;

    // The scene-change protocol: stores `buildIndex` and opens the loading scene (build index 1) after
    // this frame.
    static void LoadLevel(World& world, int buildIndex);

    static void describe(TypeBuilder<loading_controller>& type);

  private:
    float barValue() const;
    void setBarValue(float value);

    float bar_value_ = 0.0F;  // the bar's value when the scene has no slider
    std::unique_ptr<ScenePreparation> preparation_;
};

}  // namespace sprout::game
