// A thread drawn as a line through a list of points: the first is the fixed end, the last the loose end
// that its attacher keeps on the dragged object.
#pragma once

#include <vector>

#include "engine/core/core.h"

namespace sprout {
class LineRenderer;
}

namespace sprout::game {

class ThreadRenderer : public Component {
  public:
    // Takes the line on the same object and gives it one vertex per point.
    void start() override;
    // Puts each vertex on its point's world position.
    void update() override;

    // ---- Designer values.
    std::vector<ObjectRef> arrayOfThreadPoints;  // in order along the thread, fixed end first

    // The line this thread draws with, once started.
    LineRenderer* line() const;

    static void describe(TypeBuilder<ThreadRenderer>& type);

  private:
    ComponentRef<LineRenderer> myThreadRenderer;
    int length = 0;  // the number of points, taken at start
};

}  // namespace sprout::game
