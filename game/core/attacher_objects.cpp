// The tied object: its thread, and its release onto an allowed area or back home.
#include "game/core/attacher_objects.h"
#include "game/core/placing_rules.h"

#include "engine/graphics/line_renderer.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/log/log.h"
#include "engine/physics/physics.h"
#include "engine/tween/tween.h"
#include "game/core/placing_object_data.h"
#include "game/core/thread_renderer.h"

namespace sprout::game {

// ---- Lifecycle.

void AttacherObjects::onEnable() {
    // Each switching on ties a new thread; an earlier one stays in the scene where it was left.
    threadUsing = nullptr;
    // Cleared ahead of the early returns below, so a switch-on that fails leaves update() with no
    // loose end to move rather than the end of the previous thread.
    endPoint = nullptr;
    GameObject* copy = instantiate(world(), ThreadPrefab);
    if (copy == nullptr) {
        log::error("AttacherObjects on " + transform().path() + ": could not copy the thread template \"" +
                   ThreadPrefab.name + "\"");
        return;
    }
    copy->setActive(true);
    ThreadRenderer* thread = copy->getComponent<ThreadRenderer>();
    // front() and back() below need a non-empty list. With a single point both give the same
    // object, so update() then moves that point from the anchor onto this object.
    if (thread == nullptr || thread->arrayOfThreadPoints.empty()) {
        log::error("AttacherObjects on " + transform().path() + ": the thread template \"" +
                   ThreadPrefab.name + "\" needs a ThreadRenderer with at least one point");
        return;
    }
    threadUsing = thread;

    if (auto* line = copy->getComponent<LineRenderer>()) {
        // One solid, opaque colour along the whole thread.
        line->setColor({threadColor.r, threadColor.g, threadColor.b, 1.0F});
        line->setWidth(threadWidth);
    }
    GameObject* fixedEnd = thread->arrayOfThreadPoints.front().get();
    const GameObject* anchor = startingStaticPoint.get();
    // This class reads the anchor only here, so it does not carry the fixed end along when the
    // anchor moves later.
    if (fixedEnd != nullptr && anchor != nullptr)
        fixedEnd->transform().setWorldPosition(anchor->transform().worldPosition());
    endPoint = thread->arrayOfThreadPoints.back();
    // Run once by hand so that the loose end sits on the object straight away instead of waiting
    // for the next frame.
    update();
}

void AttacherObjects::start() {
    // The base saves the parent, sorting order and rotation that ResetAttacherObject() puts back
    // later.
    Interactable::start();
    // This position is relative to the parent the object has now, so it only means the same spot
    // again once that parent is restored.
    initialPosition = transform().localPosition();
}

void AttacherObjects::update() {
    GameObject* looseEnd = endPoint.get();
    const GameObject* onObject = endingMovingPoint.get();
    // Covers a thread that was never made as well as a missing endingMovingPoint; the thread is
    // then left as it is.
    if (looseEnd == nullptr || onObject == nullptr) return;
    looseEnd->transform().setWorldPosition(onObject->transform().worldPosition());
}

// ---- The release.

void AttacherObjects::InteractedWith() {
    PhysicsWorld* physics = physicsOf(world());
    if (physics == nullptr) {
        SPROUT_ASSERT(false, "the tied object's release needs the world's physics");
        return;
    }
    const auto* own = gameObject().getComponent<SpriteRenderer>();
    const float radius = own != nullptr ? own->bounds().size.x / 4.0F : 0.0F;

    // A switched-off area still takes a tied object: only the list of allowed areas counts.
    for (Collider2D* collider : physics->overlapCircleAll(transform().worldPosition().xy(), radius)) {
        auto* area = collider->gameObject().getComponent<PlacingObjectData>();
        if (area == nullptr) continue;
        for (size_t k = 0; k < arrayOfAreasToCollideWith.size(); ++k) {
            if (arrayOfAreasToCollideWith[k].get() != collider) continue;
            log::info("Object is dragged inside an area");
            if (placeOnArea(static_cast<int>(k), *area)) return;
        }
    }
    ResetAttacherObject();
}

bool AttacherObjects::placeOnArea(int areaIndex, PlacingObjectData& area) {
    if (area.arrayOfPoints.empty()) {
        // The whole area is one place: it stays where it was let go.
        transform().setParent(&area.transform());
        transform().setLocalScale(originalScale);
        PlayARandomPlaceOrItemSound(area.arrayOfObjectPlacedSounds, area.isLoopType,
                                    area.myAudioSource.get());
        ChangeMySortingOrderAccordingToPlace(area.getSortingOrderToPlace(), kDefaultSortingLayer);
        playClipOfArea(area);
        return true;
    }
    const int index = FindNearestAvailableChildPointInArea(areaIndex);
    if (index < 0) return false;
    GameObject& point = *area.arrayOfPoints[static_cast<size_t>(index)];
    PlayARandomPlaceOrItemSound(area.arrayOfObjectPlacedSounds, area.isLoopType, area.myAudioSource.get());
    transform().setParent(&point.transform());
    transform().setLocalScale(originalScale);
    ChangeMySortingOrderAccordingToPlace(area.getSortingOrderToPlace(), kDefaultSortingLayer);
    const ComponentRef<AttacherObjects> self(this);
    // Towards the point in its own space: a hand's point rises with the arm while the holding pose
    // plays, and a move aimed at where the point was when let go would end beside the palm.
    placingMove_ =
        tweensOf(world()).moveLocalTo(gameObject(), {0, 0, 0}, kPlacingMoveSeconds).onComplete([self] {
            if (AttacherObjects* placed = self.get()) placed->ChildOfPAO = true;
        });
    // A hand holding a balloon by its thread takes its holding pose, as for anything else it holds.
    playClipOfArea(area);
    return true;
}

void AttacherObjects::lifted() {
    Interactable::lifted();
    placingMove_ = {};
}

void AttacherObjects::ResetAttacherObject() {
    ChangeMySortingOrderAccordingToPlace(initSortingOrder, kDefaultSortingLayer);
    GameObject* home = initParent.get();
    transform().setParent(home != nullptr ? &home->transform() : nullptr);
    transform().setLocalScale(originalScale);
    transform().setLocalRotation(originalRotation);
    // Home again it is no longer on an area: the world sorting counts it among the free things again.
    ChildOfPAO = initChildOfPAO;
    TweenRunner& tweens = tweensOf(world());
    // A placing move still under way would otherwise finish after this and mark the object as placed.
    tweens.kill(placingMove_);
    tweens.moveLocalTo(gameObject(), initialPosition, kPlacingMoveSeconds);
}

// ---- Scene data.

void AttacherObjects::describe(TypeBuilder<AttacherObjects>& type) {
    // Brings in the base's scene fields, among them the list of allowed areas that the release
    // searches.
    type.inherit("Interactable");
    type.field("startingStaticPoint", &AttacherObjects::startingStaticPoint)
        .field("endingMovingPoint", &AttacherObjects::endingMovingPoint)
        .field("ThreadPrefab", &AttacherObjects::ThreadPrefab)
        .field("threadMaterial", &AttacherObjects::threadMaterial)
        .field("threadColor", &AttacherObjects::threadColor)
        .field("threadWidth", &AttacherObjects::threadWidth);
    type.operation("ResetAttacherObject", &AttacherObjects::ResetAttacherObject);
}

}  // namespace sprout::game
