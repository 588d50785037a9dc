// Trigger reports to receivers, re-checked before every call because receivers may change anything.
#include "engine/physics/internal/contact_reports.h"

#include "engine/core/game_object.h"
#include "engine/physics/receivers.h"

namespace sprout::physics_internal {
namespace {

// Delivers trigger reports to the receiver components on both colliders' objects. Each report goes
// through reportSide once per side that is due, which gathers the receivers as handles and then
// calls them one by one. Since a call may destroy objects, disable components or end contacts,
// handles and the shared contact table are looked up again before every call. The told flags set
// on entering later decide which sides exitReportOf addresses.
bool canReceive(const Component& component) {
    const GameObject& object = component.gameObject();
    return component.isActiveAndEnabled() && object.activeInHierarchy() && !object.isDestroyPending();
}

Collider2D* colliderOf(const ComponentHandle& handle) {
    // The cast is unchecked, so the handle must refer to a collider; a null result stays null.
    return static_cast<Collider2D*>(handle.get());
}

void call(TriggerReceiver& receiver, ContactPhase phase, Collider2D& other) {
    switch (phase) {
        case ContactPhase::Exit:
            receiver.onTriggerExit2D(other);
            break;
        case ContactPhase::Enter:
            receiver.onTriggerEnter2D(other);
            break;
        case ContactPhase::Stay:
            receiver.onTriggerStay2D(other);
            break;
    }
}

// Reports one side of a contact to every receiver of `self`'s object.
void reportSide(const ContactReport& report, bool older_side, WorldState& state) {
    const ComponentHandle& self_handle = older_side ? report.older : report.newer;
    const ComponentHandle& other_handle = older_side ? report.newer : report.older;
    Collider2D* self = colliderOf(self_handle);
    if (self == nullptr || colliderOf(other_handle) == nullptr) return;

    // An exit skips this lookup because its contact has already ended.
    if (report.phase != ContactPhase::Exit) {
        const auto found = state.contacts.find(report.key);
        if (found == state.contacts.end()) return;
        // Marked before any receiver runs, so if one of them ends the contact during its enter
        // call, this side still counts as told and is due an exit.
        if (report.phase == ContactPhase::Enter)
            (older_side ? found->second.told_older : found->second.told_newer) = true;
    }

    // Collected up front because a receiver may add or remove components, which would upset a loop
    // over the live list.
    std::vector<ComponentHandle> receivers;
    for (const auto& component : self->gameObject().components()) {
        if (dynamic_cast<TriggerReceiver*>(component.get()) != nullptr && canReceive(*component)) {
            receivers.emplace_back(component.get());
        }
    }
    for (const ComponentHandle& handle : receivers) {
        Component* component = handle.get();
        Collider2D* other = colliderOf(other_handle);
        // A vanished collider or contact ends this side altogether, while an unfit receiver below
        // is only skipped.
        if (other == nullptr) return;
        if (report.phase != ContactPhase::Exit && !state.contacts.contains(report.key)) return;
        if (component == nullptr || !canReceive(*component)) continue;
        call(*dynamic_cast<TriggerReceiver*>(component), report.phase, *other);
    }
}

}  // namespace

ContactReport exitReportOf(const ContactKey& key, const Contact& contact) {
    return {ContactPhase::Exit, key, contact.older, contact.newer, contact.told_older, contact.told_newer};
}

void deliverReports(const std::vector<ContactReport>& reports, WorldState& state) {
    for (const ContactReport& report : reports) {
        // The older side goes first, and its receivers can change what the newer side still gets.
        if (report.to_older) reportSide(report, true, state);
        if (report.to_newer) reportSide(report, false, state);
    }
}

}  // namespace sprout::physics_internal
