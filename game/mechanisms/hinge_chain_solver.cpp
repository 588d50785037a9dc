// Cyclic coordinate descent over the chain's joints, in the plane of the screen.
#include "game/mechanisms/hinge_chain_solver.h"

#include <algorithm>
#include <cmath>

namespace sprout::game {

namespace {

// Turns each joint in order so that the line from it to the tip points at the target, starting
// with the joint nearest the tip, and repeats the pass until the tip is close enough or the
// iterations run out. Depth is ignored when measuring. Each frame continues from the pose the last
// one left.
constexpr float kChainDegreesPerRadian = 57.29578F;
constexpr float kChainCloseEnough = 1e-3F;

// Brings an angle into the range from -180 up to but not including 180: 270 becomes -90, and -190
// becomes 170. fmod keeps the sign of its input, hence the extra 360 for negative results.
float wrapChainDegrees(float angle) {
    angle = std::fmod(angle + 180.0F, 360.0F);
    if (angle < 0.0F) angle += 360.0F;
    return angle - 180.0F;
}

}  // namespace

void HingeChainSolver::update() {
    solve();
}

void HingeChainSolver::solve() {
    const GameObject* end = tip.get();
    const GameObject* goal = target.get();
    if (end == nullptr || goal == nullptr || joints.empty()) return;
    const Vec3 wanted = goal->transform().worldPosition();
    for (int pass = 0; pass < iterations; ++pass) {
        // The test comes before the decrement, so the unsigned index runs from the last joint down
        // to 0 without wrapping round.
        for (size_t j = joints.size(); j-- > 0;) {
            GameObject* joint = joints[j].get();
            if (joint == nullptr) continue;
            Transform& hinge = joint->transform();
            const Vec3 pivot = hinge.worldPosition();
            // Read afresh for every joint, because the joint turned just before has moved the tip.
            const Vec3 toTip = end->transform().worldPosition() - pivot;
            const Vec3 toGoal = wanted - pivot;
            // With the tip or the target practically on the pivot there is no usable direction to
            // turn to.
            if (std::hypot(toTip.x, toTip.y) < kChainCloseEnough ||
                std::hypot(toGoal.x, toGoal.y) < kChainCloseEnough)
                continue;
            // Wrapping picks the short way round: from 170 to -170 degrees the plain difference is
            // -340, the turn 20.
            const float turn = wrapChainDegrees(
                (std::atan2(toGoal.y, toGoal.x) - std::atan2(toTip.y, toTip.x)) * kChainDegreesPerRadian);
            Vec3 local = hinge.localEulerAngles();
            float angle = wrapChainDegrees(local.z + turn);
            // The upper limit is applied last, so it wins if the two contradict each other.
            if (j < minimumAngles.size()) angle = std::max(angle, minimumAngles[j]);
            if (j < maximumAngles.size()) angle = std::min(angle, maximumAngles[j]);
            local.z = angle;
            hinge.setLocalEulerAngles(local);
        }
        const Vec3 left = wanted - end->transform().worldPosition();
        if (std::hypot(left.x, left.y) < kChainCloseEnough) return;
    }
}

void HingeChainSolver::describe(TypeBuilder<HingeChainSolver>& type) {
    type.field("joints", &HingeChainSolver::joints)
        .field("tip", &HingeChainSolver::tip)
        .field("target", &HingeChainSolver::target)
        .field("iterations", &HingeChainSolver::iterations)
        .field("minimumAngles", &HingeChainSolver::minimumAngles)
        .field("maximumAngles", &HingeChainSolver::maximumAngles);
}

}  // namespace sprout::game
