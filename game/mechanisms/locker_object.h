// A piece of furniture with a door that a tap opens and closes (a wardrobe, a fridge, a drawer): the
// door swings about Y, or open and closed pictures swap; while it is closed its contents are locked.
#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/tween/tween.h"
#include "game/core/touch_events.h"
#include "game/mechanisms/contents_lock.h"

namespace sprout {
class Collider2D;
}

namespace sprout::game {

enum class lockerState { open = 0, close = 1 };

class LockerObject : public Component {
  public:
    LockerObject();
    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;

    // ---- Designer values and state, in the scene scripts' order.
    std::vector<ComponentRef<Collider2D>> arrayOfAreaUnderConsidration;
    bool isToHideAlsoWhenClosed = false;
    bool isWorkingIndependently = true;
    bool isAngleBased = true;
    float rotationAngleY = 0.0F;
    std::vector<ObjectRef> OpenStateImage;
    ObjectRef CloseStateImage;
    bool isColliderBased = false;
    AudioClipName openingSound;
    AudioClipName closingSound;

    // ---- Operations.
    lockerState CurrentState() const { return currentState; }
    void setCurrentState(lockerState state);
    // Takes up the side kept from an earlier visit, silently: the door already stands as it was left.
    void restoreState(lockerState state);
    void OpenTheLocker();
    void CloseTheLocker();
    void LockObjects();
    // For an object that arrives inside the locker while it is closed: its own areas take no drops.
    void closeAreasOfArrival(const GameObject& arrival);

    static void describe(TypeBuilder<LockerObject>& type);

  private:
    void UnlockObjects();
    void setContents(bool allowed);
    void OnTouchBegin(Vec3 position, FingerId finger);
    void OnTouchEnded(FingerId finger);
    void touchImageBased(Vec2 point);
    bool imageColliderLive(const GameObject* image) const;
    void swingTo(float angleY, bool unlockWhenDone);

    lockerState currentState = lockerState::close;
    float defaultRotationY = 0.0F;
    bool stop = false;
    std::vector<Rect> openStateBound;
    Rect closeStateBound;
    bool isfirst = false;

    NestedAreaLock nested_areas_;
    TweenId swing_;
    TouchSubscription touches_;
};

}  // namespace sprout::game

namespace sprout {
template <>
struct EnumNames<game::lockerState> {
    static constexpr const char* names[] = {"open", "close"};
};
}  // namespace sprout
