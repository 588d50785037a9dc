// The draggable object's start, sounds and release: where a let-go object goes, and how it gets there.
// Its depth rules, fall and reset are in draggable_object_depth.cpp.
#include "game/core/draggable_object.h"
#include "game/core/placing_rules.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>

#include "engine/animation/animator.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/log/log.h"
#include "engine/physics/physics.h"
#include "engine/tween/tween.h"
#include "game/audio/sound_manager.h"
#include "game/core/holds.h"
#include "game/core/interactable.h"
#include "game/core/item_mover.h"
#include "game/core/main_script.h"
#include "game/core/placing_object_data.h"

namespace sprout::game {

namespace {

// Used for the drop onto an area with no points found straight below. Slides onto a point use
// kPlacingMoveSeconds instead.
constexpr float kSlideOntoAreaSeconds = 0.5F;

}  // namespace

// ---- Lifecycle.

void DraggableObject::awake() {
    // These are local values, taken before anything reparents the object. The placing code writes
    // originalScale back after each change of parent, so it must hold the scale set in the scene
    // and not one altered later.
    originalScale = transform().localScale();
    originalPosition = transform().localPosition();
    const int layer = world().layers().indexOf("InteractableObject");
    // A negative index means the project has no such layer, and the object then keeps the layer it
    // has.
    if (layer >= 0) gameObject().setLayer(layer);
}

// Records the state that going home restores: parent, placed flag, rotation, drag permission,
// sprite and sorting order. It has to run while the object still stands where the scene put it.
void DraggableObject::start() {
    // A second call would record whatever parent and sorting the object has by then as its home,
    // so only the first call counts.
    if (startRecorded_) return;
    startRecorded_ = true;
    const Transform* parent = transform().parent();
    // An object at the scene root has no parent, and null stands for that.
    initParent = parent != nullptr ? &parent->gameObject() : nullptr;
    initChildOfPAO = ChildOfPAO;
    originalRotation = transform().localRotation();
    initAllowToDrag = isAllowToDrag;
    if (setMySpriteOnReset) {
        if (const auto* own = gameObject().getComponent<SpriteRenderer>()) {
            initSprite = own->sprite;
        } else {
            log::error(typeName() + " on " + transform().path() +
                       ": setMySpriteOnReset is set but the object has no sprite renderer of its own");
        }
    }
    // Only reported: start goes on, and the object can still be dragged and placed.
    if (sortingRenderers().empty()) {
        log::error(
            typeName() + " on " + transform().path() +
            ": expected a sprite renderer on the object or its children, found none; it cannot be sorted");
    }
    // Read before the world sorting at the end of start, which would otherwise replace the order
    // that going home should restore.
    initSortingOrder = GetLowesetSortingOrder();
    // Only a looping object gets a source of its own, so myAudioSource is not set here for other
    // objects and the loop methods check for null. With playOnAwake off it stays silent until a
    // clip is set and played.
    if (isLoopType) {
        auto source = std::make_unique<AudioSource>();
        source->playOnAwake = false;
        source->loop = true;
        source->volume = ClipVolume;
        myAudioSource = &static_cast<AudioSource&>(gameObject().addComponent(std::move(source)));
    }
    if (isAlreadyOnGround) ChangeMySortingOrderAccordingToWorld();
}

// ---- The release.

void DraggableObject::keepWithinReach() {
    const GameObject* background =
        MainScript::instance != nullptr ? MainScript::instance->bgTransform.get() : nullptr;
    const auto* backdrop = background != nullptr ? background->getComponent<SpriteRenderer>() : nullptr;
    if (backdrop == nullptr) return;
    // Sideways the room is the background, or the view where a narrow background leaves some of it
    // bare; downwards it ends at the background's bottom edge, which the view shows whenever the bar
    // is closed.
    Rect room = backdrop->bounds();
    // Takes the wider of background and view on each side. With a background from -5 to 5 and a
    // view centred on 0 with half width 6, the room runs from -6 to 6; the bottom and top stay the
    // background's.
    if (const Camera* camera = Camera::main(world())) {
        const float halfWidth = camera->orthographicSize * camera->aspect();
        const float middle = camera->transform().worldPosition().x;
        const float left = std::min(room.min.x, middle - halfWidth);
        const float right = std::max(room.max().x, middle + halfWidth);
        room = Rect::fromMinMax({left, room.min.y}, {right, room.max().y});
    }
    std::optional<Rect> picture;
    for (const SpriteRenderer* sprite : gameObject().getComponentsInChildren<SpriteRenderer>(false)) {
        // A renderer without a sprite shows nothing, so its bounds must not stretch the measured
        // picture.
        if (sprite->sprite.isNone()) continue;
        picture = picture ? picture->merged(sprite->bounds()) : sprite->bounds();
    }
    // With nothing to measure, or a picture wider than the room, no sideways shift could fit it,
    // so the object is left where it is, downwards too.
    if (!picture || picture->size.x > room.size.x) return;
    Vec2 shift{0.0F, 0.0F};
    // One side at most needs correcting, because the picture is no wider than the room. A picture
    // starting at -6.5 in a room starting at -6 is moved right by 0.5.
    if (picture->min.x < room.min.x) {
        shift.x = room.min.x - picture->min.x;
    } else if (picture->max().x > room.max().x) {
        shift.x = room.max().x - picture->max().x;
    }
    // The top needs no rule: the item mover never carries anything above the room's top edge, and
    // whatever is higher falls.
    if (picture->min.y < room.min.y) shift.y = room.min.y - picture->min.y;
    if (shift.x == 0.0F && shift.y == 0.0F) return;
    transform().setWorldPosition(transform().worldPosition() + Vec3{shift.x, shift.y, 0.0F});
}

// Tries destinations in a fixed order and stops at the first that takes the object: areas touching
// the release spot, then a floor there, then whatever lies straight below, and last its start.
// With isCheckDownwards off, the step after the areas is DetectNearestGround.
void DraggableObject::InteractedWith() {
    PhysicsWorld* physics = physicsOf(world());
    if (physics == nullptr) {
        SPROUT_ASSERT(false, "the release needs the world's physics");
        return;
    }
    const Vec3 position = transform().worldPosition();

    // Areas and floors right under the object. Where areas overlap (a seated character's hand in front
    // of the sofa), the one with the free place nearest the object takes it: that is the place the
    // child aimed at. Equal distances keep the order the query returns.
    Collider2D* ground = nullptr;
    // The distance is worked out once per area and stored, so the sort does not search the area's
    // points again at each comparison.
    struct Candidate {
        Collider2D* collider;
        PlacingObjectData* area;
        float distance;
    };
    std::vector<Candidate> candidates;
    for (Collider2D* collider : physics->overlapCircleAll(position.xy(), kReleaseRadius)) {
        auto* area = collider->gameObject().getComponent<PlacingObjectData>();
        // A switched-off area takes nothing, but its collider can still serve as floor when tagged
        // so. If several floors are touched, the last one returned is kept.
        if (area == nullptr || !area->enabled()) {
            if (collider->gameObject().compareTag("Ground")) ground = collider;
            continue;
        }
        candidates.push_back({collider, area, nearestFreePlaceDistance(*collider, *area)});
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
    // A false result means the area is not on this object's list or has no free point, and the
    // next nearest gets its turn.
    for (const Candidate& candidate : candidates) {
        if (releaseOntoAreaUnder(*candidate.collider, *candidate.area)) return;
    }

    if (!isCheckDownwards) {
        EnableCarriedAreaColliders();
        DetectNearestGround(false);
        return;
    }
    // The object becomes a sibling of the floor, not its child, and is sorted by the world's rule
    // because no area gives it an order. It already touches the floor, so no fall is started and
    // the hold is let go here.
    if (ground != nullptr) {
        EnableCarriedAreaColliders();
        transform().setParent(ground->transform().parent());
        ChangeMySortingOrderAccordingToWorld();
        playLandingSound();
        clearHoldFlag();
        return;
    }

    // Nothing right under it: the first allowed area straight below, else the floor below.
    GameObject* groundBelow = nullptr;
    // A floor does not end this loop: an area later in the hits can still take the object. With
    // several floors and no such area, the last floor in the hits is used.
    for (const RaycastHit2D& hit : physics->raycastAll(position.xy(), kDown)) {
        GameObject& hitObject = hit.collider->gameObject();
        auto* area = hitObject.getComponent<PlacingObjectData>();
        if (area != nullptr && area->enabled()) {
            if (releaseOntoAreaBelow(hit, *area)) return;
        } else if (hitObject.compareTag("Ground")) {
            EnableCarriedAreaColliders();
            groundBelow = &hitObject;
        }
    }
    if (groundBelow == nullptr) {
        // Back at its start, what it carries takes things again.
        EnableCarriedAreaColliders();
        ResetMe();
        return;
    }
    // The parent is changed before the fall begins, so the object already belongs beside the floor
    // it was found above.
    transform().setParent(groundBelow->transform().parent());
    DetectNearestGround(false);
}

// Returns true once the area has dealt with the object, including when it sends it home. The area
// must be on the object's list, matched by the collider itself, and k is passed on because the
// point search takes a list index.
bool DraggableObject::releaseOntoAreaUnder(Collider2D& collider, PlacingObjectData& area) {
    for (size_t k = 0; k < arrayOfAreasToCollideWith.size(); ++k) {
        if (arrayOfAreasToCollideWith[k].get() != &collider) continue;

        if (area.arrayOfPoints.empty()) {
            // The whole area is one place.
            transform().setParent(&area.transform());
            // Set after the parent, since a local scale is relative to it. The object ends at its
            // recorded scale whatever the reparenting did to that value.
            transform().setLocalScale(originalScale);
            // There is no slide in this case, so the object counts as placed at once.
            ChildOfPAO = true;
            EnableCarriedAreaColliders();
            sortByPlace(area);
            playOwnAnimation(animationToTrigger);
            clearHoldFlag();
            lastInteractedWithObject = &area.gameObject();
            return true;
        }

        // From here the object is already a child of the point, which makes the point taken for
        // others while the slide is still running.
        GameObject* const claimed = claimNearestFreePoint(static_cast<int>(k), area);
        if (claimed == nullptr) continue;
        GameObject& point = *claimed;

        TweenRunner& tweens = tweensOf(world());
        // The callback runs after this method has returned, when object, area or point may be
        // gone. It therefore holds references that are checked on use, not raw pointers.
        const ComponentRef<DraggableObject> self(this);
        const ComponentRef<PlacingObjectData> placedOn(&area);
        const ObjectRef placedPoint(&point);
        // Towards the point in its own space: a hand's point rises with the arm while the holding pose
        // plays, and a move aimed at where the point was when let go would end beside the palm.
        tweens.moveLocalTo(gameObject(), {0, 0, 0}, kPlacingMoveSeconds)
            .onComplete([self, placedOn, placedPoint] {
                PlacingObjectData* target = placedOn.get();
                // The late half of the sorting rule: an area with SetMeAfterPlacing gives its
                // order on arrival, and claimNearestFreePoint has already sorted for the others.
                if (DraggableObject* placed = self.get();
                    placed != nullptr && target != nullptr && target->SetMeAfterPlacing) {
                    placed->sortByPlace(*target);
                }
                if (target != nullptr) target->PlayObjectPlacedEvent(placedPoint);
                Holds::letGo(Hold::PickUp);
            });

        // With this rule set, the object goes home without starting the area's clip. Otherwise the
        // same check further down sends it home after the clip has been started.
        if (releaseRules_.sendBackBeforeAreaClip && area.isTouchedObjectReset) {
            shrinkAndReset();
            return true;
        }
        // The clip call returns false only when the area names no clip. The object's
        // animationToTrigger is then the fallback, and it plays on the area's animator, unlike on
        // an area without points, where the object's own animator plays it.
        if (!playClipOfArea(area, releaseRules_.logParentAnimatorClip) && !animationToTrigger.empty() &&
            area.enabled() && isAllowToChangeAnimation) {
            // The area's animation takes the object from here: it sits on the point at once, and the
            // move above must never finish (nor raise the placed event, nor sort late). Killing it
            // rather than freezing it keeps it from waking if anything resumes the object's tweens.
            tweens.killTweensOf(gameObject());
            // Puts the object where the killed slide would have ended, at the point's own origin.
            transform().setLocalPosition({0, 0, 0});
            if (auto* animator = area.gameObject().getComponent<Animator>()) {
                animator->play(animationToTrigger);
            }
            if (auto* areaOwner = area.gameObject().getComponent<Interactable>()) {
                areaOwner->isAllowToChangeAnimation = false;
            }
        }

        // The shrink is started after the tweens above were killed; the other way round it would
        // be killed with them and the object would never go home.
        if (area.isTouchedObjectReset) {
            shrinkAndReset();
            return true;
        }
        lastInteractedWithObject = &area.gameObject();
        return true;
    }
    return false;
}

// The counterpart for an area met by the downward ray. Here the object may be well above the area,
// so one without points gets a slide down to it instead of keeping the object where it was let go.
bool DraggableObject::releaseOntoAreaBelow(const RaycastHit2D& hit, PlacingObjectData& area) {
    for (size_t k = 0; k < arrayOfAreasToCollideWith.size(); ++k) {
        if (arrayOfAreasToCollideWith[k].get() != hit.collider) continue;
        TweenRunner& tweens = tweensOf(world());
        const ComponentRef<DraggableObject> self(this);

        if (area.arrayOfPoints.empty()) {
            const Vec3 position = transform().worldPosition();
            // The height comes from the position of the collider's object, not from the ray's hit
            // point or the collider's top edge. An object let go at (2, 5) over an area at y = -1
            // slides to (2, -1) in world space.
            const float surface = hit.collider->transform().worldPosition().y;
            transform().setParent(&area.transform());
            transform().setLocalScale(originalScale);
            sortByPlace(area);
            EnableCarriedAreaColliders();
            tweens.moveTo(gameObject(), {position.x, surface, 0.0F}, kSlideOntoAreaSeconds)
                .onComplete([self] {
                    // Marked as placed on arrival, not at the start of the slide as with a point.
                    if (DraggableObject* placed = self.get()) placed->ChildOfPAO = true;
                });
            playOwnAnimation(animationToTrigger);
            clearHoldFlag();
            lastInteractedWithObject = &area.gameObject();
            return true;
        }

        GameObject* const claimed = claimNearestFreePoint(static_cast<int>(k), area);
        if (claimed == nullptr) continue;
        GameObject& point = *claimed;
        const ComponentRef<PlacingObjectData> placedOn(&area);
        const ObjectRef placedPoint(&point);
        tweens.moveLocalTo(gameObject(), {0, 0, 0}, kPlacingMoveSeconds)
            .onComplete([self, placedOn, placedPoint] {
                PlacingObjectData* target = placedOn.get();
                if (DraggableObject* placed = self.get();
                    placed != nullptr && target != nullptr && target->SetMeAfterPlacing) {
                    placed->sortByPlace(*target);
                }
                Holds::letGo(Hold::PickUp);
                if (target != nullptr) target->PlayObjectPlacedEvent(placedPoint);
            });
        if (area.isTouchedObjectReset) {
            log::info("Check 2");
            shrinkAndReset();
        }
        // The result is not used: an area without a clip does not fall back to animationToTrigger
        // here.
        playClipOfArea(area);
        lastInteractedWithObject = &area.gameObject();
        return true;
    }
    return false;
}

// Finds the point, then plays the sound, attaches, sorts and switches the carried colliders on,
// leaving the slide to the caller. When it returns null the object has not been moved, reparented
// or sorted, so the caller can try elsewhere.
GameObject* DraggableObject::claimNearestFreePoint(int areaIndex, PlacingObjectData& area) {
    // Meant to last through the slide: the completion callbacks set up by the callers let it go.
    Holds::hold(Hold::PickUp);
    const int index = FindNearestAvailableChildPointInArea(areaIndex);
    // The search must come before attaching, because a point with a child counts as taken.
    if (index < 0) return nullptr;
    PlayARandomPlaceOrItemSound(area.arrayOfObjectPlacedSounds, area.isLoopType, area.myAudioSource.get());
    GameObject& point = *area.arrayOfPoints[static_cast<size_t>(index)];
    attachToPoint(point);
    if (!area.SetMeAfterPlacing) sortByPlace(area);
    EnableCarriedAreaColliders();
    return &point;
}

// Leaves the local position alone, so the object does not jump: the caller's slide to the point's
// origin covers the remaining distance.
void DraggableObject::attachToPoint(GameObject& point) {
    transform().setParent(&point.transform());
    ChildOfPAO = true;
    transform().setLocalScale(originalScale);
    transform().setLocalRotation(originalRotation);
}

void DraggableObject::sortByPlace(PlacingObjectData& area) {
    ChangeMySortingOrderAccordingToPlace(area.getSortingOrderToPlace(), kDefaultSortingLayer);
}

// True means the area names a clip, not that an animator played it: a missing animator still gives
// true. Callers rely on this to choose between the area's clip and another animation.
bool DraggableObject::playClipOfArea(PlacingObjectData& area, bool logParentClip) {
    if (area.clipToPlay.empty()) return false;
    if (!area.UseAnimattorOfParent) {
        playOwnAnimation(area.clipToPlay);
        return true;
    }
    if (logParentClip) log::info("Playing my Clip");
    Animator* parentAnimator = area.MyParent.get();
    if (parentAnimator != nullptr) parentAnimator->play(area.clipToPlay);
    area.ForOnceTimeCalling = false;
    if (parentAnimator != nullptr) {
        if (auto* holder = parentAnimator->gameObject().getComponent<Interactable>()) {
            // The holder of the area, such as a character whose hand took the object, is now in
            // the area's pose, and this flag marks that its animation should not be changed.
            holder->isAllowToChangeAnimation = false;
        }
    }
    return true;
}

void DraggableObject::playOwnAnimation(const std::string& state) {
    if (state.empty()) return;
    if (auto* animator = gameObject().getComponent<Animator>()) animator->play(state);
}

// The shrink takes as long as the slide onto a point, so the two run side by side. ResetMe waits
// for the end, or the object would jump home before it had shrunk.
void DraggableObject::shrinkAndReset() {
    const ComponentRef<DraggableObject> self(this);
    tweensOf(world()).scaleTo(gameObject(), 0.0F, kPlacingMoveSeconds).onComplete([self] {
        if (DraggableObject* shrunk = self.get()) shrunk->ResetMe();
    });
}

// Lets things be put on what this object carries once it has been let go. An area that names no
// collider falls back to the one on its own object.
void DraggableObject::EnableCarriedAreaColliders() {
    for (PlacingObjectData* area : gameObject().getComponentsInChildren<PlacingObjectData>()) {
        Collider2D* collider = area->myCollider2D.get();
        if (collider == nullptr) collider = area->gameObject().getComponent<Collider2D>();
        if (collider != nullptr) collider->setEnabled(true);
    }
}

// ---- The nearest free point.

float DraggableObject::nearestFreePlaceDistance(const Collider2D& collider,
                                                const PlacingObjectData& area) const {
    const Vec3 position = transform().worldPosition();
    // An area without points is measured to its own position, not to its edge. One whose centre is
    // 0.5 away therefore loses to one with a free point at 0.3, even if the object lies well
    // inside it.
    if (area.arrayOfPoints.empty()) return distance(position, area.transform().worldPosition());
    for (size_t k = 0; k < arrayOfAreasToCollideWith.size(); ++k) {
        if (arrayOfAreasToCollideWith[k].get() != &collider) continue;
        const int point = FindNearestAvailableChildPointInArea(static_cast<int>(k));
        if (point < 0) break;
        if (const GameObject* found = area.arrayOfPoints[static_cast<size_t>(point)].get()) {
            return distance(position, found->transform().worldPosition());
        }
    }
    return std::numeric_limits<float>::infinity();  // not allowed, or full: tried last, and refused there
}

// Takes an index into the list of allowed areas and returns an index into that area's points, or
// -1 when there is no free point. The two must not be mixed up.
int DraggableObject::FindNearestAvailableChildPointInArea(int Index) const {
    if (Index < 0 || static_cast<size_t>(Index) >= arrayOfAreasToCollideWith.size()) {
        SPROUT_ASSERT(false,
                      "FindNearestAvailableChildPointInArea: the index is outside arrayOfAreasToCollideWith");
        return -1;
    }
    const Collider2D* collider = arrayOfAreasToCollideWith[static_cast<size_t>(Index)].get();
    const auto* area =
        collider != nullptr ? collider->gameObject().getComponent<PlacingObjectData>() : nullptr;
    if (area == nullptr) return -1;

    // The object's own point wins outright; otherwise the nearest free one, ties to the earlier. A taken
    // point is never a candidate, however far the free ones are.
    const Vec3 position = transform().worldPosition();
    // Needed to tell the object's own point from one taken by something else, since both have a
    // child.
    const Transform* parent = transform().parent();
    int nearest = -1;
    float best = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < area->arrayOfPoints.size(); ++i) {
        const GameObject* point = area->arrayOfPoints[i].get();
        if (point == nullptr) continue;  // a point that is gone cannot hold anything
        if (point->transform().childCount() > 0) {
            // Returns at once, even if a nearer free point was met earlier in the loop.
            if (parent == &point->transform()) return static_cast<int>(i);
            continue;
        }
        const float d = distance(position, point->transform().worldPosition());
        // The strict comparison is what gives ties to the earlier point: free points at 0.9, 0.4
        // and 0.4 give index 1.
        if (d < best) {
            best = d;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

// ---- Sounds and events.

void DraggableObject::PlayARandomPlaceOrItemSound(const std::vector<AudioClipName>& PODSounds, bool isLoop,
                                                  AudioSource* mySource) {
    Random& random = world().random();
    // The area's sounds come first, and the object's own are used only when the area has none.
    // isLoop and mySource describe the area, while isLoopType and myAudioSource belong to the
    // object.
    if (!PODSounds.empty()) {
        const AudioClipName& clip =
            PODSounds[static_cast<size_t>(random.range(0, static_cast<int>(PODSounds.size())))];
        if (!isLoop) {
            if (SoundManager::instance != nullptr) SoundManager::instance->PlayEffect(clip);
        } else if (mySource != nullptr) {
            mySource->setClip(clip);
            mySource->play();
        }
        // Also reached when a looping area has no source: it stays silent and the object's own
        // sound does not step in.
        return;
    }
    if (arrayOfObjectPlacedSounds.empty()) return;
    if (isLoopType) {
        PlayLoopSound();
        return;
    }
    const auto pick =
        static_cast<size_t>(random.range(0, static_cast<int>(arrayOfObjectPlacedSounds.size())));
    if (SoundManager::instance != nullptr) {
        SoundManager::instance->PlayEffect(arrayOfObjectPlacedSounds[pick]);
    }
}

void DraggableObject::PlayLoopSound() {
    AudioSource* source = myAudioSource.get();
    if (source == nullptr || arrayOfObjectPlacedSounds.empty()) return;
    const auto pick =
        static_cast<size_t>(world().random().range(0, static_cast<int>(arrayOfObjectPlacedSounds.size())));
    // The clip has to be set before play, as this one source is reused for each random pick.
    source->setClip(arrayOfObjectPlacedSounds[pick]);
    source->play();
}

void DraggableObject::StopLoopSound() {
    AudioSource* source = myAudioSource.get();
    if (source == nullptr) return;
    source->stop();
    // Clearing the clip leaves the source empty until the next loop sound sets one.
    source->setClip({});
}

void DraggableObject::StartAction() {
    OnTouchDown.raise();
}

void DraggableObject::EndAction() {
    OnTouchEnded.raise();
}

void DraggableObject::playLandingSound() const {
    // No sound chosen, or no sound manager in the scene, means a silent landing and not an error.
    if (landingSound.isNone() || SoundManager::instance == nullptr) return;
    SoundManager::instance->PlayEffect(landingSound);
}

void DraggableObject::lifted() {
    // A character greets the finger with its voice instead; one tagged so without a voice stays quiet.
    if (gameObject().compareTag("Character")) return;
    if (!tappingSound.isNone() && SoundManager::instance != nullptr) {
        SoundManager::instance->PlayEffect(tappingSound);
    }
}

void DraggableObject::clearHoldFlag() const {
    Holds::letGo(Hold::PickUp);
}

// Compares the objects themselves, so it is true for this very object and not for one that merely
// carries it.
bool DraggableObject::isHeld() const {
    return ItemMover::selectedItem.get() == &gameObject();
}

}  // namespace sprout::game
