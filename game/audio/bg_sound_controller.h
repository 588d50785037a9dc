// Keeps the background-music object ("BgSound") alive from the first scene that holds it to the end
// of the process; copies that arrive with later scenes remove themselves, so the music never restarts.
#pragma once

#include "engine/core/core.h"

namespace sprout::game {

class BgSoundController : public Component {
  public:
    void awake() override;
    void onDestroy() override;

    static BgSoundController* Instance() { return instance; }

  private:
    static BgSoundController* instance;
};

}  // namespace sprout::game
