// The rate prompt of the play scenes.
#include "game/ads/show_privacy_popup.h"

#include "game/ads/mob_ads_network.h"
#include "game/audio/sound_manager.h"
#include "game/core/camera_controller.h"
#include "game/core/game_manager.h"
#include "game/core/item_mover.h"
#include "game/shell/super_market_canvas_controller.h"

namespace sprout::game {

// Counts the starts of its scenes in a static counter and, on every third, schedules a prompt that
// freezes the scene. The freeze is made of process-wide flags plus the world's time scale, and
// prompt_up_ records that this component set them. Either button undoes the freeze; if the scene
// ends first, onDestroy does it through releaseScene.
int show_privacy_popup::show = 0;

namespace {

void showPromptPart(const ObjectRef& object, bool shown) {
    // A reference that is unset or whose object is gone is skipped, so a scene may leave out parts
    // of the prompt.
    if (GameObject* target = object.get()) target->setActive(shown);
}

void playTap(const AudioClipName& clip) {
    if (SoundManager::instance != nullptr) SoundManager::instance->PlayEffect(clip);
}

}  // namespace

void show_privacy_popup::describe(TypeBuilder<show_privacy_popup>& type) {
    type.field("tapsound", &show_privacy_popup::tapsound);
    type.field("btnsetting", &show_privacy_popup::btnsetting);
    type.field("fadeeffct", &show_privacy_popup::fadeeffct);
    type.field("charaterbtn", &show_privacy_popup::charaterbtn);
    type.field("rateuspopup", &show_privacy_popup::rateuspopup);
    type.operation("showrate", &show_privacy_popup::showrate);
    type.operation("onclickexitrate", &show_privacy_popup::onclickexitrate);
    type.operation("rateusfun", &show_privacy_popup::rateusfun);
    type.operation("showrateus", &show_privacy_popup::showrateus);
}

void show_privacy_popup::start() {
    ++show;
    // Starts one and two only count. The third schedules the prompt and sets the counter back to
    // 0, so the sixth start is the next to prompt.
    if (show == 3) {
        rateusfun();
        show = 0;
    }
}

void show_privacy_popup::onDestroy() {
    // Left while the prompt was up (the back key, the home button): the hold flags and the time scale
    // are process-wide, so they are given back here rather than held in the next scene.
    if (prompt_up_) releaseScene();
}

void show_privacy_popup::rateusfun() {
    // If the component is destroyed before the delay ends, prompt_up_ is still false and onDestroy
    // leaves the flags alone.
    invoke("showrateus", 2.0F);
}

void show_privacy_popup::showrateus() {
    showPromptPart(charaterbtn, false);
    CameraController::stop = true;
    ItemMover::stop = true;
    GameManager::Instance().ForUI = true;
    // This flag also silences the tap sounds of the scene, whose handlers return early while it is
    // set.
    super_market_canvas_controller::check_pause_is_true = true;
    showPromptPart(fadeeffct, true);
    world().time().timeScale = 0.0F;
    showPromptPart(rateuspopup, true);
    showPromptPart(btnsetting, false);
    prompt_up_ = true;
}

void show_privacy_popup::showrate() {
    playTap(tapsound);
    showPromptPart(charaterbtn, true);
    CameraController::stop = false;
    ItemMover::stop = false;
    GameManager::Instance().ForUI = false;
    // Without an ads component in the scene the button merely closes the prompt.
    if (MobAdsNetwork::instance != nullptr) MobAdsNetwork::instance->RateUs();
    super_market_canvas_controller::check_pause_is_true = false;
    world().time().timeScale = 1.0F;
    showPromptPart(fadeeffct, false);
    showPromptPart(rateuspopup, false);
    showPromptPart(btnsetting, true);
    prompt_up_ = false;
}

// Undoes the same steps as showrate but leaves out the call to RateUs. A step added to showrateus
// has to be undone in both methods, and in releaseScene too if it reaches beyond the scene.
void show_privacy_popup::onclickexitrate() {
    playTap(tapsound);
    showPromptPart(charaterbtn, true);
    CameraController::stop = false;
    ItemMover::stop = false;
    GameManager::Instance().ForUI = false;
    super_market_canvas_controller::check_pause_is_true = false;
    showPromptPart(rateuspopup, false);
    world().time().timeScale = 1.0F;
    showPromptPart(fadeeffct, false);
    showPromptPart(btnsetting, true);
    prompt_up_ = false;
}

// Gives back only what outlasts the scene. The prompt's own objects are not touched, and the time
// scale goes to 1 rather than to a remembered earlier value.
void show_privacy_popup::releaseScene() {
    CameraController::stop = false;
    ItemMover::stop = false;
    GameManager::Instance().ForUI = false;
    super_market_canvas_controller::check_pause_is_true = false;
    world().time().timeScale = 1.0F;
    prompt_up_ = false;
}

}  // namespace sprout::game
