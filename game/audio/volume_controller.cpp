// Storing and applying the two volumes.
#include "game/audio/volume_controller.h"

#include "engine/app/engine.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/ui.h"
#include "game/audio/sound_manager.h"

namespace sprout::game {

// Links two sliders to the stored music and sound volumes. start fills the sliders from the store,
// and each change handler writes its slider's value back and passes it to the audio source
// concerned. Without a settings store nothing happens, and either slider may be absent without
// affecting the other.
void volume_controller::start() {
    SettingsStore* store = settingsOf(world());
    if (store == nullptr) return;
    Slider* music = musics.get();
    Slider* sound = sounds.get();
    if (store->hasKey("music_volume") && music != nullptr) music->setValue(store->getFloat("music_volume"));
    if (store->hasKey("sound_volume") && sound != nullptr) sound->setValue(store->getFloat("sound_volume"));
    // A first run has no stored volume: full volume is written even when the slider is missing, so
    // later readers find the key.
    if (!store->hasKey("music_volume")) {
        store->setFloat("music_volume", 1.0F);
        if (music != nullptr) music->setValue(1.0F);
    }
    if (!store->hasKey("sound_volume")) {
        store->setFloat("sound_volume", 1.0F);
        if (sound != nullptr) sound->setValue(1.0F);
    }
}

void volume_controller::musicchange() {
    SettingsStore* store = settingsOf(world());
    const Slider* music = musics.get();
    if (store == nullptr || music == nullptr) return;
    store->setFloat("music_volume", music->value());
    music_vl = store->getFloat("music_volume");
    // The music object is looked up by name at each change; if it is not there, the volume is
    // still stored.
    if (GameObject* keeper = world().findObject("BgSound")) {
        if (auto* source = keeper->getComponent<AudioSource>())
            source->setVolume(store->getFloat("music_volume"));
    }
    showmusicvl = music_vl;
}

void volume_controller::spundchange() {
    SettingsStore* store = settingsOf(world());
    const Slider* sound = sounds.get();
    if (store == nullptr || sound == nullptr) return;
    store->setFloat("sound_volume", sound->value());
    sound_vl = store->getFloat("sound_volume");
    showsoundvl = sound_vl;
    // Only the effect source follows this slider; the manager's loopSource keeps its own volume.
    if (SoundManager::instance != nullptr) {
        if (AudioSource* effects = SoundManager::instance->effectSource.get()) {
            effects->setVolume(store->getFloat("sound_volume"));
        }
    }
}

void volume_controller::describe(TypeBuilder<volume_controller>& type) {
    type.field("musics", &volume_controller::musics)
        .field("sounds", &volume_controller::sounds)
        .field("showsoundvl", &volume_controller::showsoundvl)
        .field("showmusicvl", &volume_controller::showmusicvl)
        .operation("musicchange", &volume_controller::musicchange)
        .operation("spundchange", &volume_controller::spundchange);
}

}  // namespace sprout::game
