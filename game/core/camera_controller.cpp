// Panning a wide scene sideways under the finger, within the background's edges.
#include "game/core/camera_controller.h"

#include <algorithm>

#include "engine/graphics/graphics.h"
#include "engine/input/input.h"
#include "game/core/game_manager.h"
#include "game/core/holds.h"
#include "game/core/main_script.h"
#include "game/core/ui_pointer.h"

namespace sprout::game {

// Turns a sideways drag into a move of the camera. start() and OnSceneChange() fetch the
// background from MainScript and work out from its sprite how far left and right the camera may
// go. update() remembers the finger and camera positions at the press and, while the button is
// held, places the camera relative to those two. The static stop flag and the GameManager flags
// hold the pan from outside.
CameraController* CameraController::instance = nullptr;
bool CameraController::stop = false;

void CameraController::awake() {
    instance = this;
    isTouchEnabled = true;
}

void CameraController::start() {
    myCamera = gameObject().getComponent<Camera>();
    if (MainScript::instance != nullptr) bgTransform = MainScript::instance->bgTransform;
    SetCameraRelatedSettings();
}

void CameraController::onDestroy() {
    // A newer controller may already have taken the slot in awake(); only the current holder
    // clears it.
    if (instance == this) instance = nullptr;
}

void CameraController::OnSceneChange() {
    if (MainScript::instance != nullptr) bgTransform = MainScript::instance->bgTransform;
    SetCameraRelatedSettings();
}

void CameraController::SetCameraRelatedSettings() {
    const Camera* camera = myCamera.get();
    const GameObject* background = bgTransform.get();
    if (camera == nullptr) return;
    const ScreenSize screen = camera->screen();
    limitsScreen = screen;
    if (background == nullptr) return;
    const auto* sprite = background->getComponent<SpriteRenderer>();
    if (sprite == nullptr) return;
    const float half_width =
        camera->orthographicSize * static_cast<float>(screen.width) / static_cast<float>(screen.height);
    const float background_x = background->transform().worldPosition().x;
    const float background_width = sprite->bounds().size.x;
    minimum_CameraX = half_width + (background_x - background_width / 2.0F);
    maximum_CameraX = background_x + background_width / 2.0F - half_width;
    keepInsideLimits();
}

void CameraController::keepInsideLimits() {
    Camera* camera = myCamera.get();
    if (camera == nullptr) return;
    // The scene's start x is chosen at one screen shape: a wider screen would show past the room's edge
    // from it, so the view starts at the nearest x that shows only the room.
    const Vec3 position = camera->transform().worldPosition();
    camera->transform().setWorldPosition({limitedX(position.x), position.y, position.z});
}

float CameraController::limitedX(float wanted) const {
    // A background narrower than the view gives a minimum above the maximum, and nothing to pan:
    // the view keeps the middle of the two, the background's own x, rather than jumping to one
    // side of it or the other.
    return minimum_CameraX <= maximum_CameraX ? std::clamp(wanted, minimum_CameraX, maximum_CameraX)
                                              : 0.5F * (minimum_CameraX + maximum_CameraX);
}

void CameraController::update() {
    const GameManager& flags = GameManager::Instance();
    if (flags.ForUI || flags.ForMiniGame) return;
    const Input& input = inputOf(world());
    Camera* camera = myCamera.get();
    if (camera == nullptr) return;
    // A window turned or resized changes how much of the room shows, and so the limits.
    const ScreenSize screen = camera->screen();
    if (screen.width != limitsScreen.width || screen.height != limitsScreen.height)
        SetCameraRelatedSettings();
    if (input.mouseButtonDown(0)) {
        if (IsPointerOverUIObject(world()) || stop) return;
        TouchStartingPosition = input.mousePosition();
        CameraStartingPostion = camera->transform().worldPosition();
        onTouchMove = true;
    } else if (input.mouseButtonUp(0)) {
        // A finger that moves and lifts between two frames moved the scene too before it let go.
        if (onTouchMove && !stop) panTo(*camera, input.mousePosition());
        onTouchMove = false;
    } else if (onTouchMove) {
        if (stop) return;
        panTo(*camera, input.mousePosition());
    }
}

void CameraController::panTo(Camera& camera, Vec3 touchPosition) {
    currentTouchPosition = touchPosition;
    const Vec3 moved =
        camera.screenToWorldPoint(currentTouchPosition) - camera.screenToWorldPoint(TouchStartingPosition);
    const float x = limitedX(CameraStartingPostion.x - moved.x);
    camera.transform().setWorldPosition({x, camera.transform().worldPosition().y, -10.0F});
}

void CameraController::describe(TypeBuilder<CameraController>& type) {
    type.field("minimum_CameraX", &CameraController::minimum_CameraX)
        .field("maximum_CameraX", &CameraController::maximum_CameraX)
        .field("onTouchMove", &CameraController::onTouchMove);
}

}  // namespace sprout::game
