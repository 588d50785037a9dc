// The walks over a closed area's contents.
#include "game/mechanisms/contents_lock.h"

#include "engine/physics/physics.h"
#include "game/core/interactable.h"
#include "game/core/placing_object_data.h"

namespace sprout::game {

// Sets the drag flag on stored objects by three different walks, and shuts or reopens the drop
// colliders of nested areas. The walks keep no record: they write the given flag to each object
// they reach, whatever it was before. NestedAreaLock does remember, in closed_, what it switched
// off, so its open call undoes its own closes and nothing else.
void setDragOfObjectsOnPoints(PlacingObjectData& area, bool allowed) {
    const Transform& areaTransform = area.transform();
    for (size_t i = 0; i < area.arrayOfPoints.size(); ++i) {
        const Transform* point = areaTransform.child(i);
        if (point == nullptr || point->childCount() == 0) continue;
        // Just the first child of a point counts as the object placed on it; further children keep
        // their flag.
        if (auto* placed = point->child(0)->gameObject().getComponent<Interactable>()) {
            placed->isAllowToDrag = allowed;
        }
    }
}

void setDragOfDirectChildren(PlacingObjectData& area, bool allowed) {
    for (const Transform* child : area.transform().children()) {
        if (auto* stored = child->gameObject().getComponent<Interactable>()) stored->isAllowToDrag = allowed;
    }
}

void setDragOfEverythingBeneath(PlacingObjectData& area, bool allowed) {
    for (Interactable* stored : area.gameObject().getComponentsInChildren<Interactable>(false)) {
        stored->isAllowToDrag = allowed;
    }
}

void NestedAreaLock::close(const GameObject& area) {
    closeBeneath(area, &area);
}

void NestedAreaLock::closeBeneath(const GameObject& object, const GameObject* except) {
    for (PlacingObjectData* nested : object.getComponentsInChildren<PlacingObjectData>(true)) {
        if (&nested->gameObject() == except) continue;
        // The area's own reference is preferred; when it gives nothing, the collider on the same
        // object stands in.
        Collider2D* collider = nested->myCollider2D.get();
        if (collider == nullptr) collider = nested->gameObject().getComponent<Collider2D>();
        // A collider already off is not recorded, so open will not switch on an area that was
        // closed for another reason. It also makes a repeated close harmless: the second pass
        // finds the colliders off and adds no duplicates.
        if (collider == nullptr || !collider->enabled()) continue;
        collider->setEnabled(false);
        closed_.emplace_back(collider);
    }
}

void NestedAreaLock::open() {
    for (const ComponentRef<Collider2D>& collider : closed_) {
        if (Collider2D* reopened = collider.get()) reopened->setEnabled(true);
    }
    // Forgetting the list keeps a later open from switching on colliders that something else has
    // closed since.
    closed_.clear();
}

}  // namespace sprout::game
