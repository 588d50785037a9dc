// A placing area: its points, the order placed objects are drawn at, its looping sound, and the pose it
// keeps on the animator it drives (a character holding something in its hand).
#include "game/core/placing_object_data.h"

#include <memory>

#include "engine/animation/animator.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/log/log.h"
#include "engine/physics/physics.h"
#include "game/core/interactable.h"

namespace sprout::game {

// ---- Lifecycle.

void PlacingObjectData::onEnable() {
    // Replaces any list from the scene with the direct children, in child order, at every enable.
    // Child 0 thus becomes point 0, the one that the animator logic watches.
    if (isAutoGet) {
        std::vector<ObjectRef> points;
        points.reserve(transform().childCount());
        for (const Transform* child : transform().children()) points.emplace_back(&child->gameObject());
        arrayOfPoints = std::move(points);
    }
    // In manual mode the scene's own order stands. Otherwise placed objects go one above the
    // reference sprite: a reference at 5 gives 6.
    if (!isManualMode) {
        if (const SpriteRenderer* reference = objectForReference_SP.get()) {
            sortingOrderOfPlacingObject = reference->sortingOrder + 1;
        }
    }
    // An area that is enabled with something already on point 0 puts the driven animator back into
    // its holding pose.
    if (UseAnimattorOfParent && firstPointTaken()) {
        log::info("here");
        // False means that a pose is waiting to be undone; update acts on it when point 0 empties.
        ForOnceTimeCalling = false;
        // ItemMover plays an object's first state at pick-up if this flag allows it. Turning it
        // off keeps the holding pose when the character itself is lifted.
        setAnimationChangeOfParent(false);
        if (Animator* parent = MyParent.get()) parent->play(clipToPlay);
    }
}

void PlacingObjectData::start() {
    // ItemMover uses this reference to switch off the areas of a carried object, so that they are
    // out of the way during the drag.
    myCollider2D = gameObject().getComponent<Collider2D>();
    if (Collider2D* collider = myCollider2D.get()) {
        // A trigger reports overlaps without pushing other bodies away.
        collider->isTrigger = true;
    } else {
        log::error("PlacingObjectData on " + transform().path() +
                   ": expected a 2D collider on the area's object, found none; nothing can be dropped on it");
    }
    ForOnceTimeCalling = true;
    // Other areas get no source here, and StopLoopSound does nothing while the reference is empty.
    if (isLoopType) {
        auto source = std::make_unique<AudioSource>();
        source->playOnAwake = false;
        source->loop = true;
        source->volume = ClipVolume;
        // addComponent takes ownership of the source, so the reference is made from what it
        // returns; the local pointer is empty after the move.
        myAudioSource = &static_cast<AudioSource&>(gameObject().addComponent(std::move(source)));
    }
}

// The area polls because an object can leave a point just by changing parent, as when ItemMover
// detaches it at pick-up, and that raises no event here.
void PlacingObjectData::update() {
    // Once point 0 is empty again, the animator this area drives goes back to its first clip, once.
    if (!UseAnimattorOfParent || ForOnceTimeCalling || !firstPointFree()) return;
    log::info("Calling From Placing Area");
    // Set before the animator is looked up, so that an area without one also goes through this
    // once and not on every frame.
    ForOnceTimeCalling = true;
    // The pose is over, so a pick-up may again change the holder's animation.
    setAnimationChangeOfParent(true);
    Animator* parent = MyParent.get();
    if (parent == nullptr) return;
    const std::string firstClip = parent->firstClipName();
    parent->play(firstClip);
    if (auto* holder = parent->gameObject().getComponent<Interactable>()) holder->poseSetByArea(firstClip);
}

// ---- Operations.

int PlacingObjectData::getSortingOrderToPlace() {
    // Read afresh at each call, because the reference sprite's order may have changed since the
    // area was enabled. Without a reference the last stored value is returned.
    if (!isManualMode) {
        if (const SpriteRenderer* reference = objectForReference_SP.get()) {
            sortingOrderOfPlacingObject = reference->sortingOrder + 1;
        }
    }
    return sortingOrderOfPlacingObject;
}

std::string PlacingObjectData::getSortingLayerNameToPlace() {
    // The layer can change too: ItemMover moves the active sprites of a carried object to the drag
    // layer. It is taken as it is, with no step up, since the order within the layer already puts
    // the placed object in front.
    if (!isManualMode) {
        if (const SpriteRenderer* reference = objectForReference_SP.get()) {
            sortingLayerNameOfPlacingObject = reference->sortingLayerName;
        }
    }
    return sortingLayerNameOfPlacingObject;
}

void PlacingObjectData::PlayObjectPlacedEvent(ObjectRef pointObject) {
    OnObjectPlaced.raise(pointObject);
}

void PlacingObjectData::StopLoopSound() {
    AudioSource* source = myAudioSource.get();
    if (source == nullptr) return;
    source->stop();
    // Dropping the clip as well leaves the source nothing to loop until another clip is set.
    source->setClip({});
}

// ---- Point 0 and the driven animator.

bool PlacingObjectData::firstPointTaken() const {
    // No points, or an empty first entry, counts as not taken. firstPointFree is false then too,
    // so the two are not opposites and neither can stand in for the other negated.
    const GameObject* point = arrayOfPoints.empty() ? nullptr : arrayOfPoints.front().get();
    return point != nullptr && point->transform().childCount() > 0;
}

bool PlacingObjectData::firstPointFree() const {
    // An area without a point 0 has nothing to watch.
    const GameObject* point = arrayOfPoints.empty() ? nullptr : arrayOfPoints.front().get();
    return point != nullptr && point->transform().childCount() == 0;
}

void PlacingObjectData::setAnimationChangeOfParent(bool allowed) const {
    const Animator* parent = MyParent.get();
    if (parent == nullptr) return;
    // The draggable object must sit on the same object as the animator; if there is none there,
    // the flag has no owner and nothing changes.
    if (auto* holder = parent->gameObject().getComponent<Interactable>()) {
        holder->isAllowToChangeAnimation = allowed;
    }
}

// ---- Scene data.

void PlacingObjectData::describe(TypeBuilder<PlacingObjectData>& type) {
    // myAudioSource and myCollider2D are not listed, since start fills them at run time.
    type.field("isTouchedObjectReset", &PlacingObjectData::isTouchedObjectReset)
        .field("isManualMode", &PlacingObjectData::isManualMode)
        .field("objectForReference_SP", &PlacingObjectData::objectForReference_SP)
        .field("sortingOrderOfPlacingObject", &PlacingObjectData::sortingOrderOfPlacingObject)
        .field("sortingLayerNameOfPlacingObject", &PlacingObjectData::sortingLayerNameOfPlacingObject)
        .field("isAutoGet", &PlacingObjectData::isAutoGet)
        .field("arrayOfPoints", &PlacingObjectData::arrayOfPoints)
        .field("ResetHandItemsOnPlace", &PlacingObjectData::ResetHandItemsOnPlace)
        .field("SetMeAfterPlacing", &PlacingObjectData::SetMeAfterPlacing)
        .field("UseAnimattorOfParent", &PlacingObjectData::UseAnimattorOfParent)
        .field("MyParent", &PlacingObjectData::MyParent)
        .field("clipToPlay", &PlacingObjectData::clipToPlay)
        .field("arrayOfObjectPlacedSounds", &PlacingObjectData::arrayOfObjectPlacedSounds)
        .field("isLoopType", &PlacingObjectData::isLoopType)
        .field("ClipVolume", &PlacingObjectData::ClipVolume)
        .field("ForOnceTimeCalling", &PlacingObjectData::ForOnceTimeCalling);
    // Registered by name so that scene data can call it.
    type.operation("StopLoopSound", &PlacingObjectData::StopLoopSound);
}

}  // namespace sprout::game
