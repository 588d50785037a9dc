// A till printer: each tap prints a new bill at its slot, at most three in a scene.
#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics/receivers.h"
#include "game/mechanisms/object_template.h"

namespace sprout::game {

class bill_generator_printer : public Component, public PointerReceiver {
  public:
    void start() override;

    // Presses on the printer's own collider.
    void onPointerDown() override;

    // ---- Designer values, in the scene scripts' order.
    std::vector<ObjectTemplate> ObjectsToGenerate;
    int i = 0;
    ObjectRef instantiationPosition;
    ComponentRef<AudioSource> stop;

    static void describe(TypeBuilder<bill_generator_printer>& type);

  private:
    Routine GenerateMe();
    void fg();
};

}  // namespace sprout::game
