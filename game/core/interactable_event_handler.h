// An object that tilts, pours grains and loops a sound while it is held (a jar of grains), and turns
// back when it is let go.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"

namespace sprout {
class ParticleSystem;
}

namespace sprout::game {

class Interactable;

class InteractableEventHandler : public Component {
  public:
    void onEnable() override;
    void start() override;
    void onDisable() override;

    // ---- Designer values (scene data).
    float rotationAngle = 0.0F;  // world z angle in degrees while held
    ComponentRef<ParticleSystem> grainPS;
    AudioClipName soundToPlay;

    // ---- Handlers of the draggable object's pick-up and release.
    void StartEffect();
    void EndEffect();

    static void describe(TypeBuilder<InteractableEventHandler>& type);

  private:
    float initialAngle = 0.0F;  // world z angle at start
    ComponentRef<Interactable> subscribedTo_;
    EventHandlerId touchDownHandler_ = 0;
    EventHandlerId touchEndedHandler_ = 0;
};

}  // namespace sprout::game
