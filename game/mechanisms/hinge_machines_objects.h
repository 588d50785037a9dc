// A jointed machine whose end the child drags (a lamp arm, a crane): the drag moves the target point of
// its jointed chain, and the dragged part turns to face a focus point.
#pragma once

#include "engine/core/core.h"
#include "engine/physics/receivers.h"

namespace sprout::game {

class HingeMachinesObjects : public Component, public PointerReceiver {
  public:
    // Presses on the object's own collider.
    void onPointerDown() override;
    void onPointerDrag() override;
    void onPointerUp() override;

    ObjectRef IK_CCD;
    ObjectRef focusPoint;

    static void describe(TypeBuilder<HingeMachinesObjects>& type);

  private:
    Vec3 offset{0, 0, 0};
    Vec3 curScreenPoint;
    Vec3 curPosition;
    // The press was taken; a press the gate ignored moves nothing while it is dragged.
    bool pressed_ = false;
};

}  // namespace sprout::game
