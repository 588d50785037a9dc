// The clothing item's release, its folded and unfolded looks, and its fall to the ground.
#include "game/characters/cloth_attacher_objects.h"

#include <algorithm>
#include "game/core/placing_rules.h"

#include <utility>

#include "engine/animation/animator.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/log/log.h"
#include "engine/physics/physics.h"
#include "engine/tween/tween.h"
#include "game/characters/character_manager.h"
#include "game/core/holds.h"
#include "game/core/item_mover.h"
#include "game/core/placing_object_data.h"

namespace sprout::game {

namespace {

// Length of the second half of the send-back in placeOnPoint, the growth from nothing once the
// item is home again; the shrink before it lasts kPlacingMoveSeconds.
constexpr float kRegrowSeconds = 1.0F;

// The sign is tested before the cast because -1, the number of a character wearing none of its
// variants, would turn into a huge size_t. With a count of 3, indices 0 to 2 pass, while 3 and -1
// fail.
bool isValidIndex(int index, size_t count) {
    return index >= 0 && static_cast<size_t>(index) < count;
}

}  // namespace

// ---- Lifecycle.

void ClothAttacherObjects::start() {
    Interactable::start();
    // Cached for the release and the looks. When it is missing the item still works: showLook
    // changes nothing and the release tests a single point instead of a circle.
    mySpriteRenderer = gameObject().getComponent<SpriteRenderer>();
    if (!mySpriteRenderer) {
        log::error("ClothAttacherObjects on " + transform().path() +
                   ": expected a sprite renderer on the item itself to show the garment, found none");
    }
}

// ---- Looks.

bool ClothAttacherObjects::showLook(const std::vector<SpriteName>& looks, const char* lookName) {
    SpriteRenderer* own = mySpriteRenderer.get();
    // Looks the renderer up afresh when the cached one is empty, so a look can also be asked for
    // before start() has run.
    if (own == nullptr) own = gameObject().getComponent<SpriteRenderer>();
    if (own == nullptr) return false;
    if (!isValidIndex(currentIndexHolding, looks.size())) {
        // Only a garment index shared with the characters may reach the sprite arrays.
        log::warning("ClothAttacherObjects on " + transform().path() + ": no " + lookName +
                     " sprite for garment " + std::to_string(currentIndexHolding) + " (it has " +
                     std::to_string(looks.size()) + "); the item keeps its picture");
        return false;
    }
    own->sprite = looks[static_cast<size_t>(currentIndexHolding)];
    return true;
}

// The box is refitted only after the picture really changed; with a bad index or no renderer both
// the old picture and the old box stay, so they keep matching each other.
void ClothAttacherObjects::showFoldedLook() {
    if (showLook(arrayOfFoldedTextures, "folded")) refitBoxCollider();
}

void ClothAttacherObjects::showUnfoldedLook() {
    if (showLook(arrayofUnFoldedTexture, "unfolded")) refitBoxCollider();
}

void ClothAttacherObjects::lifted() {
    Interactable::lifted();
    showUnfoldedLook();
}

// An item without a box collider is left without one. Nothing is copied from the old box to the
// new one, so settings made on the old box do not outlast a change of look.
void ClothAttacherObjects::refitBoxCollider() {
    auto* box = gameObject().getComponent<BoxCollider2D>();
    if (box == nullptr) return;
    // A fresh box fits the picture shown now; the old one fitted the garment's other look.
    world().destroy(*box);
    gameObject().addComponent<BoxCollider2D>();
}

void ClothAttacherObjects::deactivateFirstChild() {
    if (Transform* first = transform().child(0)) first->gameObject().setActive(false);
}

// ---- The release.

void ClothAttacherObjects::InteractedWith() {
    PhysicsWorld* physics = physicsOf(world());
    if (physics == nullptr) {
        SPROUT_ASSERT(false, "the clothing item's release needs the world's physics");
        return;
    }
    const Vec3 position = transform().worldPosition();
    const SpriteRenderer* own = mySpriteRenderer.get();
    // A quarter of the picture's width as radius makes the tested circle half as wide as the
    // picture: an item 2 units wide tests a radius of 0.5. Garments that merely brush something
    // with their edge therefore do not count as dropped on it.
    const float radius = own != nullptr ? own->bounds().size.x / 4.0F : 0.0F;

    // A character under the item is asked first: a garment let go on a body is offered to it, even
    // where the body stands in front of the floor or a shelf that the query happens to list earlier.
    const std::vector<Collider2D*> under = physics->overlapCircleAll(position.xy(), radius);
    for (Collider2D* collider : under) {
        GameObject& object = collider->gameObject();
        // With no target tag set, this pass skips everything and the item can only land in areas
        // or on the ground.
        if (targetObjectTag.empty() || !object.compareTag(targetObjectTag)) continue;
        auto* wearer = object.getComponent<CharacterManager>();
        if (wearer == nullptr) {
            log::error("ClothAttacherObjects on " + transform().path() + ": " + object.transform().path() +
                       " is tagged \"" + targetObjectTag + "\" but has no CharacterManager; passed over");
            continue;
        }
        // False means the character did not decide the item's fate, so the next collider is asked
        // and after that the areas and the floor.
        if (dressWearer(*wearer)) return;
    }
    // Then an allowed area or the floor under it, in query order.
    for (Collider2D* collider : under) {
        GameObject& object = collider->gameObject();
        // Characters had their turn above; an object with their tag is not used as a resting place
        // here, even if it has placing data of its own.
        if (!targetObjectTag.empty() && object.compareTag(targetObjectTag)) continue;
        if (object.getComponent<PlacingObjectData>() != nullptr) {
            // An area that is not listed for this item, or has no free point, does not end the
            // search: the floor or another area under the item may still take it.
            if (settleOnAreaUnder(*collider)) return;
            continue;
        }
        if (object.compareTag("Ground")) {
            log::info("Ground Detected");
            // The item is already on the ground, so it stays where it was let go and the hold ends
            // at once, with no glide to wait for.
            showFoldedLook();
            deactivateFirstChild();
            ChangeMySortingOrderAccordingToWorld();
            playLandingSound();
            Holds::letGo(Hold::PickUp);
            return;
        }
    }

    // Nothing right under it: the nearest hit straight below that decides.
    const std::vector<RaycastHit2D> hits = physics->raycastAll(position.xy(), kDown);
    log::info("Raycast " + std::to_string(hits.size()));
    // Walks down the hits until one takes the item. Areas that refuse it are passed through, and
    // so is anything that is neither an area nor ground, so a shelf with no free point lets the
    // garment drop to what is below.
    for (const RaycastHit2D& hit : hits) {
        GameObject& hitObject = hit.collider->gameObject();
        log::info("Overlap " + hitObject.transform().path());
        if (hitObject.getComponent<PlacingObjectData>() != nullptr) {
            if (settleOnAreaBelow(hit)) return;
            continue;
        }
        if (hitObject.compareTag("Ground")) {
            // Passes false because the circle test above has already looked for ground under the
            // item; what remains is the fall.
            DetectNearestGround(false);
            return;
        }
    }
    goHome();
}

// True means the item's way is settled, not that the character changed: a garment of the wrong
// shape also returns true, after sending the item home.
bool ClothAttacherObjects::dressWearer(CharacterManager& wearer) {
    if (!wearer.willChangeDress || wearer.isInCharacterBar) return false;
    const bool dress = gameObject().compareTag(kDressTag);
    const bool shoes = gameObject().compareTag(kShoesTag);
    if ((dress || shoes) && !fits(wearer)) {
        // Made for another body: garment indices of two bodies name different clothes, so a swap
        // would dress the character in something else. It says no, and the garment goes home.
        log::info("ClothAttacherObjects on " + transform().path() + ": made for another body than " +
                  wearer.transform().path() + "'s");
        wearer.shakeHead();
        goHome();
        return true;
    }
    // Asked only for the two known tags, since canSwapWith treats whatever is not a dress as
    // shoes. An item with neither tag skips both checks, changes nothing on the character and just
    // folds and falls.
    if ((dress || shoes) && !canSwapWith(wearer)) return false;

    log::info("Changing Clothes");
    if (dress) {
        // The two numbers trade places before any picture is drawn. A character wearing dress 2
        // that is given an item holding 5 ends up in 5, and the item, now 2, shows folded picture
        // 2 below. Drawing first would show the old garments.
        std::swap(wearer.currentDressNumber, currentIndexHolding);
        wearer.ChangeMyDressTo(wearer.currentDressNumber);
    } else if (shoes) {
        std::swap(wearer.currentShoesNumber, currentIndexHolding);
        wearer.ChangeMyShoesTo(wearer.currentShoesNumber);
    }
    showFoldedLook();
    deactivateFirstChild();
    // The garment taken off drops to the floor from where the item was let go; the hold ends when
    // that glide lands, not here.
    DetectNearestGround(false);
    return true;
}

bool ClothAttacherObjects::fits(const CharacterManager& wearer) const {
    // Either side without a shape key takes every body: scenes made before the keys keep working.
    if (bodyShapes.empty() || wearer.bodyShape.empty()) return true;
    // Shape keys must match exactly: an item made for "a" and "b" does not fit a character whose
    // shape is "c".
    return std::find(bodyShapes.begin(), bodyShapes.end(), wearer.bodyShape) != bodyShapes.end();
}

bool ClothAttacherObjects::canSwapWith(const CharacterManager& wearer) const {
    // Both garments must exist on both sides: the character must have the item's garment, and the
    // item must have pictures of the garment the character takes off. A character wearing none of
    // its variants (-1) has nothing to give.
    const bool dress = gameObject().compareTag(kDressTag);
    const int worn = dress ? wearer.currentDressNumber : wearer.currentShoesNumber;
    const size_t variants = dress ? wearer.arrayOfDress.size() : wearer.arrayOfShoes.size();
    // Both sprite arrays are checked because the item needs both pictures of the garment it
    // receives: the folded one right after the swap and the unfolded one when it is next lifted.
    const bool wornIsKnown =
        isValidIndex(worn, arrayOfFoldedTextures.size()) && isValidIndex(worn, arrayofUnFoldedTexture.size());
    // The item's garment is checked against the character's array. With five pictures in each
    // sprite array, a character with four dresses wearing 1 refuses an item holding 4, as its last
    // index is 3.
    if (wornIsKnown && isValidIndex(currentIndexHolding, variants)) return true;
    log::warning("ClothAttacherObjects on " + transform().path() + ": cannot swap garment " +
                 std::to_string(currentIndexHolding) + " with " + wearer.transform().path() + " wearing " +
                 std::to_string(worn) + "; the character is passed over");
    return false;
}

bool ClothAttacherObjects::settleOnAreaUnder(const Collider2D& collider) {
    // Used below without a null check: the caller must pass a collider whose object has
    // PlacingObjectData.
    auto* area = collider.gameObject().getComponent<PlacingObjectData>();
    for (size_t k = 0; k < arrayOfAreasToCollideWith.size(); ++k) {
        // Areas are recognised by the collider itself, not by name or tag, so an area this item
        // does not list refuses it. The position in the list is kept because the point search and
        // settleInArea take that index.
        if (arrayOfAreasToCollideWith[k].get() != &collider) continue;
        log::info("Object is dragged inside an area");
        const int areaIndex = static_cast<int>(k);
        if (area->arrayOfPoints.empty()) {
            transform().setParent(&area->transform());
            settleInArea(areaIndex, *area);
            ChildOfPAO = true;
            Holds::letGo(Hold::PickUp);
            return true;
        }
        const int point = FindNearestAvailableChildPointInArea(areaIndex);
        // A negative result means no point is available in this area.
        if (point < 0) continue;
        placeOnPoint(areaIndex, *area, *area->arrayOfPoints[static_cast<size_t>(point)]);
        return true;
    }
    return false;
}

bool ClothAttacherObjects::settleOnAreaBelow(const RaycastHit2D& hit) {
    auto* area = hit.collider->gameObject().getComponent<PlacingObjectData>();
    TweenRunner& tweens = tweensOf(world());
    // The glides end later, when the item may have been destroyed; the callbacks go through this
    // reference, which is then empty, instead of a raw this.
    const ComponentRef<ClothAttacherObjects> self(this);
    for (size_t k = 0; k < arrayOfAreasToCollideWith.size(); ++k) {
        if (arrayOfAreasToCollideWith[k].get() != hit.collider) continue;
        log::info("We raycasted and get an area with points or nor..");
        const int areaIndex = static_cast<int>(k);
        if (area->arrayOfPoints.empty()) {
            // The item keeps its x and goes down to the height of the area object itself, not to
            // the point where the ray hit. Let go at (2, 3) above an area at y -1, it glides to
            // (2, -1). Its x is read before the change of parent.
            const float x = transform().worldPosition().x;
            const float surface = hit.collider->transform().worldPosition().y;
            transform().setParent(&area->transform());
            settleInArea(areaIndex, *area);
            ChildOfPAO = true;
            tweens.moveTo(gameObject(), {x, surface, 0.0F}, kGlideSeconds).onComplete([] {
                // The pick-up hold lasts until the glide has finished.
                Holds::letGo(Hold::PickUp);
            });
            return true;
        }
        const int index = FindNearestAvailableChildPointInArea(areaIndex);
        if (index < 0) continue;
        GameObject& point = *area->arrayOfPoints[static_cast<size_t>(index)];
        transform().setParent(&point.transform());
        settleInArea(areaIndex, *area);
        // Local zero is the point itself, which holds only because the item was parented to the
        // point first.
        tweens.moveLocalTo(gameObject(), {0, 0, 0}, kPlacingMoveSeconds).onComplete([self] {
            if (ClothAttacherObjects* placed = self.get()) placed->ChildOfPAO = true;
            Holds::letGo(Hold::PickUp);
        });
        playClipOfArea(*area);
        return true;
    }
    return false;
}

void ClothAttacherObjects::settleInArea(int areaIndex, PlacingObjectData& area) {
    // The scale is relative to the parent, so callers set the new parent before calling this.
    transform().setLocalScale(originalScale);
    const Collider2D* areaCollider = arrayOfAreasToCollideWith[static_cast<size_t>(areaIndex)].get();
    for (const ComponentRef<Collider2D>& folded : myFoldedArea) {
        // In an area not listed as a folded place the look is left alone, so a garment that was
        // just carried stays unfolded there.
        if (folded.get() == areaCollider) showFoldedLook();
    }
    // Placed clothes always lie on the default layer, whatever the area's own timing of sorting.
    ChangeMySortingOrderAccordingToPlace(area.getSortingOrderToPlace(), kDefaultSortingLayer);
}

void ClothAttacherObjects::placeOnPoint(int areaIndex, PlacingObjectData& area, GameObject& point) {
    PlayARandomPlaceOrItemSound(area.arrayOfObjectPlacedSounds, area.isLoopType, area.myAudioSource.get());
    transform().setParent(&point.transform());
    settleInArea(areaIndex, area);

    TweenRunner& tweens = tweensOf(world());
    const ComponentRef<ClothAttacherObjects> self(this);
    if (area.isTouchedObjectReset) {
        // Taken in and sent straight back: it shrinks away on the point and grows again where it
        // started, under the parent it started under.
        tweens.moveLocalTo(gameObject(), {0, 0, 0}, kPlacingMoveSeconds);
        tweens.scaleTo(gameObject(), 0.0F, kPlacingMoveSeconds).onComplete([self] {
            ClothAttacherObjects* shrunk = self.get();
            if (shrunk == nullptr) return;
            shrunk->goHome();
            ClothAttacherObjects* back = self.get();  // a reset may delete it
            if (back == nullptr) return;
            // Read after the return home; before it, this would be the 0 that the shrink ended on,
            // and the item would never grow back.
            const Vec3 fullSize = back->transform().localScale();
            back->transform().setLocalScale({0.0F, 0.0F, 0.0F});
            tweensOf(back->world()).scaleTo(back->gameObject(), fullSize, kRegrowSeconds);
        });
    } else {
        tweens.moveLocalTo(gameObject(), {0, 0, 0}, kPlacingMoveSeconds).onComplete([self] {
            // Marked as placed on arrival, not at the start of the move.
            if (ClothAttacherObjects* placed = self.get()) placed->ChildOfPAO = true;
            Holds::letGo(Hold::PickUp);
        });
    }
    playClipOfArea(area);
}

void ClothAttacherObjects::playClipOfArea(PlacingObjectData& area) {
    if (area.clipToPlay.empty()) return;
    // The area chooses who moves: its parent's animator or the item's own. In the first case the
    // area's flag is cleared even when no parent animator is set.
    if (area.UseAnimattorOfParent) {
        if (Animator* parentAnimator = area.MyParent.get()) parentAnimator->play(area.clipToPlay);
        area.ForOnceTimeCalling = false;
        return;
    }
    if (auto* animator = gameObject().getComponent<Animator>()) animator->play(area.clipToPlay);
}

// ---- The ground.

void ClothAttacherObjects::DetectNearestGround(bool onGround) {
    PhysicsWorld* physics = physicsOf(world());
    if (physics == nullptr) {
        SPROUT_ASSERT(false, "the clothing item's fall needs the world's physics");
        return;
    }
    const Vec3 position = transform().worldPosition();
    // Ground within kGroundRadius ends the fall before it starts: the item folds and lands on the
    // spot. Without it, the search below runs just as if onGround were false.
    if (onGround) {
        for (const Collider2D* collider : physics->overlapCircleAll(position.xy(), kGroundRadius)) {
            if (!collider->gameObject().compareTag("Ground")) continue;
            showFoldedLook();
            ChangeMySortingOrderAccordingToWorld();
            playLandingSound();
            Holds::letGo(Hold::PickUp);
            return;
        }
    }

    const GameObject* nearest = nearestGroundBelow(*physics, position);
    // Folded before it is known whether there is a floor. If there is none, goHome picks the look
    // again to suit the place it returns to, provided folded places are listed.
    showFoldedLook();
    if (nearest == nullptr) {
        // No floor below to lie on: like anything that finds no place, it goes back to its start.
        goHome();
        return;
    }
    glideToGround(nearest->transform().worldPosition().y, true);
}

void ClothAttacherObjects::GoToGround() {
    log::info("ground");
    const Vec3 position = transform().worldPosition();
    const GameObject* nearest = nullptr;
    float best = 0.0F;
    for (const GameObject* ground : world().findObjectsWithTag("Ground")) {
        // The distance is measured in every direction, so the chosen ground may lie to the side or
        // above. From (4, 2), ground at (5, 1) wins over ground at (0, -3), and the item then
        // moves to y 1 with its x still 4.
        const float d = distance(ground->transform().worldPosition(), position);
        if (nearest == nullptr || d < best) {
            best = d;
            nearest = ground;
        }
    }
    if (nearest == nullptr) {
        log::warning(
            "ClothAttacherObjects on " + transform().path() +
            ": GoToGround found no object tagged \"Ground\" in the scene; the item stays where it is");
        return;
    }
    showFoldedLook();
    deactivateFirstChild();
    // Scene events call this outside a release, so the pick-up hold is left as it is.
    glideToGround(nearest->transform().worldPosition().y, false);
}

void ClothAttacherObjects::goHome() {
    // The reset comes first because the walk up the parents below must start from the place the
    // item went back to, not from where it was let go.
    ResetMe();
    if (myFoldedArea.empty()) return;  // no folded places named: the look stays as it was
    // Folded on the floor and in the areas listed as folded places; hanging in any other area (a rail).
    for (const Transform* above = transform().parent(); above != nullptr; above = above->parent()) {
        // The nearest parent with placing data decides. An item on a point has the point as its
        // parent, so the walk passes that before it reaches the area.
        const auto* area = above->gameObject().getComponent<PlacingObjectData>();
        if (area == nullptr) continue;
        const Collider2D* collider = area->myCollider2D.get();
        const bool folded = std::any_of(
            myFoldedArea.begin(), myFoldedArea.end(),
            [collider](const ComponentRef<Collider2D>& place) { return place.get() == collider; });
        if (folded) {
            showFoldedLook();
        } else {
            showUnfoldedLook();
        }
        return;
    }
    // No area above means the item started free in the room, where clothes lie folded.
    showFoldedLook();
}

void ClothAttacherObjects::glideToGround(float y, bool clearHoldFlag) {
    const ComponentRef<ClothAttacherObjects> self(this);
    // Only y is animated, so the item falls straight down. It is sorted on landing, because an
    // order taken from its place in the world would be out of date if set before the fall.
    tweensOf(world()).moveYTo(gameObject(), y, kGlideSeconds).onComplete([self, clearHoldFlag] {
        if (ClothAttacherObjects* landed = self.get()) {
            landed->ChangeMySortingOrderAccordingToWorld();
            landed->playLandingSound();
        }
        // Outside the check on the item, so the hold is let go even when the garment was destroyed
        // during the glide.
        if (clearHoldFlag) Holds::letGo(Hold::PickUp);
    });
}

// ---- Scene data.

void ClothAttacherObjects::describe(TypeBuilder<ClothAttacherObjects>& type) {
    // The strings are the names scene data uses, so they must keep their exact spelling, odd
    // capitals included; renaming one cuts existing scenes off from the field.
    type.inherit("Interactable");
    type.field("myFoldedArea", &ClothAttacherObjects::myFoldedArea)
        .field("arrayOfFoldedTextures", &ClothAttacherObjects::arrayOfFoldedTextures)
        .field("arrayofUnFoldedTexture", &ClothAttacherObjects::arrayofUnFoldedTexture)
        .field("currentIndexHolding", &ClothAttacherObjects::currentIndexHolding)
        .field("targetObjectTag", &ClothAttacherObjects::targetObjectTag)
        .field("bodyShapes", &ClothAttacherObjects::bodyShapes);
    // Registered by name so that scene events can call it.
    type.operation("GoToGround", &ClothAttacherObjects::GoToGround);
}

}  // namespace sprout::game
