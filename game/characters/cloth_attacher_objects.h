// A dress or a pair of shoes lying in a room: dropped on a character it swaps garments with it, and
// otherwise settles in an area, on a shelf or on the floor, folded or unfolded by where it lies.
//
// Garment index i names the same garment in a character's dress (or shoe) array and in both sprite
// arrays of every clothing item of that kind. The object's tag, "Dress" or "Shoes", says which kind.
#pragma once

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/graphics/sprite.h"
#include "game/core/interactable.h"

namespace sprout {
class Collider2D;
class SpriteRenderer;
struct RaycastHit2D;
}  // namespace sprout

namespace sprout::game {

class CharacterManager;

// The tags that say which kind of garment an item is.
inline constexpr const char* kDressTag = "Dress";
inline constexpr const char* kShoesTag = "Shoes";

class ClothAttacherObjects : public Interactable {
  public:
    // Clothes land with a rustle unless the scene names another sound.
    ClothAttacherObjects() { landingSound = AudioClipName{"placed_cloth"}; }
    // The base's start, then the item's own sprite.
    void start() override;

    // ---- The base's release and fall, replaced for this kind.
    // The release: dress a character under the item, or settle in an area or on the ground.
    void InteractedWith() override;
    // Fold and fall to the nearest ground below (or settle on the one under the item).
    void DetectNearestGround(bool onGround) override;

    // Fold and move to the nearest "Ground" object anywhere in the scene (called by scene events).
    void GoToGround();

    // ---- Designer values (scene data) and state.
    std::vector<ComponentRef<Collider2D>> myFoldedArea;  // areas (by collider) where the item lies folded
    std::vector<SpriteName> arrayOfFoldedTextures;       // folded look of garment i at index i
    std::vector<SpriteName> arrayofUnFoldedTexture;      // unfolded look of garment i at index i
    int currentIndexHolding = 0;                         // the garment this item currently is
    std::string targetObjectTag;                         // tag of the characters that can wear it
    // The body shapes (a character's bodyShape) this item's garments are made for; empty fits all.
    std::vector<std::string> bodyShapes;

    // ---- Looks. Each shows the garment `currentIndexHolding` on the item's own sprite and refits its
    // box collider to it. An index outside the sprite array shows nothing new: the item keeps its
    // picture and a warning names the item and the index.
    void showFoldedLook();
    void showUnfoldedLook();

    static void describe(TypeBuilder<ClothAttacherObjects>& type);

  protected:
    // Carried unfolded, its box refitted to that picture.
    void lifted() override;
    void refitShape() override { refitBoxCollider(); }

  private:
    // Release steps; each returns true when it decided where the item goes.
    bool dressWearer(CharacterManager& wearer);
    // Whether the item is made for the wearer's body.
    bool fits(const CharacterManager& wearer) const;
    // Whether both garments of a swap exist on both sides (see the .cpp); warns when not.
    bool canSwapWith(const CharacterManager& wearer) const;
    bool settleOnAreaUnder(const Collider2D& collider);
    bool settleOnAreaBelow(const RaycastHit2D& hit);

    // Shared steps of the release.
    void settleInArea(int areaIndex, PlacingObjectData& area);
    void placeOnPoint(int areaIndex, PlacingObjectData& area, GameObject& point);
    void playClipOfArea(PlacingObjectData& area);
    void deactivateFirstChild();
    void refitBoxCollider();
    bool showLook(const std::vector<SpriteName>& looks, const char* lookName);
    // Back to its start (ResetMe), in the look of the place it went back to: carried unfolded, it would
    // otherwise lie on a shelf in its hanging look.
    void goHome();
    // Moves the item's world y to `y` in 0.5 s, then sorts by world and, when asked, clears the hold flag.
    void glideToGround(float y, bool clearHoldFlag);

    ComponentRef<SpriteRenderer> mySpriteRenderer;
};

}  // namespace sprout::game
