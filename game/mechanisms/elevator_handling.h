// A lift cabin standing in a floor scene: a tap opens or closes its animated door, passengers on its
// placing areas are locked while it is closed, and the floor buttons close it and ride to the floor
// above or below behind the curtain. The passengers ride along to the same places of the next cabin.
#pragma once

#include <string>
#include <vector>

#include "engine/animation/animation_data.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "game/core/touch_events.h"
#include "game/mechanisms/contents_lock.h"

namespace sprout {
class Collider2D;
}

namespace sprout::game {

enum class LiftStatus { open = 0, close = 1 };

class ElevatorHandling : public Component {
  public:
    ElevatorHandling();
    void onEnable() override;
    void start() override;
    void onDisable() override;

    // ---- Designer values, in the scene scripts' order.
    std::vector<ComponentRef<Collider2D>> arrayOfAreaUnderConsidration;
    bool isWorkingIndependently = true;
    ComponentRef<Collider2D> UpButton;
    ComponentRef<Collider2D> DownButton;
    int SceneToLoadUp = 0;
    int SceneToLoadDown = 0;
    // The floor scenes by name; a name, when given, is loaded in place of the build index.
    std::string SceneNameToLoadUp;
    std::string SceneNameToLoadDown;
    AnimationClipName clipsOnOpen;
    AnimationClipName clipsOnClose;
    AudioClipName openingSound;
    AudioClipName closingSound;
    AudioClipName ElevatorDoor;

    // ---- Operations.
    LiftStatus CurrentState() const { return currentState; }
    void setCurrentState(LiftStatus state);
    void OpenTheLocker();
    void CloseTheLocker();
    void LockObjects();
    // The ride left this scene in no way at all (its floor scene would not load): the lift opens again.
    void rideFailed();

    static void describe(TypeBuilder<ElevatorHandling>& type);

  private:
    void UnlockObjects();
    void setContents(bool allowed);
    void OnTouchBegin(Vec3 position, FingerId finger);
    void OnTouchEnded(FingerId finger);
    void WaitForAnimation();
    void pressFloorButton();
    void GoingUp();
    void GoingDown();
    void ride(int step, int buildIndex, const std::string& sceneName);
    Routine DelayToOn();
    Routine CallSplash(int step, int buildIndex, std::string sceneName);
    void playDoor(const AnimationClipName& clip);

    LiftStatus currentState = LiftStatus::close;
    Rect LiftBounds;
    bool isLiftTapped = false;
    Rect UpButtonBounds;
    Rect DownButtonBounds;

    NestedAreaLock nested_areas_;
    TouchSubscription touches_;
};

}  // namespace sprout::game

namespace sprout {
template <>
struct EnumNames<game::LiftStatus> {
    static constexpr const char* names[] = {"open", "close"};
};
}  // namespace sprout
