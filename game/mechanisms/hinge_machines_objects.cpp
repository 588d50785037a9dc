// Following the finger with the machine's target, and turning towards the focus point.
#include "game/mechanisms/hinge_machines_objects.h"

#include <cmath>

#include "engine/graphics/camera.h"
#include "engine/input/input.h"
#include "game/core/camera_controller.h"
#include "game/core/game_manager.h"
#include "game/mechanisms/mechanism_input.h"

namespace sprout::game {

namespace {

// Moves the chain's target with the pointer, not the chain itself, and swings the dragged part
// towards the focus point. A press records the gap between part and target, each drag step applies
// it, and the release gives the camera back.
constexpr float kHingeDegreesPerRadian = 57.29578F;
constexpr float kHingeTurnRate = 10.0F;

}  // namespace

void HingeMachinesObjects::onPointerDown() {
    // Cleared before the gate, so a refused press cannot inherit the state of an earlier one.
    pressed_ = false;
    if (isSceneInputHeld(world())) return;
    CameraController::stop = true;
    if (const GameObject* target = IK_CCD.get())
        offset = transform().worldPosition() - target->transform().worldPosition();
    pressed_ = true;
}

void HingeMachinesObjects::onPointerDrag() {
    if (!pressed_) return;
    const Camera* camera = Camera::main(world());
    GameObject* target = IK_CCD.get();
    if (camera == nullptr || target == nullptr) return;
    const Vec3 pointer = inputOf(world()).mousePosition();
    curScreenPoint = {pointer.x, pointer.y, 0.0F};
    // Subtracting the gap avoids a jump: with the part at x 5 and the target at 7 the offset is
    // -2, so a pointer at 5 leaves the target at 7.
    curPosition = camera->screenToWorldPoint(curScreenPoint) - offset;
    // The camera's point lies on the camera's own plane; the target stays on its plane.
    curPosition.z = target->transform().worldPosition().z;
    target->transform().setWorldPosition(curPosition);
    if (const GameObject* focus = focusPoint.get()) {
        const Vec3 d = focus->transform().worldPosition() - transform().worldPosition();
        const float angle = std::atan2(d.y, d.x) * kHingeDegreesPerRadian;
        const Quat towards = Quat::fromEulerDegrees({0.0F, 0.0F, angle});
        // Each step covers a share of the remaining angle, about a sixth at 60 frames a second, so
        // the turn eases in.
        transform().setWorldRotation(
            slerp(transform().worldRotation(), towards, world().time().deltaTime * kHingeTurnRate));
    }
}

void HingeMachinesObjects::onPointerUp() {
    pressed_ = false;
    // While ForUI is set the camera stays stopped.
    if (!GameManager::Instance().ForUI) CameraController::stop = false;
}

void HingeMachinesObjects::describe(TypeBuilder<HingeMachinesObjects>& type) {
    type.field("IK_CCD", &HingeMachinesObjects::IK_CCD)
        .field("focusPoint", &HingeMachinesObjects::focusPoint);
}

}  // namespace sprout::game
