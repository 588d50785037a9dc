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
    if (instance == this) instance = nullptr;
}

void CameraController::OnSceneChange() {
    if (MainScript::instance != nullptr) bgTransform = MainScript::instance->bgTransform;
    SetCameraRelatedSettings();
}

void CameraController::SetCameraRelatedSettings() {
    const Camera* camera = myCamera.get();
    const GameObject* background = bgTransform.get();
    if (camera == nullptr || background == nullptr) return;
    const auto* sprite = background->getComponent<SpriteRenderer>();
    if (sprite == nullptr) return;
    const ScreenSize screen = camera->screen();
    const float half_width =
        camera->orthographicSize * static_cast<float>(screen.width) / static_cast<float>(screen.height);
    const float background_x = background->transform().worldPosition().x;
    const float background_width = sprite->bounds().size.x;
    minimum_CameraX = half_width + (background_x - background_width / 2.0F);
    maximum_CameraX = background_x + background_width / 2.0F - half_width;
}

void CameraController::update() {
    const GameManager& flags = GameManager::Instance();
    if (flags.ForUI || flags.ForMiniGame) return;
    const Input& input = inputOf(world());
    Camera* camera = myCamera.get();
    if (camera == nullptr) return;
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
    // A background narrower than the view gives a minimum above the maximum, and nothing to pan:
    // the view keeps the middle of the two, the background's own x, rather than jumping to one
    // side of it or the other with the direction of the drag.
    const float x = minimum_CameraX <= maximum_CameraX
                        ? std::clamp(CameraStartingPostion.x - moved.x, minimum_CameraX, maximum_CameraX)
                        : 0.5F * (minimum_CameraX + maximum_CameraX);
    camera.transform().setWorldPosition({x, camera.transform().worldPosition().y, -10.0F});
}

void CameraController::describe(TypeBuilder<CameraController>& type) {
    type.field("minimum_CameraX", &CameraController::minimum_CameraX)
        .field("maximum_CameraX", &CameraController::maximum_CameraX)
        .field("onTouchMove", &CameraController::onTouchMove);
}

}  // namespace sprout::game
