// Subscribing a touch handler to the scene's touch events and letting go of them.
#include "game/core/touch_events.h"

#include <utility>

#include "game/core/main_script.h"

namespace sprout::game {

// Ties each handler that is set to its MainScript event and keeps one subscription per event kind.
// The reset comes first, so subscribing again replaces the whole earlier set, including kinds the
// new set leaves empty.
void TouchSubscription::subscribe(Handlers handlers) {
    reset();
    if (handlers.begun) begun_.subscribe(MainScript::OnMouseDown, std::move(handlers.begun));
    if (handlers.moved) moved_.subscribe(MainScript::OnMouseMoved, std::move(handlers.moved));
    if (handlers.ended) ended_.subscribe(MainScript::OnMouseEnded, std::move(handlers.ended));
    if (handlers.cancelled) cancelled_.subscribe(MainScript::OnMouseCancelled, std::move(handlers.cancelled));
}

void TouchSubscription::reset() {
    begun_.reset();
    moved_.reset();
    ended_.reset();
    cancelled_.reset();
}

bool TouchSubscription::active() const {
    // One live subscription is enough; after a subscribe with no handlers set this is false.
    return begun_.active() || moved_.active() || ended_.active() || cancelled_.active();
}

}  // namespace sprout::game
