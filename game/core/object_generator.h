// A tappable dispenser: each tap hands out the next draggable object of a fixed set, at a generation
// point or straight into the finger; in finite mode, then the generator's own remaining children.
#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics/receivers.h"

namespace sprout::game {

class ObjectGenerator : public Component, public PointerReceiver {
  public:
    void start() override;

    // Presses on the generator's own collider.
    void onPointerDown() override;
    void onPointerUp() override;

    std::vector<ObjectRef> arrayOfObjectsHolding;
    bool isObjectToHideAutoAtStart = false;
    int currentIndexToActive = 0;
    ObjectRef instantiationPoint;
    bool isGenerateInfinite = true;
    bool isObjectPickWhenClick = false;
    AudioClipName tappingSound;

    static void describe(TypeBuilder<ObjectGenerator>& type);
};

}  // namespace sprout::game
