// The main menu: Play, settings, privacy and rating buttons, the exit confirmation on the back key,
// the privacy notices and the menu music.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"

namespace sprout {
class Button;
}

namespace sprout::game {

class main_menu_canvas_controller : public Component {
  public:
    void start() override;
    void update() override;

    ObjectRef exitpopup;
    ObjectRef prviacycanvas;
    ObjectRef firsttimeprivacy;
    ObjectRef blackfade;
    ObjectRef btnsetting;
    ObjectRef btnprivacy;
    ObjectRef btnrateus;
    ObjectRef playbtn;
    bool checksettingopenornot = false;
    bool checkrateusopenornot = false;
    ComponentRef<Button> privacy;
    ComponentRef<Button> rate;
    ComponentRef<Button> setting;
    AudioClipName playsbtn;
    AudioClipName clickbtn;
    AudioClipName ghots;

    void settingfun();
    void exitfun();
    void privacyfun();
    void rateusfun();
    void Exitfun();
    // The rate popup's confirm button.
    void rateconfirm();
    void quit();
    void Playfun();
    void okayprivacyclick();

    static void describe(TypeBuilder<main_menu_canvas_controller>& type);

  private:
    void playdely();
    void delay();
    void showButtons(bool shown);
    void setButtonsInteractable(bool interactable);
};

}  // namespace sprout::game
