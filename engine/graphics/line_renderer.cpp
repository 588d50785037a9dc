// Line points, depth and drawing.
#include "engine/graphics/line_renderer.h"

#include "engine/graphics/draw_system.h"

namespace sprout {

// Registers the line with the world's draw system while it is enabled, keeps its points, and turns
// them into one line strip in pixels when a frame's draw commands are gathered. Points are stored
// just as given: useWorldSpace is looked at only in worldPosition() and while drawing, so
// switching it gives the same numbers a new meaning. Both enabling and disabling accept a world
// without a draw system.
void LineRenderer::onEnable() {
    if (DrawSystem* system = drawSystemOf(world())) system->add(*this);
}

void LineRenderer::onDisable() {
    if (DrawSystem* system = drawSystemOf(world())) system->remove(*this);
}

void LineRenderer::setPositionCount(int count) {
    SPROUT_ASSERT(count >= 0, "a line cannot have a negative number of points");
    // Must come before the cast below, where a negative count would turn into a huge unsigned
    // size.
    if (count < 0) return;
    positions_.resize(static_cast<size_t>(count));
}

Vec3 LineRenderer::position(int index) const {
    SPROUT_ASSERT(index >= 0 && index < positionCount(), "line point index out of range");
    if (index < 0 || index >= positionCount()) return {};
    return positions_[static_cast<size_t>(index)];
}

void LineRenderer::setPosition(int index, Vec3 point) {
    SPROUT_ASSERT(index >= 0 && index < positionCount(), "line point index out of range");
    if (index < 0 || index >= positionCount()) return;
    positions_[static_cast<size_t>(index)] = point;
}

// The index is checked in position(), which gives the origin for a bad one; on a line in local
// space that comes out as the object's own position.
Vec3 LineRenderer::worldPosition(int index) const {
    const Vec3 point = position(index);
    return useWorldSpace ? point : transform().transformPoint(point);
}

SortKey LineRenderer::sortKey() const {
    return {sortingLayerIndex(sortingLayerName), sortingOrder, transform().worldPosition().z, serial()};
}

void LineRenderer::appendDrawCommands(DrawContext& context) {
    // One point makes no segment. The line is skipped only when both ends are transparent, because
    // with one visible end the fade between them still shows.
    if (positions_.size() < 2 || (startColor.a <= 0.0F && endColor.a <= 0.0F)) return;
    render::LineStrip strip;
    strip.points.reserve(positions_.size());
    const Matrix4& matrix = transform().localToWorld();
    for (const Vec3& point : positions_) {
        strip.points.push_back(context.toPixels(useWorldSpace ? point : matrix.transformPoint(point)));
    }
    const float pixels_per_unit = context.pixelsPerUnit();
    // Width takes only the camera's scale: 0.1 units at 100 pixels per unit is 10 pixels.
    strip.start_width = startWidth * pixels_per_unit;
    strip.end_width = endWidth * pixels_per_unit;
    strip.start_color = startColor;
    strip.end_color = endColor;
    context.list.emplace_back(std::move(strip));
}

void LineRenderer::describe(TypeBuilder<LineRenderer>& type) {
    type.field("positions", &LineRenderer::positions_)
        .field("useWorldSpace", &LineRenderer::useWorldSpace)
        .field("startWidth", &LineRenderer::startWidth)
        .field("endWidth", &LineRenderer::endWidth)
        .field("startColor", &LineRenderer::startColor)
        .field("endColor", &LineRenderer::endColor)
        .field("sortingLayerName", &LineRenderer::sortingLayerName)
        .field("sortingOrder", &LineRenderer::sortingOrder);
}

}  // namespace sprout
