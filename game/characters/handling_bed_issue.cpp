// Watching a bed's point and switching the bed's box collider with it.
#include "game/characters/handling_bed_issue.h"

#include "engine/physics/physics.h"

namespace sprout::game {

void HandlingBedIssue::update() {
    const GameObject* watched = myChild.get();
    if (watched == nullptr) return;
    const bool occupied = watched->transform().childCount() > 0;
    if (occupied == hasChild) return;
    hasChild = occupied;
    if (auto* box = gameObject().getComponent<BoxCollider2D>()) box->setEnabled(!occupied);
}

void HandlingBedIssue::describe(TypeBuilder<HandlingBedIssue>& type) {
    type.field("myChild", &HandlingBedIssue::myChild);
}

}  // namespace sprout::game
