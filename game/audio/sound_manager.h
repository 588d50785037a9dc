// The sound-effect player of a scene: one source for effects played once (they overlap), one for a
// single looping sound, and clips many parts share (the UI click above all).
#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"

namespace sprout::game {

class SoundManager : public Component {
  public:
    void awake() override;
    void onDestroy() override;

    // The sound manager of the current scene: the latest one to wake.
    static SoundManager* instance;

    ComponentRef<AudioSource> effectSource;
    ComponentRef<AudioSource> loopSource;
    AudioClipName buttonClick;
    AudioClipName hitPSEffect;
    std::vector<AudioClipName> arrayOfCheerUps;

    void PlayEffect(const AudioClipName& x);
    void PlayLoop(const AudioClipName& x);
    void StopLoop();
    void PlayCherUp();

    static void describe(TypeBuilder<SoundManager>& type);
};

}  // namespace sprout::game
