// Component services: enabling, named operations, timed calls and routines.
#include "engine/core/component.h"

#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "engine/log/log.h"

namespace sprout {

// Dereferences `object_` unchecked, so it may be called only once the component is attached; the
// pointer is null until then.
Transform& Component::transform() const {
    return object_->transform();
}
World& Component::world() const {
    return object_->world();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    World& owner_world = world();
    // Reported before the early return below, so a change of flag on an inactive or held object
    // counts too.
    owner_world.structureChanged();
    // On such an object only the flag changes here; no lifecycle call follows.
    if (!object_->activeInHierarchy() || object_->held_) return;
    if (enabled) {
        owner_world.wakeAndEnable(*this);
    } else {
        owner_world.disableComponent(*this);
    }
}

bool Component::isActiveAndEnabled() const {
    // Reads `running_` rather than `enabled_`: a component enabled on an inactive object gives
    // false, as does one awaiting destruction.
    return running_ && !destroy_pending_;
}

std::string Component::typeName() const {
    return typeNameOf(*this);
}

bool Component::callOperation(std::string_view operation) {
    // The operation receives a JSON null as its argument.
    return callOperation(operation, nlohmann::json());
}

bool Component::callOperation(std::string_view operation, const nlohmann::json& argument) {
    // An unregistered type has no type info and is treated as having no such operation.
    const OperationInfo* found = type_info_ != nullptr ? type_info_->findOperation(operation) : nullptr;
    if (found == nullptr) {
        log::warning("No operation \"" + std::string(operation) + "\" on " + typeName() + " of " +
                     object_->transform().path());
        return false;
    }
    found->call(*this, argument);
    return true;
}

void Component::invoke(std::string_view operation, float delaySeconds) {
    // The name is copied because the view's text may be gone before the delay ends.
    world().scheduler().addTimedCall(*this, std::string(operation), delaySeconds, world().time());
}

void Component::cancelInvoke(std::string_view operation) {
    world().scheduler().cancelTimedCalls(*this, operation);
}

bool Component::isInvoking(std::string_view operation) const {
    return world().scheduler().hasTimedCall(*this, operation);
}

RoutineId Component::startRoutine(Routine routine) {
    // The component's own enabled flag isn't consulted, so a disabled component on an active
    // object can still start routines.
    if (!object_->activeInHierarchy() || destroy_pending_) {
        log::warning("A routine of " + typeName() + " on " + object_->transform().path() +
                     " was not started because its object is inactive");
        return 0;
    }
    return world().scheduler().startRoutine(*this, std::move(routine), world().time());
}

void Component::stopRoutine(RoutineId id) {
    world().scheduler().stopRoutine(id);
}

void Component::stopAllRoutines() {
    world().scheduler().stopRoutinesOf(*this);
}

}  // namespace sprout
