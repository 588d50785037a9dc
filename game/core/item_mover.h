// The drag controller of a play scene: picks the draggable object under the finger, lifts it onto the
// drag layer, carries it with the finger (scaled by its height on the screen) and hands it to its
// release 0.05 s after the finger lifts. Its statics are the game-wide held object and hold flag.
#pragma once

#include <vector>

#include "engine/core/core.h"
#include "game/core/touch_events.h"

namespace sprout {
class Camera;
}

namespace sprout::game {

class ItemMover : public Component {
  public:
    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;

    // ---- Process-wide state.
    static ItemMover* instance;
    static ObjectRef selectedItem;  // the held object, or none
    static Vec3 previousPosition;   // world position of the held object when it was picked up
    static bool stop;  // the hold flag (written through Holds): while set, a touch begun picks nothing up

    // ---- Designer values.
    LayerMask interactableLayer;  // physics layers searched at pick-up
    bool isScalingEffectUse = true;
    float TopYLimit = 0.0F;
    float BottomYLimit = -2.0F;
    float minScaling = 0.4F;
    float maxScaling = 1.0F;
    // Controls drawn over the room (the character bar's button): nothing let go comes to rest under one.
    // Scene data may list them; the bar adds its own button.
    std::vector<ObjectRef> keptClear;

    // ---- Operations.
    void OnTouchBegin(Vec3 mosPos, FingerId finger = 0);
    void ChangeMyScaleAccordingToWorld(GameObject& objectToScale);

    static void describe(TypeBuilder<ItemMover>& type);

  private:
    void OnTouchMoved(FingerId finger);
    void OnTouchEnded(FingerId finger);
    // The wait after a touch ends, then the release of what that touch carried.
    Routine releaseRoutine(ObjectRef carried, uint64_t pickUp);
    // Moves the let-go object sideways, towards the middle of the view, until its picture is clear of
    // every control in keptClear, so that it is never let go (and left) where a control hides it.
    void keepClearOfControls(GameObject& object) const;

    // One thing is carried at a time (selectedItem): the finger that picked it up moves it and lets it
    // go; the others are not heard. Each pick-up has its own number, so that the release wait of an
    // earlier touch never lets go of a thing picked up after that touch ended.
    struct Carry {
        FingerId finger = -1;
        uint64_t pickUp = 0;
    };
    Carry carry_;
    uint64_t pickUps_ = 0;

    ComponentRef<Camera> myCamera;
    Vec3 location;
    Vec3 offset;
    Vec3 curScreenPoint;
    Vec3 curPosition;
    float screenMaxHeight = 0.0F;
    TouchSubscription touches_;
};

}  // namespace sprout::game
