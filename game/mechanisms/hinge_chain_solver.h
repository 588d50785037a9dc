// The jointed chain of a hinge machine: every frame its joints turn about Z, tip first, so that the
// chain's tip reaches for its target, each joint within its own angle limits.
#pragma once

#include <vector>

#include "engine/core/core.h"

namespace sprout::game {

class HingeChainSolver : public Component {
  public:
    void update() override;

    // Root first; each joint is an ancestor of the next and of the tip.
    std::vector<ObjectRef> joints;
    ObjectRef tip;
    ObjectRef target;
    int iterations = 4;
    // Local Z angles in degrees, one per joint; a joint without an entry turns freely.
    std::vector<float> minimumAngles;
    std::vector<float> maximumAngles;

    // One solve, as each frame runs it.
    void solve();

    static void describe(TypeBuilder<HingeChainSolver>& type);
};

}  // namespace sprout::game
