// The app shell's component types.
#include "game/shell/register_shell.h"

#include "game/shell/back_button_script.h"
#include "game/shell/first_screen_controller.h"
#include "game/shell/level_selection_canvas.h"
#include "game/shell/loading_controller.h"
#include "game/shell/main_menu_canvas_controller.h"
#include "game/shell/main_menu_intro.h"
#include "game/shell/navigation_triggers.h"
#include "game/shell/popup_panel.h"
#include "game/shell/setting_popup.h"
#include "game/shell/splash_controller.h"
#include "game/shell/super_market_canvas_controller.h"
#include "game/shell/swip_controller.h"

namespace sprout::game {

// Registers the shell's component types, each under a string equal to its class name.
void registerShellComponents(TypeRegistry& types) {
    types.add<first_screen_controller>("first_screen_controller");
    types.add<loading_controller>("loading_controller");
    types.add<SplashController>("SplashController");
    types.add<main_menu_canvas_controller>("main_menu_canvas_controller");
    // Despite the similar names, this and the next type are separate components with their own
    // fields and motions.
    types.add<Animation_controller_mm>("Animation_controller_mm");
    types.add<animation_controller_mainmenu>("animation_controller_mainmenu");
    types.add<level_selection_canvas>("level_selection_canvas");
    types.add<swip_controller>("swip_controller");
    types.add<SettingPopup>("SettingPopup");
    types.add<super_market_canvas_controller>("super_market_canvas_controller");
    types.add<BackButtonScript>("BackButtonScript");
    types.add<PopupPanel>("PopupPanel");
    // The trigger types from here on are mostly generated by macros in navigation_triggers.h, and
    // a new one there needs its own line here. Their base classes NavigationTrigger and
    // NavigationTriggerWithSound are not registered, as they only carry shared behaviour.
    types.add<click_home>("click_home");
    types.add<click_market>("click_market");
    types.add<click_resturent>("click_resturent");
    types.add<click_school>("click_school");
    types.add<click_back>("click_back");
    types.add<click_badroom>("click_badroom");
    types.add<click_bithday>("click_bithday");
    types.add<click_bedrrooms>("click_bedrrooms");
    types.add<click_kitchen>("click_kitchen");
    types.add<click_lounage>("click_lounage");
    // Written out by hand rather than by macro, like click_back, because it has its own fields and
    // its own delayed operation.
    types.add<click_lounage_outside>("click_lounage_outside");
    types.add<click_outside>("click_outside");
    types.add<click_studyroomn>("click_studyroomn");
    types.add<click_washroom>("click_washroom");
    types.add<goto_home>("goto_home");
    types.add<goto_level>("goto_level");
    // Leads to build index 5 just as goto_home does, but is refused while the play scene is
    // paused.
    types.add<goto_livingroom>("goto_livingroom");
    types.add<goto_lounge>("goto_lounge");
}

}  // namespace sprout::game
