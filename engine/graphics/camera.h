// An orthographic camera on an object: what part of the world the screen shows.
//
// Screen positions are in pixels with the origin at the bottom-left of the screen (the convention of
// touch and pointer positions). The view is 2 x orthographicSize world units high and as wide as the
// screen's aspect makes it; the camera looks along +z and is never rotated.
#pragma once

#include "engine/core/core.h"
#include "engine/graphics/drawable.h"

namespace sprout {

class Camera : public Component {
  public:
    void onEnable() override;
    void onDisable() override;

    float orthographicSize = 5.0F;
    Color backgroundColor{0.53F, 0.80F, 0.92F, 1.0F};

    Vec3 screenToWorldPoint(Vec3 screen) const;
    Vec3 worldToScreenPoint(Vec3 world) const;
    float aspect() const;
    // Size of the view in world units.
    Vec2 viewSize() const;
    ScreenSize screen() const;

    // The enabled camera tagged "MainCamera", else the first enabled camera; nullptr when there is none.
    static Camera* main(World& world);

    static void describe(TypeBuilder<Camera>& type);
};

}  // namespace sprout
