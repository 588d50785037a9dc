// Opening and closing the settings panel, the volumes it applies and the way home.
#include "game/shell/setting_popup.h"

#include <charconv>

#include "engine/app/engine.h"
#include "engine/audio/audio_source.h"
#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"
#include "game/audio/sound_manager.h"
#include "game/core/game_manager.h"
#include "game/shell/scene_flow.h"

namespace sprout::game {

namespace {
// Connects three buttons to the popup's operations and moves shared state between play and pause.
// At start it hides the panel, adds the click handlers and sets the volumes from the settings
// store. Opening and closing then switch the panel, the time scale, the loop volume and the ForUI
// flag together, and a ForUI already raised keeps this panel from opening. Sound sources are
// looked up through SoundManager's static instance at each use, and a missing one is skipped. The
// handlers added at start come off again in onDestroy.
AudioSource* effectSource() {
    return SoundManager::instance != nullptr ? SoundManager::instance->effectSource.get() : nullptr;
}
AudioSource* loopSource() {
    return SoundManager::instance != nullptr ? SoundManager::instance->loopSource.get() : nullptr;
}
void setVolume(AudioSource* source, float volume) {
    if (source != nullptr) source->setVolume(volume);
}
void playClick() {
    // A non-null source already proves that SoundManager::instance is set, so the clip is read
    // without a second test.
    if (AudioSource* effects = effectSource()) effects->playOneShot(SoundManager::instance->buttonClick);
}
void setInteractable(const ComponentRef<Button>& button, bool interactable) {
    if (Button* found = button.get()) found->interactable = interactable;
}
}  // namespace

// std::to_chars writes no terminating zero, so the string is built from the range that ends at
// result.ptr: 0.5F fills three characters and gives "0.5".
std::string shortestText(float value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

void SettingPopup::start() {
    if (GameObject* panel = SettingPanelPopup.get()) panel->setActive(false);
    setInteractable(SettingCloseButton, false);
    listen(HomeButton, &SettingPopup::HomeBtn);
    listen(SettingOpenButton, &SettingPopup::settingPanelOpen);
    listen(SettingCloseButton, &SettingPopup::settingPanelClose);
    setInteractable(SettingOpenButton, true);

    SettingsStore* store = settingsOf(world());
    AudioSource* music = nullptr;
    if (GameObject* keeper = world().findObject("BgSound")) music = keeper->getComponent<AudioSource>();
    // Any value but 1 counts as the first run. The volumes are set but not stored here; later
    // starts still get full volume because storedVolume answers 1.0 for a missing key.
    if (store != nullptr && store->getInt("IsFirstTime") != 1) {
        store->setInt("IsFirstTime", 1);
        store->setInt("Vibration", 1);
        setVolume(effectSource(), 1.0F);
        setVolume(loopSource(), 1.0F);
        setVolume(music, 1.0F);
        return;
    }
    const float sound = storedVolume("sound_volume");
    setVolume(effectSource(), sound);
    setVolume(loopSource(), sound);
    log::info("Sound " + shortestText(sound));
    for (const ComponentRef<AudioSource>& extra : extraAudio) setVolume(extra.get(), 0.0F);
    // Music has its own key and its own source, the one on the BgSound object; without that object
    // nothing is set.
    setVolume(music, storedVolume("music_volume"));
}

// A button may be gone before the popup, so each reference is resolved again before its handler is
// removed.
void SettingPopup::onDestroy() {
    for (const Listener& listener : listeners_) {
        if (Button* button = listener.button.get()) button->onClick.remove(listener.id);
    }
    listeners_.clear();
}

void SettingPopup::listen(const ComponentRef<Button>& button, void (SettingPopup::*operation)()) {
    Button* found = button.get();
    if (found == nullptr) return;
    const ComponentRef<SettingPopup> self = this;
    // The handler holds a ComponentRef, not a bare this, so a click that comes after the popup has
    // gone resolves to null and does nothing.
    const EventHandlerId id = found->onClick.add([self, operation] {
        if (SettingPopup* popup = self.get()) (popup->*operation)();
    });
    listeners_.push_back({button, id});
}

float SettingPopup::storedVolume(const char* key) const {
    // A volume never stored is full volume: a fresh install or a cleared store must not play silent.
    const SettingsStore* store = settingsOf(world());
    if (store == nullptr || !store->hasKey(key)) return 1.0F;
    return store->getFloat(key);
}

void SettingPopup::settingPanelOpen() {
    GameManager& flags = GameManager::Instance();
    // ForUI is shared with the pause canvas: while either panel holds the scene, this one stays
    // shut.
    if (flags.ForUI) return;
    if (GameObject* panel = SettingPanelPopup.get()) panel->setActive(true);
    setInteractable(SettingCloseButton, true);
    playClick();
    setVolume(loopSource(), 0.0F);
    flags.ForUI = true;
    world().time().timeScale = 0.0F;
    for (const ComponentRef<AudioSource>& extra : extraAudio) setVolume(extra.get(), 0.0F);
}

void SettingPopup::settingPanelClose() {
    // Only the panel this popup opened may be closed by it: closing while another panel holds the
    // scene would restart time under that one.
    const GameObject* panel = SettingPanelPopup.get();
    if (panel != nullptr && !panel->activeSelf()) return;
    world().time().timeScale = 1.0F;
    playClick();
    // Read again on each close, so a volume stored while the panel was open takes effect now: a
    // stored 0.3 puts the loop and the extra sounds at 0.3.
    const float sound = storedVolume("sound_volume");
    setVolume(loopSource(), sound);
    for (const ComponentRef<AudioSource>& extra : extraAudio) setVolume(extra.get(), sound);
    GameManager::Instance().ForUI = false;
    setInteractable(SettingCloseButton, false);
    // The pointer tested above is const, so the panel is fetched again to be changed.
    if (GameObject* shown = SettingPanelPopup.get()) shown->setActive(false);
}

// Undoes the pause first, then leaves after a delay of 0.25 through waitingforSound, which gives
// the click time to be heard before the scene changes.
void SettingPopup::HomeBtn() {
    playClick();
    world().time().timeScale = 1.0F;
    GameManager::Instance().ForUI = false;
    invoke("waitingforSound", 0.25F);
}

void SettingPopup::waitingforSound() {
    GameManager::Instance().ForUI = false;
    // Straight to the first screen: the holds of the scene left behind are rested on the way.
    releaseInputHolds(world());
    if (SceneManager* scenes = sceneManagerOf(world())) scenes->loadScene(0);
}

void SettingPopup::describe(TypeBuilder<SettingPopup>& type) {
    type.field("SettingPanelPopup", &SettingPopup::SettingPanelPopup)
        .field("SettingOpenButton", &SettingPopup::SettingOpenButton)
        .field("SettingCloseButton", &SettingPopup::SettingCloseButton)
        .field("HomeButton", &SettingPopup::HomeButton)
        .field("extraAudio", &SettingPopup::extraAudio)
        .operation("settingPanelOpen", &SettingPopup::settingPanelOpen)
        .operation("settingPanelClose", &SettingPopup::settingPanelClose)
        .operation("HomeBtn", &SettingPopup::HomeBtn)
        .operation("waitingforSound", &SettingPopup::waitingforSound);
}

}  // namespace sprout::game
