// The character's release, fall, reset, wardrobe, hands and remembered pose.
#include "game/characters/character_manager.h"
#include "game/core/placing_rules.h"

#include "engine/animation/animator.h"
#include "engine/log/log.h"
#include "engine/physics/physics.h"
#include "engine/tween/tween.h"
#include "game/audio/sound_manager.h"
#include "game/characters/character_bar_controller.h"
#include "game/core/attacher_objects.h"
#include "game/core/holds.h"
#include "game/core/item_mover.h"
#include "game/core/placing_object_data.h"

namespace sprout::game {

namespace {

constexpr float kCharacterReleaseRadius = 0.15F;  // a character reaches a little further than an item
constexpr float kHeadShakeDegrees = 12.0F;
constexpr float kHeadShakeSeconds = 0.5F;

// Passing true asks the transform to keep its world pose, so the character does not jump when its
// parent changes. Callers that want it exactly on the new parent set or tween the local position
// afterwards.
void setParentKeepingWorld(Transform& transform, Transform* parent) {
    transform.setParent(parent, true);
}

Transform* parentOf(const GameObject& object) {
    return object.transform().parent();
}

// Each child is tested before its own descendants, and the first match ends the search. The root
// itself is never tested, and nullptr means no descendant has the name.
GameObject* descendantNamed(const Transform& root, const std::string& name) {
    for (size_t i = 0; i < root.childCount(); ++i) {
        Transform& child = *root.child(i);
        if (child.gameObject().name() == name) return &child.gameObject();
        if (GameObject* found = descendantNamed(child, name)) return found;
    }
    return nullptr;
}

}  // namespace

// ---- Lifecycle.

void CharacterManager::awake() {
    // Unlike other draggable objects, a character keeps no starting position: it goes back to where it
    // was picked up, or into the bar.
    originalScale = transform().localScale();
    // A world without this layer gives a negative index, and the object then keeps the layer it
    // has.
    const int layer = world().layers().indexOf("InteractableObject");
    if (layer >= 0) gameObject().setLayer(layer);
    if (arrayOfHands.size() < 2) {
        log::warning("CharacterManager on " + transform().path() + ": arrayOfHands has " +
                     std::to_string(arrayOfHands.size()) +
                     " entries, expected 2 (left, right); the missing ones stay empty");
        // findHandsByName writes entries 0 and 1 without a bounds check, so the array must have at
        // least two from here on. Entries beyond the second are kept, and dropHandItems visits
        // them too.
        arrayOfHands.resize(2);
    }
}

void CharacterManager::onEnable() {
    // A character in the bar, or one with no remembered clip, keeps whatever its animator is
    // doing. The clip name comes from placeOnPoint, lifted or SetMyAnimationName.
    if (isInCharacterBar || MyClipOnDisable.empty()) return;
    // A room, locker or lift showing the character again: it takes back the pose it had.
    if (Animator* animator = ownAnimator()) animator->play(MyClipOnDisable);
    log::info("Character " + MyClipOnDisable);
}

void CharacterManager::start() {
    Interactable::start();
    // The hands must be known before the release below, because a place with ResetHandItemsOnPlace
    // empties them through arrayOfHands.
    if (AutoGetParts) findHandsByName();
    GetActiveDressNumber();
    GetActiveShoesNumber();
    if (isAlreadyOnGround) InteractedWith();
}

void CharacterManager::findHandsByName() {
    // Depth first over the active objects of the hierarchy, the character's own object first; a name
    // found twice keeps the later one.
    std::vector<Transform*> pending{&transform()};
    while (!pending.empty()) {
        Transform* current = pending.back();
        pending.pop_back();
        GameObject& object = current->gameObject();
        // Skipping an inactive object also skips everything under it, as its children are never
        // pushed. A hand that is not found leaves its entry as it was.
        if (!object.activeInHierarchy()) continue;
        if (object.name() == kLeftHandName) arrayOfHands[0] = &object;
        if (object.name() == kRightHandName) arrayOfHands[1] = &object;
        const auto& children = current->children();
        // The list is used as a stack, so children go on in reverse and come off first to last.
        // This order decides which of two objects with the same name is the later one and
        // therefore kept.
        for (auto child = children.rbegin(); child != children.rend(); ++child) pending.push_back(*child);
    }
}

// ---- The release.

void CharacterManager::InteractedWith() {
    const int layer = world().layers().indexOf("InteractableObject");
    if (layer >= 0) gameObject().setLayer(layer);
    // takesPartInWorldSorting answers false while this flag is set, so it is cleared before any
    // landing chooses a sorting order. ResetMyCharacter sets it again if the character ends up
    // back in the bar.
    isInCharacterBar = false;
    if (auto* ownArea = gameObject().getComponent<PlacingObjectData>()) ownArea->setEnabled(true);

    // An item in a posing hand locks the pose: such a character only stands on the ground.
    if (!isAllowToChangeAnimation) {
        // No area is tried on this path, so no place can start its own clip over the locked pose.
        // True means that ground within reach is taken first, before falling to the nearest ground
        // below.
        DetectNearestGroundOfCharacter(true);
        return;
    }

    PhysicsWorld* physics = physicsOf(world());
    if (physics == nullptr) {
        SPROUT_ASSERT(false, "the character's release needs the world's physics");
        return;
    }
    const Vec3 position = transform().worldPosition();

    // Areas and floors right under the character.
    ObjectRef ground;
    // An area that accepts the character ends the release at once, while a floor is only
    // remembered until the loop is over. A listed area therefore wins over a floor whichever the
    // query returns first. An object that has an area never counts as ground here, even when
    // tagged so.
    for (Collider2D* collider : physics->overlapCircleAll(position.xy(), kCharacterReleaseRadius)) {
        if (collider->gameObject().getComponent<PlacingObjectData>() != nullptr) {
            if (settleOnListedArea(*collider, false, 0.0F)) return;
        } else if (collider->gameObject().compareTag("Ground")) {
            ground = &collider->gameObject();
        }
    }
    if (GameObject* floor = ground.get()) {
        log::info("OnGround");
        // The character becomes a sibling of the floor, not its child, and stays at the height
        // where it was released. Nothing is tweened, so the hold can be let go at once.
        setParentKeepingWorld(transform(), parentOf(*floor));
        ChangeMySortingOrderAccordingToWorld();
        playLandingSound();
        setCarriedAreasEnabled(true);
        Holds::letGo(Hold::PickUp);
        return;
    }

    // Nothing right under it: the first listed area straight below, else the floor below.
    ObjectRef groundBelow;
    // The same preference applies along the ray: floors are only noted while areas are offered the
    // character in hit order. The area's own height is passed along because a character released
    // above an area without points has to glide down to it.
    for (const RaycastHit2D& hit : physics->raycastAll(position.xy(), kDown)) {
        GameObject& hitObject = hit.collider->gameObject();
        if (hitObject.getComponent<PlacingObjectData>() != nullptr) {
            if (settleOnListedArea(*hit.collider, true, hitObject.transform().worldPosition().y)) return;
        } else if (hitObject.compareTag("Ground")) {
            groundBelow = &hitObject;
        }
    }
    GameObject* floor = groundBelow.get();
    if (floor == nullptr) {
        // Neither an area nor a floor took the character. The reset lets go of the hold itself, so
        // nothing is left to do here.
        ResetMyCharacter();
        return;
    }
    setParentKeepingWorld(transform(), parentOf(*floor));
    // The ray only proved that a floor exists; this call searches again and decides the landing
    // ground and height. False skips the radius test, since the circle above has already found no
    // floor within its reach.
    DetectNearestGroundOfCharacter(false);
    setCarriedAreasEnabled(true);
}

// Returns true only when the character has settled, and false tells the caller to try its next
// collider. An area counts only if this very collider is in arrayOfAreasToCollideWith. The glide
// arguments matter only for an area without points; with points the character moves to a point in
// either case.
bool CharacterManager::settleOnListedArea(const Collider2D& collider, bool glideToArea, float areaY) {
    auto* area = collider.gameObject().getComponent<PlacingObjectData>();
    if (area == nullptr) return false;
    // A character may use an area whose component is switched off: only the listing counts.
    for (size_t k = 0; k < arrayOfAreasToCollideWith.size(); ++k) {
        if (arrayOfAreasToCollideWith[k].get() != &collider) continue;
        if (area->arrayOfPoints.empty()) {
            settleOnPointlessArea(*area, glideToArea, areaY);
            return true;
        }
        // This hold lasts until the move started by placeOnPoint ends. If no point is available
        // the search goes on, and the landing or reset that follows lets go instead.
        Holds::hold(Hold::PickUp);
        // The argument is a position in arrayOfAreasToCollideWith, while the result is a position
        // in that area's arrayOfPoints. The two indexes must not be mixed up.
        const int index = FindNearestAvailableChildPointInArea(static_cast<int>(k));
        if (index < 0) continue;
        GameObject* point = area->arrayOfPoints[static_cast<size_t>(index)].get();
        if (point == nullptr) continue;
        placeOnPoint(*area, *point);
        return true;
    }
    return false;
}

void CharacterManager::settleOnPointlessArea(PlacingObjectData& area, bool glideToArea, float areaY) {
    const Vec3 position = transform().worldPosition();
    setParentKeepingWorld(transform(), &area.transform());
    // Keeping the world pose while changing parent can alter the local scale, so the original one
    // is put back after the parenting, not before.
    transform().setLocalScale(originalScale);
    ChangeMySortingOrderAccordingToWorld();
    // Only the height changes in the glide, apart from z, which becomes 0. Released at (2, 5)
    // above an area at height 1, the character ends at (2, 1, 0). Without the glide it stays where
    // it was released.
    if (glideToArea) {
        tweensOf(world()).moveTo(gameObject(), {position.x, areaY, 0.0F}, kGlideSeconds).onComplete([] {
            Holds::letGo(Hold::PickUp);
        });
    } else {
        Holds::letGo(Hold::PickUp);
    }
    lastInteractedWithObject = &area.gameObject();
}

void CharacterManager::placeOnPoint(PlacingObjectData& area, GameObject& point) {
    PlayARandomPlaceOrItemSound(area.arrayOfObjectPlacedSounds, area.isLoopType, area.myAudioSource.get());
    setParentKeepingWorld(transform(), &point.transform());
    // From here takesPartInWorldSorting is false, so the order given by the place is not competing
    // with the world's sorting.
    ChildOfPAO = true;
    transform().setLocalScale(originalScale);
    // The place's order is applied either now, before the move, or in the completion below when
    // SetMeAfterPlacing is set. In the second case the character keeps its former order while it
    // travels.
    if (!area.SetMeAfterPlacing)
        ChangeMySortingOrderAccordingToPlace(area.getSortingOrderToPlace(), kDefaultSortingLayer);
    // A seated character's hands take no items.
    setCarriedAreasEnabled(false);
    // The colliders of the carried areas are already off at this point, before each dropped item
    // runs its own release.
    if (area.ResetHandItemsOnPlace) dropHandItems();

    // The completion runs later, when the character, the area or the point may be gone. It holds
    // references that are checked then, not raw pointers.
    const ComponentRef<CharacterManager> self(this);
    const ComponentRef<PlacingObjectData> placedOn(&area);
    const ObjectRef placedPoint(&point);
    // The point is already the parent, so local zero is exactly the point's position.
    tweensOf(world())
        .moveLocalTo(gameObject(), {0, 0, 0}, kPlacingMoveSeconds)
        .onComplete([self, placedOn, placedPoint] {
            PlacingObjectData* target = placedOn.get();
            CharacterManager* character = self.get();
            if (character != nullptr && target != nullptr && target->SetMeAfterPlacing) {
                character->ChangeMySortingOrderAccordingToPlace(target->getSortingOrderToPlace(),
                                                                kDefaultSortingLayer);
            }
            // This stands outside the checks so that the hold ends even if the character or the
            // area has disappeared during the move.
            Holds::letGo(Hold::PickUp);
            if (target != nullptr) target->PlayObjectPlacedEvent(placedPoint);
        });

    // The place's pose, on the character's own animator.
    if (!area.clipToPlay.empty()) {
        if (Animator* animator = ownAnimator()) animator->play(area.clipToPlay);
        // Remembered even without an animator, so that onEnable can restore this pose after the
        // character has been hidden. A place with no clip leaves both the pose and the remembered
        // name alone.
        MyClipOnDisable = area.clipToPlay;
    }
    lastInteractedWithObject = &area.gameObject();
}

void CharacterManager::dropHandItems() {
    // Copied: each item's own release may move things around.
    const std::vector<ObjectRef> hands = arrayOfHands;
    for (size_t hand = 0; hand < hands.size(); ++hand) {
        GameObject* item = handItem(static_cast<int>(hand));
        if (item == nullptr) continue;
        auto* held = item->getComponent<Interactable>();
        if (held == nullptr) continue;  // not a draggable item: it stays in the hand
        // The item has to leave the hand first: its original scale is meant without the hand as
        // parent. Its own release comes last, because that may give it a new parent.
        item->transform().detach(true);
        item->transform().setLocalScale(held->originalScale);
        item->transform().setWorldRotation(held->originalRotation);
        held->InteractedWith();
    }
}

// ---- The character's fall.

void CharacterManager::DetectNearestGroundOfCharacter(bool onGround) {
    PhysicsWorld* physics = physicsOf(world());
    if (physics == nullptr) {
        SPROUT_ASSERT(false, "the character's ground search needs the world's physics");
        return;
    }
    const Vec3 position = transform().worldPosition();
    if (onGround) {
        // The first ground the query returns is used, not the closest one. The character keeps its
        // position and only changes parent, here to the ground object itself.
        for (Collider2D* collider : physics->overlapCircleAll(position.xy(), kGroundRadius)) {
            if (!collider->gameObject().compareTag("Ground")) continue;
            setParentKeepingWorld(transform(), &collider->transform());
            ChangeMySortingOrderAccordingToWorld();
            playLandingSound();
            // Landed and ready: its hands take things again, as after every other landing.
            setCarriedAreasEnabled(true);
            Holds::letGo(Hold::PickUp);
            return;
        }
    }

    GameObject* nearest = nearestGroundBelow(*physics, position);
    if (nearest == nullptr) {
        ResetMyCharacter();
        Holds::letGo(Hold::PickUp);
        return;
    }
    // The carried areas are switched on when the fall begins, not when it ends.
    setCarriedAreasEnabled(true);
    const ComponentRef<CharacterManager> self(this);
    const ObjectRef floor(nearest);
    // Only y is tweened, and the target is the height of the ground object's transform, not the
    // surface of its collider. From (3, 4) over a ground object at height -2 the character lands
    // at (3, -2). The new parent, the sorting and the sound wait for the landing, and the hold
    // ends even if either object is gone.
    tweensOf(world())
        .moveYTo(gameObject(), nearest->transform().worldPosition().y, kGlideSeconds)
        .onComplete([self, floor] {
            CharacterManager* character = self.get();
            GameObject* landed = floor.get();
            if (character != nullptr && landed != nullptr) {
                character->transform().setParent(&landed->transform(), true);
                character->ChangeMySortingOrderAccordingToWorld();
                character->playLandingSound();
            }
            Holds::letGo(Hold::PickUp);
        });
}

// ---- Reset.

void CharacterManager::ResetMyCharacter() {
    transform().setWorldRotation(originalRotation);
    CharacterBarController* bar = CharacterBarController::instance;

    bool backInBar = false;
    // Where the character came from is judged only by the height of the last pick-up position,
    // which ItemMover shares. At or below the bar's top edge counts as the bar.
    if (ItemMover::previousPosition.y <= kCharacterBarTopY) {
        // Picked up from the bar: back to its nearest free standing point.
        const int point = bar != nullptr ? bar->FindTheNearestChild_WithoutParent(gameObject()) : -1;
        GameObject* standingPoint =
            point >= 0 ? bar->arrayOfStandingPoints[static_cast<size_t>(point)].get() : nullptr;
        if (standingPoint != nullptr) {
            transform().setParent(&standingPoint->transform(), true);
            // Parenting kept the world position, so the local one is cleared to put the character
            // exactly on the standing point.
            transform().setLocalPosition({0, 0, 0});
            isInCharacterBar = true;
            ChangeMySortingOrderAccordingToPlace(initSortingOrder, kCharacterSortingLayer);
            backInBar = true;
        } else {
            // Without a bar or a free point in it, it is treated like one picked up in a room.
            log::warning("CharacterManager on " + transform().path() +
                         ": came out of the character bar but the bar has no free standing point; "
                         "it goes back to where it was picked up");
        }
    }
    if (!backInBar) {
        transform().detach(true);
        transform().setWorldPosition(ItemMover::previousPosition);
        // If the release from the pick-up place also finds nothing, it calls this method again
        // with the flag set. That inner call only puts the character back at the pick-up position
        // and clears the flag, so there is one retry and no endless loop.
        if (!stopRecursion) {
            // One more release from the pick-up place; a failure inside it ends here without retrying.
            stopRecursion = true;
            InteractedWith();
        }
        stopRecursion = false;
    }

    // This comes after both ways back, so it also replaces a scale set by a landing during the
    // retry. With the bar's default factor of 0.7 the result is (0.7, 0.7, 1); without a bar the
    // original x scale serves for both x and y.
    const float factor = bar != nullptr ? bar->CharacterScalingUpFactor : originalScale.x;
    transform().setLocalScale({factor, factor, 1.0F});
    Holds::letGo(Hold::PickUp);
}

// ---- Wardrobe.

namespace {

// Index of the last active entry, or `current` when none is active.
int lastActive(const std::vector<ObjectRef>& variants, int current) {
    // The scan does not stop at the first hit. With entries 0 and 2 active the answer is 2, and
    // empty references are passed over.
    for (size_t i = 0; i < variants.size(); ++i) {
        const GameObject* variant = variants[i].get();
        if (variant != nullptr && variant->activeSelf()) current = static_cast<int>(i);
    }
    return current;
}

// Shows only entry `index`. An index outside the array (-1 for "none found") changes nothing, so the
// character never ends up with no garment at all.
void showOnly(const std::vector<ObjectRef>& variants, int index, const Transform& owner, const char* what) {
    if (index < 0 || static_cast<size_t>(index) >= variants.size()) {
        log::warning("CharacterManager on " + owner.path() + ": no " + what + " at index " +
                     std::to_string(index) + " (it has " + std::to_string(variants.size()) +
                     "); nothing changed");
        return;
    }
    // Everything is hidden first, including the chosen entry, so garments that were active
    // together in the scene cannot stay on top of each other.
    for (const ObjectRef& variant : variants) {
        if (GameObject* object = variant.get()) object->setActive(false);
    }
    if (GameObject* chosen = variants[static_cast<size_t>(index)].get()) chosen->setActive(true);
}

}  // namespace

void CharacterManager::GetActiveDressNumber() {
    currentDressNumber = lastActive(arrayOfDress, currentDressNumber);
}

void CharacterManager::GetActiveShoesNumber() {
    currentShoesNumber = lastActive(arrayOfShoes, currentShoesNumber);
}

// Only the visible garment changes here. currentDressNumber keeps its value until
// GetActiveDressNumber reads it from the active entries again, and the shoes work the same way.
void CharacterManager::ChangeMyDressTo(int index) {
    showOnly(arrayOfDress, index, transform(), "dress");
}

void CharacterManager::ChangeMyShoesTo(int index) {
    showOnly(arrayOfShoes, index, transform(), "shoes");
}

// ---- Poses and animation events.

void CharacterManager::shakeHead() {
    GameObject* head = descendantNamed(transform(), "Head");
    GameObject& shaken = head != nullptr ? *head : gameObject();
    TweenRunner& tweens = tweensOf(world());
    // Starting again in the middle of a shake would record a tilted angle as upright and leave the
    // head crooked.
    if (tweens.isTweening(shaken)) return;  // already saying no
    const Vec3 upright = shaken.transform().localEulerAngles();
    const ObjectRef shakenRef(&shaken);
    // There and back twice to each side: a no a small child reads at once, over in half a second.
    tweens.rotateLocalTo(shaken, upright + Vec3{0.0F, 0.0F, kHeadShakeDegrees}, kHeadShakeSeconds / 4.0F)
        .setLoops(4, LoopType::Yoyo)
        .onComplete([shakenRef, upright] {
            if (GameObject* back = shakenRef.get()) back->transform().setLocalEulerAngles(upright);
        });
}

void CharacterManager::lifted() {
    // Once lifted, the character no longer holds the pose of its last place, so the animator's
    // first clip becomes the one that onEnable restores.
    if (const auto* animator = ownAnimator()) MyClipOnDisable = animator->firstClipName();
    if (auto* attacher = gameObject().getComponentInChildren<AttacherObjects>(false)) {
        attacher->ResetAttacherObject();
    }
    if (!gameObject().compareTag("Character") || CharacterVoices.empty() || SoundManager::instance == nullptr)
        return;
    // Voices hold at least three clips; the first three are the greetings.
    const int voices = std::min(3, static_cast<int>(CharacterVoices.size()));
    // The bound given to the random pick is 3 for a list of five clips and 2 for a list of two, so
    // it never exceeds the number of clips.
    SoundManager::instance->PlayEffect(
        CharacterVoices[static_cast<size_t>(world().random().range(0, voices))]);
}

// In the bar or on a place's point the order was set by ChangeMySortingOrderAccordingToPlace, and
// sorting by the world would overwrite it.
bool CharacterManager::takesPartInWorldSorting() const {
    return !isInCharacterBar && !ChildOfPAO;
}

// Nothing plays now; the name takes effect the next time onEnable runs outside the bar.
void CharacterManager::SetMyAnimationName(const std::string& anim) {
    MyClipOnDisable = anim;
}

void CharacterManager::ChangeLeftHandSorting(int /*orderNumber*/) {
    // Only latches: which order the hand should take is not settled, so no renderer changes yet.
    if (!stopAnimationEvent) stopAnimationEvent = true;
}

void CharacterManager::ChangeRightHandSorting(int /*orderNumber*/) {
    if (!stopAnimationEvent) stopAnimationEvent = true;
}

// Both hands share this one latch, so clearing it rearms them together.
void CharacterManager::ResetMyAnimatorEventValues() {
    stopAnimationEvent = false;
}

// ---- Hands.

GameObject* CharacterManager::handPoint(int handIndex) const {
    // A hand's first child is the point where things are held, and that point's first child is the
    // item. A bad index, an empty entry or a hand without children gives nullptr, which handItem
    // passes on.
    if (handIndex < 0 || static_cast<size_t>(handIndex) >= arrayOfHands.size()) return nullptr;
    const GameObject* hand = arrayOfHands[static_cast<size_t>(handIndex)].get();
    if (hand == nullptr || hand->transform().childCount() == 0) return nullptr;
    return &hand->transform().child(0)->gameObject();
}

GameObject* CharacterManager::handItem(int handIndex) const {
    const GameObject* point = handPoint(handIndex);
    if (point == nullptr || point->transform().childCount() == 0) return nullptr;
    return &point->transform().child(0)->gameObject();
}

// The colliders are switched, not the area components. Switching the components would not keep a
// character out, because settleOnListedArea goes by the collider and ignores whether the component
// is on.
void CharacterManager::setCarriedAreasEnabled(bool enabled) {
    for (PlacingObjectData* area : gameObject().getComponentsInChildren<PlacingObjectData>(false)) {
        if (auto* collider = area->gameObject().getComponent<Collider2D>()) collider->setEnabled(enabled);
    }
}

// Looks only on the character's own object and may return nullptr, so callers check before playing
// a clip.
Animator* CharacterManager::ownAnimator() const {
    return gameObject().getComponent<Animator>();
}

// ---- Scene data.

void CharacterManager::describe(TypeBuilder<CharacterManager>& type) {
    // The strings are the names under which scene data reaches these members, so renaming one
    // means changing the data too. Passing state such as stopRecursion and stopAnimationEvent is
    // not registered here.
    type.inherit("Interactable");
    type.field("CharacterVoices", &CharacterManager::CharacterVoices)
        .field("isInCharacterBar", &CharacterManager::isInCharacterBar)
        .field("willChangeDress", &CharacterManager::willChangeDress)
        .field("arrayOfDress", &CharacterManager::arrayOfDress)
        .field("arrayOfShoes", &CharacterManager::arrayOfShoes)
        .field("Smile", &CharacterManager::Smile)
        .field("Sad", &CharacterManager::Sad)
        .field("Surprize", &CharacterManager::Surprize)
        .field("Normal", &CharacterManager::Normal)
        .field("AutoGetParts", &CharacterManager::AutoGetParts)
        .field("arrayOfHands", &CharacterManager::arrayOfHands)
        .field("bodyShape", &CharacterManager::bodyShape)
        .field("currentDressNumber", &CharacterManager::currentDressNumber)
        .field("currentShoesNumber", &CharacterManager::currentShoesNumber);
    type.operation("GetActiveDressNumber", &CharacterManager::GetActiveDressNumber)
        .operation("GetActiveShoesNumber", &CharacterManager::GetActiveShoesNumber)
        .operation("ChangeMyDressTo", &CharacterManager::ChangeMyDressTo)
        .operation("ChangeMyShoesTo", &CharacterManager::ChangeMyShoesTo)
        .operation("ResetMyCharacter", &CharacterManager::ResetMyCharacter)
        .operation("SetMyAnimationName", &CharacterManager::SetMyAnimationName)
        .operation("ChangeLeftHandSorting", &CharacterManager::ChangeLeftHandSorting)
        .operation("ChangeRightHandSorting", &CharacterManager::ChangeRightHandSorting)
        .operation("ResetMyAnimatorEventValues", &CharacterManager::ResetMyAnimatorEventValues);
}

}  // namespace sprout::game
