// Delivering trigger contact reports to the receivers of both objects, safely against what they do.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/physics/internal/world_state.h"

namespace sprout::physics_internal {

enum class ContactPhase { Exit, Enter, Stay };

struct ContactReport {
    ContactPhase phase = ContactPhase::Stay;
    ContactKey key;
    ComponentHandle older;
    ComponentHandle newer;
    bool to_older = true;
    bool to_newer = true;
};

// The report of a contact that just ended, to the sides that were told it began.
ContactReport exitReportOf(const ContactKey& key, const Contact& contact);

// Delivers in list order. Before each call it checks again that the receiver is still enabled on an
// active object, that the other collider still exists, and (for enter and stay) that the contact still
// holds, since an earlier receiver may have changed any of these.
void deliverReports(const std::vector<ContactReport>& reports, WorldState& state);

}  // namespace sprout::physics_internal
