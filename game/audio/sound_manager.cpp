// The scene's effect player: one-shots that overlap and one replaceable loop.
#include "game/audio/sound_manager.h"

namespace sprout::game {

// Plays a scene's effects through two audio sources that other components reach by the static
// instance. One-shots go to effectSource and may overlap, while loopSource holds one clip at a
// time. A source that is not set makes the call do nothing.
SoundManager* SoundManager::instance = nullptr;

void SoundManager::awake() {
    instance = this;
}

void SoundManager::onDestroy() {
    // A newer manager may have woken already; its pointer must survive the destruction of this
    // one.
    if (instance == this) instance = nullptr;
}

void SoundManager::PlayEffect(const AudioClipName& x) {
    if (AudioSource* source = effectSource.get()) source->playOneShot(x);
}

void SoundManager::PlayLoop(const AudioClipName& x) {
    AudioSource* source = loopSource.get();
    if (source == nullptr) return;
    source->setClip(x);
    source->play();
}

void SoundManager::StopLoop() {
    AudioSource* source = loopSource.get();
    if (source == nullptr) return;
    source->stop();
    source->setClip({});
}

void SoundManager::PlayCherUp() {
    AudioSource* source = effectSource.get();
    // An empty cheer list plays nothing rather than reaching past the end of it.
    if (source == nullptr || arrayOfCheerUps.empty()) return;
    // The upper bound has to be exclusive: three clips must give index 0, 1 or 2.
    const int index = world().random().range(0, static_cast<int>(arrayOfCheerUps.size()));
    source->playOneShot(arrayOfCheerUps[static_cast<size_t>(index)]);
    source->playOneShot(hitPSEffect);
}

void SoundManager::describe(TypeBuilder<SoundManager>& type) {
    type.field("effectSource", &SoundManager::effectSource)
        .field("loopSource", &SoundManager::loopSource)
        .field("buttonClick", &SoundManager::buttonClick)
        .field("hitPSEffect", &SoundManager::hitPSEffect)
        .field("arrayOfCheerUps", &SoundManager::arrayOfCheerUps)
        .operation("PlayCherUp", &SoundManager::PlayCherUp);
}

}  // namespace sprout::game
