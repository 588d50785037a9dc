// Draws a line through a list of points (a balloon's thread, a washing line), on a sorting layer and order.
//
// Points are world positions when useWorldSpace is set, else positions in the object's own space that
// move, turn and scale with it. Widths are in world units and run linearly from the first point to the
// last along the line's length, as do the colours; the transform's scale does not change the width.
// The line sorts by its object's z like a sprite would.
#pragma once

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/graphics/drawable.h"

namespace sprout {

class LineRenderer : public Component, public Drawable {
  public:
    void onEnable() override;
    void onDisable() override;

    // Designer values.
    bool useWorldSpace = true;
    float startWidth = 0.1F;
    float endWidth = 0.1F;
    Color startColor = Color::white();
    Color endColor = Color::white();
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    // Points. Growing the count adds points at the origin; an index outside the list is a programmer's
    // error (asserted, then ignored).
    int positionCount() const { return static_cast<int>(positions_.size()); }
    void setPositionCount(int count);
    Vec3 position(int index) const;
    void setPosition(int index, Vec3 point);
    const std::vector<Vec3>& positions() const { return positions_; }
    void setPositions(std::vector<Vec3> points) { positions_ = std::move(points); }

    // Both ends at once, as a thread of one width and one colour.
    void setWidth(float width) { startWidth = endWidth = width; }
    void setColor(Color color) { startColor = endColor = color; }

    // Point `index` in world space, whatever the line's space.
    Vec3 worldPosition(int index) const;

    // Drawable.
    SortKey sortKey() const override;
    void appendDrawCommands(DrawContext& context) override;

    static void describe(TypeBuilder<LineRenderer>& type);

  private:
    std::vector<Vec3> positions_;
};

}  // namespace sprout
