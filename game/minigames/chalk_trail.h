// The line a chalk leaves on the blackboard: while the chalk follows the finger its tip draws a stroke,
// each press a new one, and every stroke stays until the board is wiped, when they fade with it.
#pragma once

#include <vector>

#include "engine/core/core.h"
#include "engine/graphics/line_renderer.h"

namespace sprout::game {

class ChalkDrag;
class black_borad_drawing;

class chalk_trail : public Component {
  public:
    void start() override;
    void update() override;
    void onDestroy() override;

    // The chalk that draws (its own object when none is named) and where its tip is, in its own space.
    ObjectRef chalk;
    Vec2 tip;
    // The board whose wipe clears the strokes; strokes are made as its children.
    ComponentRef<black_borad_drawing> board;
    Color color{0.98F, 0.98F, 0.94F, 0.92F};
    float width = 0.09F;
    // Distance the tip travels before the stroke takes another point.
    float spacing = 0.04F;
    int sortingOrder = 6;
    // A board holds at most this many points: past it the chalk draws no more until the next wipe.
    int maximumPoints = 6000;

    // The strokes on the board now and the points they hold.
    int strokeCount() const { return static_cast<int>(strokes_.size()); }
    int pointCount() const { return points_; }
    const LineRenderer* stroke(int index) const;

    void wipe(float seconds);

    static void describe(TypeBuilder<chalk_trail>& type);

  private:
    void addPoint(Vec3 point);

    ComponentRef<ChalkDrag> drawer_;
    std::vector<ComponentRef<LineRenderer>> strokes_;
    bool stroke_open_ = false;
    int points_ = 0;
    Subscription<float> wipe_subscription_;
};

}  // namespace sprout::game
