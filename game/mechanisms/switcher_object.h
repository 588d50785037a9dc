// A switch that a tap turns on and off: it flips a set of objects (a lamp's light, a screen's picture)
// or starts and stops particle effects (a tap's water, a stove's flame), with its sound.
#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "game/core/touch_events.h"

namespace sprout {
class ParticleSystem;
}

namespace sprout::game {

class SwitcherObject : public Component {
  public:
    SwitcherObject();
    void onEnable() override;
    void start() override;
    void onDisable() override;

    // ---- Designer values and state, in the scene scripts' order.
    bool isParticleSystemBased = false;
    std::vector<ObjectRef> arrayOfToTurnOn;
    bool isAlreadyOn = false;
    std::vector<ComponentRef<ParticleSystem>> arrayOfParticleSystems;
    bool isParticleLoopBased = true;
    bool isWorkingIndependently = true;
    AudioClipName tappingSound;
    ComponentRef<AudioSource> audioSourceObject;
    // The switch state, inverted: true is off (the next tap turns it on).
    bool touchCount = true;

    // ---- Operations.
    // The same switch as a tap, for buttons and other components that drive it.
    void CustomCallFromOthers();
    bool isOn() const { return !touchCount; }

    static void describe(TypeBuilder<SwitcherObject>& type);

  private:
    void Tapped(Vec3 position, FingerId finger);
    void Up(FingerId finger);
    // The switch step; false when it was a one-off burst.
    bool switchStep();
    Routine TurnOffSoundAfterTime(float timer);

    bool isTapped = false;
    TouchSubscription touches_;
};

}  // namespace sprout::game
