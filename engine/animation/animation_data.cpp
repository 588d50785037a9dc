// Look-ups on loaded controllers.
#include "engine/animation/animation_data.h"

namespace sprout {

// Looks up states and parameters by linear search, giving the first match or -1, and reports the
// names of the starting state and its clip.
int AnimatorController::findState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::findParameter(std::string_view parameterName) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    }
    return -1;
}

const std::string& AnimatorController::firstStateName() const {
    // Results are returned by reference, so the empty name must outlive the call.
    static const std::string none;
    return states.empty() ? none : states.front().name;
}

const std::string& AnimatorController::firstClipName() const {
    static const std::string none;
    // A first state without a clip also gives the empty name.
    return states.empty() || !states.front().clip ? none : states.front().clip->name;
}

}  // namespace sprout
