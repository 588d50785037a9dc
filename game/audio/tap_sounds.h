// Small components that give a scene object a sound: on every tap, an ambient loop from the start,
// or a longer sound on a tap during which the object cannot be tapped again.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics/colliders.h"
#include "engine/physics/receivers.h"

namespace sprout::game {

class play_tap_sound : public Component, public PointerReceiver {
  public:
    void onPointerDown() override;

    AudioClipName playtap;

    // True when any UI element lies under the pointer's current screen position.
    bool IsPointerOverUIObject();

    static void describe(TypeBuilder<play_tap_sound>& type);
};

class playloopthis : public Component {
  public:
    void start() override;

    AudioClipName envirment;

    static void describe(TypeBuilder<playloopthis>& type);

  private:
    ComponentRef<AudioSource> myAudioSource;
};

// The family of timed tap sounds: the collider is off for exactly `duration` seconds of scaled time.
class TimedTapSound : public Component, public PointerReceiver {
  public:
    void start() override;
    void onPointerDown() override;

    AudioClipName tapsound_1se;
    ComponentRef<Collider2D> thiscol;

  protected:
    explicit TimedTapSound(float duration) : duration_(duration) {}
    template <typename T>
    static void describeTimed(TypeBuilder<T>& type) {
        type.field("tapsound_1se", &TimedTapSound::tapsound_1se)
            .field("thiscol", &TimedTapSound::thiscol)
            .operation("stopsound", &TimedTapSound::stopsound);
    }

  private:
    void stopsound();

    ComponentRef<AudioSource> myAudioSource;
    float duration_;
};

class sound_play_tap_1sec : public TimedTapSound {
  public:
    sound_play_tap_1sec() : TimedTapSound(1.0F) {}
    static void describe(TypeBuilder<sound_play_tap_1sec>& type) { describeTimed(type); }
};

class sound_play_tap_joker : public TimedTapSound {
  public:
    sound_play_tap_joker() : TimedTapSound(2.4F) {}
    static void describe(TypeBuilder<sound_play_tap_joker>& type) { describeTimed(type); }
};

class sound_play_tap_laugh : public TimedTapSound {
  public:
    sound_play_tap_laugh() : TimedTapSound(1.3F) {}
    static void describe(TypeBuilder<sound_play_tap_laugh>& type) { describeTimed(type); }
};

}  // namespace sprout::game
