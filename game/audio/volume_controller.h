// The two volume sliders of a settings panel: they persist the music and sound volumes and apply
// them at once, the music to the "BgSound" object and the sounds to the scene's effect source.
#pragma once

#include "engine/core/core.h"

namespace sprout {
class Slider;
}

namespace sprout::game {

class volume_controller : public Component {
  public:
    void start() override;

    ComponentRef<Slider> musics;
    ComponentRef<Slider> sounds;
    // The volumes last applied by any volume controller.
    static inline float music_vl = 0.0F;
    static inline float sound_vl = 0.0F;
    float showsoundvl = 0.0F;
    float showmusicvl = 0.0F;

    // Value-changed handlers of the two sliders, bound in the scene.
    void musicchange();
    void spundchange();

    static void describe(TypeBuilder<volume_controller>& type);
};

}  // namespace sprout::game
