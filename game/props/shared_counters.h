// The counters that unlock a further tap target once enough props have been opened, the kitchen
// recipe's step, and the outdoor background sound. The counts are process-wide, one per state kind,
// and start again when their state component starts with its scene.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics/colliders.h"
#include "engine/physics/receivers.h"

namespace sprout::game {

// One counter kind: its own count `i` and raise flag `chk`. `offjoker` becomes tappable at the first
// frame after a raising press has brought the count to the threshold, and stops being tappable at the
// first frame at which the count is elsewhere. The count is not bounded either way.
template <typename Kind, int Threshold>
class CounterStage : public Component {
  public:
    void start() override {
        chk = false;
        i = 0;
        if (Collider2D* target = offjoker.get()) target->setEnabled(false);
    }
    void update() override {
        show = i;
        Collider2D* target = offjoker.get();
        if (i == Threshold) {
            if (chk) {
                if (target != nullptr) target->setEnabled(true);
                chk = false;
            }
            return;
        }
        if (target != nullptr) target->setEnabled(false);
        chk = false;
    }

    static constexpr int threshold = Threshold;
    static inline int i = 0;
    static inline bool chk = false;
    ComponentRef<Collider2D> offjoker;
    int show = 0;

    static void describe(TypeBuilder<Kind>& type) {
        type.field("offjoker", &CounterStage::offjoker).field("show", &CounterStage::show);
    }
};

class jokercolider_state : public CounterStage<jokercolider_state, 2> {};
class colider_state2 : public CounterStage<colider_state2, 2> {};
class c1_stage : public CounterStage<c1_stage, 1> {};
class c2_stage : public CounterStage<c2_stage, 1> {};

// A prop whose tap raises (+1, flag set) or lowers (-1, flag cleared) the count of its state kind.
template <typename Stage, int Step>
class CounterPress : public Component, public PointerReceiver {
  public:
    void onPointerDown() override {
        if (pausedForCounters()) return;
        Stage::chk = Step > 0;
        Stage::i += Step;
    }

  private:
    static bool pausedForCounters();
};

class jokercolider_on : public CounterPress<jokercolider_state, 1> {};
class jokercolider_off : public CounterPress<jokercolider_state, -1> {};
class jokercolider_on2 : public CounterPress<colider_state2, 1> {};
class jokercolider_off2 : public CounterPress<colider_state2, -1> {};
class c1_open : public CounterPress<c1_stage, 1> {};
class c1_close : public CounterPress<c1_stage, -1> {};
class c2_on : public CounterPress<c2_stage, 1> {};
class c2_off : public CounterPress<c2_stage, -1> {};

// The kitchen recipe's current step: 1 cut the apple, 2 apple into the juicer, 3 milk in, 4 blend,
// 5 done. Each step's prop acts only at its step and moves the count on when its step is done.
class state : public Component {
  public:
    void start() override { update = 1; }

    static inline int update = 0;
};

// Replaces the scene's background music with the sound from outside as soon as the scene starts.
class change_bg : public Component {
  public:
    void start() override;

    AudioClipName bgoutside;

    static void describe(TypeBuilder<change_bg>& type);
};

}  // namespace sprout::game
