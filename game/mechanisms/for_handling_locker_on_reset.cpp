// Watching the holder for an object that arrives.
#include "game/mechanisms/for_handling_locker_on_reset.h"

#include "game/core/interactable.h"
#include "game/mechanisms/locker_object.h"

namespace sprout::game {

// Checks the holder every frame and, when a child appears in it, sets that object's dragging from
// the locker's state and has the locker close the arrival's areas.
void ForHandlingLockerOnReset::start() {
    hasChild = false;
}

void ForHandlingLockerOnReset::update() {
    const Transform& holder = transform();
    if (holder.childCount() == 0) {
        hasChild = false;
        return;
    }
    if (hasChild) return;
    // Set even if the child has no Interactable or myLocker is empty, so an arrival is handled
    // once until the holder empties.
    hasChild = true;
    LockerObject* locker = myLocker.get();
    GameObject& arrival = holder.child(0)->gameObject();
    if (auto* interactable = arrival.getComponent<Interactable>();
        interactable != nullptr && locker != nullptr) {
        interactable->isAllowToDrag = locker->CurrentState() == lockerState::open;
    }
    if (locker != nullptr) locker->closeAreasOfArrival(arrival);
}

void ForHandlingLockerOnReset::describe(TypeBuilder<ForHandlingLockerOnReset>& type) {
    type.field("myLocker", &ForHandlingLockerOnReset::myLocker);
}

}  // namespace sprout::game
