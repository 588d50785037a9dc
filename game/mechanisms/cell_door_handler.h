// A sliding barred gate (a jail cell) with a red and a green lamp: a tap slides it shut or open, and
// while it is shut the placing areas behind it are locked.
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

class CellDoorHandler : public Component {
  public:
    void onEnable() override;
    void start() override;
    void onDisable() override;

    // ---- Designer values and state, in the scene scripts' order.
    ComponentRef<Collider2D> OpenState;
    ComponentRef<Collider2D> CloseState;
    std::vector<ComponentRef<Collider2D>> AreaToEffect;
    ObjectRef Gate;
    ObjectRef GreenLight;
    ObjectRef Redight;
    bool isOpen = false;
    AudioClipName OpenSound;
    AudioClipName CloseSound;

    bool isWorking() const { return working; }

    static void describe(TypeBuilder<CellDoorHandler>& type);

  private:
    void LockCell();
    void UnlockCell();
    void setContents(bool allowed);
    void OnTouchBegin(Vec3 position, FingerId finger);
    void OnTouchEnded(FingerId finger);

    bool working = false;
    bool isFirst = false;
    NestedAreaLock nested_areas_;
    TweenId slide_;
    TouchSubscription touches_;
};

}  // namespace sprout::game
