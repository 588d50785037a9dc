// The camera pan of a wide play scene: the scene follows the finger sideways within the background.
#pragma once

#include "engine/core/core.h"
#include "engine/graphics/drawable.h"

namespace sprout {
class Camera;
}

namespace sprout::game {

class CameraController : public Component {
  public:
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    static CameraController* instance;
    // The camera's hold flag, written through Holds: while set, no pan starts and a pan under way
    // does not move.
    static bool stop;

    bool isTouchEnabled = false;
    float minimum_CameraX = 0.0F;
    float maximum_CameraX = 0.0F;
    bool onTouchMove = false;

    void OnSceneChange();

    static void describe(TypeBuilder<CameraController>& type);

  private:
    void SetCameraRelatedSettings();
    void panTo(Camera& camera, Vec3 touchPosition);
    // Brings the camera within the limits, where it may have been placed or left at another shape.
    void keepInsideLimits();
    float limitedX(float wanted) const;

    ComponentRef<Camera> myCamera;
    Vec3 TouchStartingPosition;
    Vec3 currentTouchPosition;
    Vec3 CameraStartingPostion;
    ObjectRef bgTransform;
    // The screen the limits were worked out for.
    ScreenSize limitsScreen;
};

}  // namespace sprout::game
