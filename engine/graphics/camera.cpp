// Orthographic projection between screen pixels and world points.
#include "engine/graphics/camera.h"

#include "engine/graphics/draw_system.h"

namespace sprout {

void Camera::onEnable() {
    // Being listed in the draw system is also what lets main() find this camera.
    if (DrawSystem* system = drawSystemOf(world())) system->add(*this);
}

void Camera::onDisable() {
    if (DrawSystem* system = drawSystemOf(world())) system->remove(*this);
}

ScreenSize Camera::screen() const {
    if (DrawSystem* system = drawSystemOf(world())) return system->screen();
    return {};
}

float Camera::aspect() const {
    const ScreenSize size = screen();
    // Both sides are cast first, as integer division would turn 1920 by 1080 into 1 instead of
    // about 1.78. The height must not be zero.
    return static_cast<float>(size.width) / static_cast<float>(size.height);
}

// orthographicSize is half the visible height: 5 on a 1920 by 1080 screen shows about 17.8 by 10
// units.
Vec2 Camera::viewSize() const {
    return {2.0F * orthographicSize * aspect(), 2.0F * orthographicSize};
}

// Measures from the screen's centre and scales by height alone. With size 5 at 1920 by 1080, pixel
// (1920, 1080) lies about (8.89, 5) from the camera. Only the camera's position counts, not its
// rotation, and z is a distance from the camera.
Vec3 Camera::screenToWorldPoint(Vec3 point) const {
    const ScreenSize size = screen();
    const float units_per_pixel = 2.0F * orthographicSize / static_cast<float>(size.height);
    const Vec3 center = transform().worldPosition();
    return {center.x + (point.x - static_cast<float>(size.width) * 0.5F) * units_per_pixel,
            center.y + (point.y - static_cast<float>(size.height) * 0.5F) * units_per_pixel,
            center.z + point.z};
}

// The inverse of screenToWorldPoint(); orthographicSize must not be zero.
Vec3 Camera::worldToScreenPoint(Vec3 point) const {
    const ScreenSize size = screen();
    const float pixels_per_unit = static_cast<float>(size.height) / (2.0F * orthographicSize);
    const Vec3 center = transform().worldPosition();
    return {(point.x - center.x) * pixels_per_unit + static_cast<float>(size.width) * 0.5F,
            (point.y - center.y) * pixels_per_unit + static_cast<float>(size.height) * 0.5F,
            point.z - center.z};
}

Camera* Camera::main(World& world) {
    DrawSystem* system = drawSystemOf(world);
    if (system == nullptr) return world.findObjectOfType<Camera>();
    Camera* first = nullptr;
    for (Camera* camera : system->cameras()) {
        if (!camera->isActiveAndEnabled()) continue;
        // A tagged camera wins wherever it stands in the list; otherwise the first active one is
        // used.
        if (camera->gameObject().compareTag("MainCamera")) return camera;
        if (first == nullptr) first = camera;
    }
    return first;
}

void Camera::describe(TypeBuilder<Camera>& type) {
    type.field("orthographicSize", &Camera::orthographicSize)
        .field("backgroundColor", &Camera::backgroundColor);
}

}  // namespace sprout
