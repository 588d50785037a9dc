// Handing out the next object of the set on every tap.
#include "game/core/object_generator.h"

#include "engine/graphics/graphics.h"
#include "engine/input/input.h"
#include "game/audio/sound_manager.h"
#include "game/core/camera_controller.h"
#include "game/core/game_manager.h"
#include "game/core/holds.h"
#include "game/core/interactable.h"
#include "game/core/item_mover.h"

namespace sprout::game {

// Locks the set until each object's turn: ItemMover passes over anything whose isAllowToDrag is
// false, so a waiting object cannot be pulled out by hand. onPointerDown sets the flag again when
// it hands the object out.
void ObjectGenerator::start() {
    for (const ObjectRef& item : arrayOfObjectsHolding) {
        GameObject* object = item.get();
        if (object == nullptr) continue;
        if (auto* interactable = object->getComponent<Interactable>()) interactable->isAllowToDrag = false;
        if (isObjectToHideAutoAtStart) object->setActive(false);
    }
}

void ObjectGenerator::onPointerDown() {
    if (GameManager::Instance().ForUI || ItemMover::selectedItem) return;
    // Only the pan is held. With PickUp held as well, the OnTouchBegin call further down would
    // return before it picked anything up.
    Holds::hold(Hold::Pan);
    if (!tappingSound.isNone() && SoundManager::instance != nullptr) {
        if (AudioSource* source = SoundManager::instance->effectSource.get())
            source->playOneShot(tappingSound);
    }
    const Vec3 spawn_point =
        instantiationPoint ? instantiationPoint->transform().worldPosition() : transform().worldPosition();

    // The index counts the objects already handed out. With a set of three, the taps at 0, 1 and 2
    // use it up and the fourth finds 3: infinite mode then starts again with the first object
    // itself, not a copy, and finite mode turns to the children.
    if (currentIndexToActive >= static_cast<int>(arrayOfObjectsHolding.size())) {
        if (!isGenerateInfinite) {
            // Child 0 stays with the generator. Child 1 is handed out and the ones behind it move
            // up, so children A, B and C give B, then C, and then nothing.
            if (transform().childCount() < 2) return;
            GameObject& next = transform().child(1)->gameObject();
            next.setActive(true);
            next.transform().setWorldPosition(spawn_point);
            if (auto* interactable = next.getComponent<Interactable>()) {
                interactable->isAllowToDrag = true;
                interactable->InteractedWith();
            }
            // The release may already have given it a new parent; only a child still here is let go.
            if (next.transform().parent() == &transform()) next.transform().detach(true);
            // The index is left at the end of the set, so later taps in finite mode come straight
            // back to the children.
            return;
        }
        currentIndexToActive = 0;
    }
    // An empty set in infinite mode has nothing to hand out.
    if (arrayOfObjectsHolding.empty()) return;

    GameObject* handed = arrayOfObjectsHolding[static_cast<size_t>(currentIndexToActive)].get();
    // An empty entry uses up its tap: nothing comes out, but the index still moves on to the next
    // one.
    if (handed != nullptr) {
        handed->transform().detach(true);
        handed->setActive(true);
        auto* interactable = handed->getComponent<Interactable>();
        // Must come before OnTouchBegin, whose search skips objects that may not be dragged.
        if (interactable != nullptr) interactable->isAllowToDrag = true;
        if (isObjectPickWhenClick) {
            const Vec3 pointer = inputOf(world()).mousePosition();
            if (const Camera* camera = Camera::main(world())) {
                const Vec3 point = camera->screenToWorldPoint(pointer);
                // OnTouchBegin is not told which object to take; it searches a circle of radius
                // 0.1 around the finger. The object therefore has to lie under the finger, at z 0,
                // before the call.
                handed->transform().setWorldPosition({point.x, point.y, 0.0F});
            }
            // From here the object is ItemMover's, and InteractedWith follows when the finger
            // lifts. The other branch has no carry, so it calls InteractedWith at once.
            if (ItemMover::instance != nullptr) ItemMover::instance->OnTouchBegin(pointer);
        } else {
            handed->transform().setWorldPosition(spawn_point);
            if (interactable != nullptr) interactable->InteractedWith();
        }
    }
    currentIndexToActive += 1;
}

void ObjectGenerator::onPointerUp() {
    // Lets go of just the flag that the press set. A PickUp hold taken by ItemMover stays until
    // its own delayed release.
    if (!GameManager::Instance().ForUI) Holds::letGo(Hold::Pan);
}

void ObjectGenerator::describe(TypeBuilder<ObjectGenerator>& type) {
    // The index is scene data as well, so a scene can begin part-way: a value of 2 makes the first
    // tap hand out the third object.
    type.field("arrayOfObjectsHolding", &ObjectGenerator::arrayOfObjectsHolding)
        .field("isObjectToHideAutoAtStart", &ObjectGenerator::isObjectToHideAutoAtStart)
        .field("currentIndexToActive", &ObjectGenerator::currentIndexToActive)
        .field("instantiationPoint", &ObjectGenerator::instantiationPoint)
        .field("isGenerateInfinite", &ObjectGenerator::isGenerateInfinite)
        .field("isObjectPickWhenClick", &ObjectGenerator::isObjectPickWhenClick)
        .field("tappingSound", &ObjectGenerator::tappingSound);
}

}  // namespace sprout::game
