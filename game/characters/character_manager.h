// The draggable character: where it may sit or stand when let go, which pose it takes, what happens
// to the things in its hands, how it goes back to the bar or to its pick-up place, its wardrobe of
// dresses and shoes, and the pose it resumes whenever it is switched on again.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "game/core/interactable.h"

namespace sprout {
class Animator;
}

namespace sprout::game {

// Names of the two hand objects, each a placing area whose first child is its one point.
inline constexpr const char* kLeftHandName = "PlacingObjectForLeftHand";
inline constexpr const char* kRightHandName = "PlacingObjectForRightHand";
// A pick-up at or below this world y came out of the character bar: every standing point of the bar
// lies at or below it and every place in the rooms above it.
inline constexpr float kCharacterBarTopY = -5.14F;

class CharacterManager : public Interactable {
  public:
    // Records only the scale (not the position) and the physics layer.
    void awake() override;
    // Resumes the recorded pose when switched on again outside the bar.
    void onEnable() override;
    void start() override;

    // ---- The release: settles the character where it was let go.
    void InteractedWith() override;

    // ---- Designer values (scene data) and state.
    std::vector<AudioClipName>
        CharacterVoices;  // at least three; the item mover plays one of the first three
    bool isInCharacterBar = true;
    bool willChangeDress = true;          // false refuses clothes
    std::vector<ObjectRef> arrayOfDress;  // exactly one active at a time
    std::vector<ObjectRef> arrayOfShoes;  // exactly one active at a time
    // Expression objects, switched only by the character's animation clips.
    ObjectRef Smile;
    ObjectRef Sad;
    ObjectRef Surprize;
    ObjectRef Normal;
    bool AutoGetParts = false;                                        // find the hands by name at start
    std::vector<ObjectRef> arrayOfHands = std::vector<ObjectRef>(2);  // 0 left, 1 right: the hands' areas
    // Which clothes fit: garment indices count within one body shape, so only clothes made for this
    // shape swap with it. Empty wears anything.
    std::string bodyShape;
    int currentDressNumber = -1;  // -1: no active dress was found
    int currentShoesNumber = -1;
    // The pose (animator state) resumed whenever the object is enabled again outside the bar. The item
    // mover writes it at pick-up.
    std::string MyClipOnDisable;

    // ---- Wardrobe.
    void GetActiveDressNumber();
    void GetActiveShoesNumber();
    // Shows only entry `index`; the caller keeps the current number.
    void ChangeMyDressTo(int index);
    void ChangeMyShoesTo(int index);
    // A short no: the head (the child named "Head", else the whole character) turns side to side.
    void shakeHead();

    // ---- Reset, back into the bar or to the pick-up place.
    void ResetMyCharacter();

    // ---- Poses and animation events.
    void SetMyAnimationName(const std::string& anim);
    void ChangeLeftHandSorting(int orderNumber);
    void ChangeRightHandSorting(int orderNumber);
    void ResetMyAnimatorEventValues();

    // ---- Hands.
    // The point (first child) of hand `handIndex`, or nullptr when the hand or its point is missing.
    GameObject* handPoint(int handIndex) const;
    // The item the hand holds (the point's first child), or nullptr.
    GameObject* handItem(int handIndex) const;

    static void describe(TypeBuilder<CharacterManager>& type);

  protected:
    // A character greets the finger with one of its first three voices, remembers its first pose and
    // unties what it held on a thread.
    void lifted() override;
    // Sorted among the free objects only while it stands free, out of the character bar.
    bool takesPartInWorldSorting() const override;
    void poseSetByArea(const std::string& pose) override { SetMyAnimationName(pose); }

  private:
    // The character's own fall: settles on a ground under it, glides to the nearest ground below, or
    // resets. Not the base's virtual fall, which other objects use.
    void DetectNearestGroundOfCharacter(bool onGround);
    void findHandsByName();

    // Release steps.
    // Tries the areas listed for `collider`; true when the release is done.
    bool settleOnListedArea(const Collider2D& collider, bool glideToArea, float areaY);
    void placeOnPoint(PlacingObjectData& area, GameObject& point);
    void settleOnPointlessArea(PlacingObjectData& area, bool glideToArea, float areaY);
    void dropHandItems();
    // Switches the first 2D collider of every placing area on the object and its active descendants.
    void setCarriedAreasEnabled(bool enabled);
    Animator* ownAnimator() const;

    bool stopRecursion = false;       // lets the reset retry the release only once
    bool stopAnimationEvent = false;  // latch of the hand-sorting animation events
};

}  // namespace sprout::game
