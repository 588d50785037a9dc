// The settings panel of a play scene: open stops time and silences the loop and the scene's extra
// sounds, close brings them back at the stored sound volume, home leaves for the first screen. At start
// it applies the stored volumes (on the installation's very first run, full volume).
#pragma once

#include <vector>

#include "engine/core/core.h"

namespace sprout {
class AudioSource;
class Button;
}  // namespace sprout

namespace sprout::game {

class SettingPopup : public Component {
  public:
    void start() override;
    void onDestroy() override;

    ObjectRef SettingPanelPopup;
    ComponentRef<Button> SettingOpenButton;
    ComponentRef<Button> SettingCloseButton;
    ComponentRef<Button> HomeButton;
    std::vector<ComponentRef<AudioSource>> extraAudio;

    void settingPanelOpen();
    void settingPanelClose();
    void HomeBtn();

    static void describe(TypeBuilder<SettingPopup>& type);

  private:
    void waitingforSound();
    float storedVolume(const char* key) const;
    void listen(const ComponentRef<Button>& button, void (SettingPopup::*operation)());

    struct Listener {
        ComponentRef<Button> button;
        EventHandlerId id = 0;
    };
    std::vector<Listener> listeners_;
};

// The shortest decimal text that reads back as the same float: 0.3F is "0.3", not "0.30000001192".
std::string shortestText(float value);

}  // namespace sprout::game
