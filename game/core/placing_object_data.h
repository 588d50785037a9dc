// A placing area: a surface or a character's hand where dropped objects snap onto the nearest free
// placing point (a child object holding at most one placed object), at the area's sorting order, with
// its sound and animation.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"

namespace sprout {
class Animator;
class Collider2D;
class SpriteRenderer;
}  // namespace sprout

namespace sprout::game {

// Raised with the point once a placing move onto it has completed.
using ObjectPlacedTo = Event<ObjectRef>;

class PlacingObjectData : public Component {
  public:
    void onEnable() override;
    void start() override;
    void update() override;

    // ---- Designer values (scene data) and state.
    bool isTouchedObjectReset = false;
    bool isManualMode = false;
    ComponentRef<SpriteRenderer> objectForReference_SP;
    int sortingOrderOfPlacingObject = 0;
    std::string sortingLayerNameOfPlacingObject;
    bool isAutoGet = false;
    std::vector<ObjectRef> arrayOfPoints;
    bool ResetHandItemsOnPlace = false;
    bool SetMeAfterPlacing = false;
    bool UseAnimattorOfParent = false;
    ComponentRef<Animator> MyParent;
    std::string clipToPlay;  // an animator state name; empty means none
    std::vector<AudioClipName> arrayOfObjectPlacedSounds;
    bool isLoopType = false;
    float ClipVolume = 0.5F;
    ComponentRef<AudioSource> myAudioSource;
    ComponentRef<Collider2D> myCollider2D;
    bool ForOnceTimeCalling = true;

    // ---- Operations.
    int getSortingOrderToPlace();
    std::string getSortingLayerNameToPlace();
    void PlayObjectPlacedEvent(ObjectRef pointObject);
    void StopLoopSound();
    EventHandlerId addObjectPlacedHandler(ObjectPlacedTo::Handler handler) {
        return OnObjectPlaced.add(std::move(handler));
    }
    void removeObjectPlacedHandler(EventHandlerId id) { OnObjectPlaced.remove(id); }

    static void describe(TypeBuilder<PlacingObjectData>& type);

  private:
    // Point 0 holds something / is there and holds nothing.
    bool firstPointTaken() const;
    bool firstPointFree() const;
    // isAllowToChangeAnimation of the draggable object whose animator this area drives.
    void setAnimationChangeOfParent(bool allowed) const;

    ObjectPlacedTo OnObjectPlaced;
};

}  // namespace sprout::game
