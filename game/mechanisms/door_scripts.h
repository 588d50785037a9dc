// A room door that a tap opens and closes by swapping its pictures; while it is open a button offers
// the way through it into the scene it names, behind the closing curtain.
#pragma once

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "game/core/touch_events.h"

namespace sprout {
class Button;
}

namespace sprout::game {

class DoorScripts : public Component {
  public:
    void onEnable() override;
    void start() override;
    void onDisable() override;

    // ---- Designer values.
    ObjectRef openDoor;
    ObjectRef closeDoor;
    ComponentRef<Button> nextButton;
    std::string nextSceneName;
    AudioClipName openingSound;
    AudioClipName closingSound;

    bool isOpen() const;

    static void describe(TypeBuilder<DoorScripts>& type);

  private:
    void openTheDoor();
    void lockTheDoor();
    void GoToNextScene();
    Routine goToNext();
    void OnTouchBegin(Vec3 position, FingerId finger);

    bool stop = false;
    TouchSubscription touches_;
    Subscription<> click_;
};

}  // namespace sprout::game
