// The draggable object: what it records when the scene starts, where it goes when it is let go (the
// nearest free point of an allowed placing area, an area without points, the ground, or back to its
// start), and the depth rules of the whole game (sorting orders, world sorting, fall and reset).
//
// Interactable is the draggable object the item mover picks up; the basketball's own draggable
// component shares these rules without being one, and differs only in its release rules.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/graphics/sprite.h"

namespace sprout {
class Collider2D;
class PhysicsWorld;
class SpriteRenderer;
struct RaycastHit2D;
}  // namespace sprout

namespace sprout::game {

class PlacingObjectData;

using OnTocuhStart = Event<>;
using OnTocuhEnded = Event<>;

// The sorting layers of the depth rules.
inline constexpr const char* kDefaultSortingLayer = "Default";
inline constexpr const char* kCharacterSortingLayer = "Character_Layer";
inline constexpr const char* kDragSortingLayer = "Drag_Layer";

class DraggableObject : public Component {
  public:
    void awake() override;
    // Public so that a subclass with a start step of its own runs this one first.
    void start() override;

    // ---- The release and the fall, which each kind of draggable object may replace.
    // The release: called by the item mover after the finger lifts, by the reset, the object generator
    // and the vending machine.
    virtual void InteractedWith();
    // The fall to the nearest ground below, or settling when already on it.
    virtual void DetectNearestGround(bool onGround);

    // ---- Designer values (scene data) and state.
    std::vector<ComponentRef<Collider2D>> arrayOfAreasToCollideWith;
    bool isAllowToDrag = true;
    bool isCheckDownwards = true;
    bool isAlreadyOnGround = false;
    bool isAllowToChangeAnimation = true;
    std::string animationToTrigger;  // an animator state name; empty means none
    bool isAllowToResetAnimationOnTouch = true;
    AudioClipName tappingSound;
    std::vector<AudioClipName> arrayOfObjectPlacedSounds;
    bool isLoopType = false;
    float ClipVolume = 0.5F;
    ComponentRef<AudioSource> myAudioSource;
    Vec3 originalScale{1, 1, 1};
    Vec3 originalPosition;
    Quat originalRotation;
    bool ChildOfPAO = false;
    bool HasTwoChilds = false;
    bool setMySpriteOnReset = false;
    ObjectRef lastInteractedWithObject;
    bool deleteOnReset = false;
    OnTocuhStart OnTouchDown;
    OnTocuhEnded OnTouchEnded;
    ObjectRef ObjectToTurnOnTap;
    // Played whenever the object comes down on a floor, let go right on it or after a fall: a soft
    // sound of its kind (a cup clinks, a dress rustles). Scene data may name another clip or none.
    AudioClipName landingSound{"placed_soft"};

    // ---- Sounds and events.
    void PlayLoopSound();
    void StopLoopSound();
    void StartAction();
    void EndAction();

    // ---- Depth.
    int GetLowesetSortingOrder() const;
    int GetHighestSortingOrder() const;
    int GetHighestSortingOrderTapping() const;
    int returnSortingLayer() const;
    void ChangeMySortingOrderAccordingToGround(int l, const std::string& sortingOrderLayer);
    void ChangeMySortingOrderAccordingToPlace(int l, const std::string& sortingOrderLayer);
    void ChangeMySortingOrderAccordingToWorld();
    // Every sprite renderer of the object and its descendants, inactive ones included: the object's own
    // first, then its children depth-first (the pick-up priority takes the first as the object's own).
    std::vector<SpriteRenderer*> sortingRenderers() const;

    // ---- Reset.
    void ResetMe();
    // Takes where the object is now (its parent, place, turn, size and depth) as the start a reset brings
    // it back to: a lift passenger arriving on a new floor, whose start on the old floor is gone.
    void startFromHere();

    // The fields and operations scene data reaches, for each kind of draggable object's own type.
    template <typename T>
    static void describeDraggable(TypeBuilder<T>& type);

  protected:
    // How one kind of draggable object lets go onto a point of an area found right under it.
    struct ReleaseRules {
        // An area that sends what it takes back to its start does so before it plays its clip, and
        // then plays none.
        bool sendBackBeforeAreaClip = false;
        // The clip played on the area's parent animator is written to the log.
        bool logParentAnimatorClip = true;
    };

    DraggableObject() = default;
    explicit DraggableObject(ReleaseRules rules) : releaseRules_(rules) {}

    // ---- What each kind of draggable object answers for itself. The item mover and the placing areas
    // call these; characters, clothes and tied objects override them, so the core never asks an
    // object what kind it is.
    friend class ItemMover;
    friend class PlacingObjectData;
    // The finger has just picked the object up (detached, on the drag layer, its own moves stopped):
    // the pick-up sound, the object's tap sound by default.
    virtual void lifted();
    // Whether the world sorting orders this object among the free objects it touches; a placed object
    // keeps the order of its place.
    virtual bool takesPartInWorldSorting() const;
    // Fits the object's collider to the picture it shows now, after a reset may have changed it.
    virtual void refitShape() {}
    // The animator of an area holding the object went back to `pose`; an object with poses of its own
    // remembers it.
    virtual void poseSetByArea(const std::string& pose) { static_cast<void>(pose); }

    // Moves the object, as it is let go, so that all of its picture lies within the room's background
    // sideways and above its bottom edge: nothing a child carries may come to rest where it cannot be
    // seen or touched again. An object wider than the room is left as it is.
    void keepWithinReach();

    // The floor (tag "Ground") straight below `position` whose own position is nearest to it, nearer
    // than kFarthestGround; on equal distance the one the ray met first. nullptr when there is none.
    GameObject* nearestGroundBelow(PhysicsWorld& physics, Vec3 position) const;
    int FindNearestAvailableChildPointInArea(int Index) const;
    void PlayARandomPlaceOrItemSound(const std::vector<AudioClipName>& PODSounds, bool isLoop,
                                     AudioSource* mySource);
    // Enables the collider of every placing area on the object and its active descendants.
    void EnableCarriedAreaColliders();
    // The landingSound, on the scene's sound manager.
    void playLandingSound() const;
    // The area's clipToPlay, on the animator it drives or on the object's own; false when it has none.
    bool playClipOfArea(PlacingObjectData& area, bool logParentClip = true);

    ObjectRef initParent;
    int initSortingOrder = 0;
    bool initAllowToDrag = true;
    bool initChildOfPAO = false;
    SpriteName initSprite;

  private:
    // The release's steps: onto an allowed area under the object, onto one found straight below it.
    bool releaseOntoAreaUnder(Collider2D& collider, PlacingObjectData& area);
    // How far the free place this object would take in the area is; infinite when it takes none there.
    float nearestFreePlaceDistance(const Collider2D& collider, const PlacingObjectData& area) const;
    bool releaseOntoAreaBelow(const RaycastHit2D& hit, PlacingObjectData& area);
    // Holds the item mover, then puts the object on the area's nearest free point with its sound, its
    // depth (unless the area sorts after the move) and its carried areas on; nullptr when all are taken.
    GameObject* claimNearestFreePoint(int areaIndex, PlacingObjectData& area);
    void attachToPoint(GameObject& point);
    void sortByPlace(PlacingObjectData& area);
    void playOwnAnimation(const std::string& state);
    void shrinkAndReset();
    // What a reset does when its object's starting point is taken and nothing else takes it either.
    void settleAtStart();
    void resetNestedInteractables();
    // Shifts every sprite's order so the lowest becomes `l`, on that layer; the highest order afterwards.
    int shiftSortingOrders(int l, const std::string& sortingOrderLayer);
    void clearHoldFlag() const;
    bool isHeld() const;

    ReleaseRules releaseRules_;
    float screenHeightFromCenter = 0.0F;
    float boundsArea = 0.25F;
    // Set while the reset of an object whose starting point was taken looks for another place, so that
    // finding none leaves it at its start instead of resetting (and looking) again without end.
    bool releasingAfterTakenReset_ = false;
    // Set once the start has been taken down. A thing switched on and let go in the same frame (a
    // generator handing out one of its hidden children) can be reset before its start has run: it
    // takes down where it is then as its start, so that it never goes back to where nothing was noted.
    bool startRecorded_ = false;
};

template <typename T>
void DraggableObject::describeDraggable(TypeBuilder<T>& type) {
    type.field("arrayOfAreasToCollideWith", &DraggableObject::arrayOfAreasToCollideWith)
        .field("isAllowToDrag", &DraggableObject::isAllowToDrag)
        .field("isCheckDownwards", &DraggableObject::isCheckDownwards)
        .field("isAlreadyOnGround", &DraggableObject::isAlreadyOnGround)
        .field("screenHeightFromCenter", &DraggableObject::screenHeightFromCenter)
        .field("isAllowToChangeAnimation", &DraggableObject::isAllowToChangeAnimation)
        .field("animationToTrigger", &DraggableObject::animationToTrigger)
        .field("isAllowToResetAnimationOnTouch", &DraggableObject::isAllowToResetAnimationOnTouch)
        .field("tappingSound", &DraggableObject::tappingSound)
        .field("arrayOfObjectPlacedSounds", &DraggableObject::arrayOfObjectPlacedSounds)
        .field("isLoopType", &DraggableObject::isLoopType)
        .field("ClipVolume", &DraggableObject::ClipVolume)
        .field("ChildOfPAO", &DraggableObject::ChildOfPAO)
        .field("HasTwoChilds", &DraggableObject::HasTwoChilds)
        .field("setMySpriteOnReset", &DraggableObject::setMySpriteOnReset)
        .field("deleteOnReset", &DraggableObject::deleteOnReset)
        .field("boundsArea", &DraggableObject::boundsArea)
        .field("ObjectToTurnOnTap", &DraggableObject::ObjectToTurnOnTap)
        .field("landingSound", &DraggableObject::landingSound);
    type.operation("InteractedWith", &DraggableObject::InteractedWith)
        .operation("DetectNearestGround", &DraggableObject::DetectNearestGround)
        .operation("ResetMe", &DraggableObject::ResetMe)
        .operation("PlayLoopSound", &DraggableObject::PlayLoopSound)
        .operation("StopLoopSound", &DraggableObject::StopLoopSound)
        .operation("StartAction", &DraggableObject::StartAction)
        .operation("EndAction", &DraggableObject::EndAction)
        .operation("ChangeMySortingOrderAccordingToWorld",
                   &DraggableObject::ChangeMySortingOrderAccordingToWorld);
}

}  // namespace sprout::game
