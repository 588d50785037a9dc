// Keeps every thread of the scene drawn just behind the pressed object: on the drag layer while the
// object is pressed, back on the default layer when it is let go (and once more after its release has
// given it its final order).
#pragma once

#include "engine/core/core.h"
#include "engine/physics/receivers.h"

namespace sprout::game {

class ThreadHandler : public Component, public PointerReceiver {
  public:
    // ---- Presses on the object's own collider.
    void onPointerDown() override;
    void onPointerUp() override;

  private:
    // Puts every object tagged "Thread" on `layer`, one order behind this object's own sprite.
    void sortThreads(const char* layer) const;
    Routine sortThreadsAfterRelease();
};

}  // namespace sprout::game
