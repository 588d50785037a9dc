// Logs a child drags into the fire: the log vanishes, the fire blazes for a second and the log is back
// on its pile. The three logs differ only in the order they rest at, so the pile draws the same way
// after each burn.
#pragma once

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/physics/receivers.h"
#include "engine/tween/tween.h"
#include "game/core/camera_controller.h"

namespace sprout::game {

class FireLog : public Component, public PointerReceiver, public TriggerReceiver {
  public:
    void start() override;
    void onPointerDown() override;
    void onPointerDrag() override;
    void onPointerUp() override;
    void onTriggerEnter2D(Collider2D& other) override;

    AudioClipName tapsound;
    ComponentRef<CameraController> cm;
    ObjectRef lookfor;
    ComponentRef<Animator> fire;
    ObjectRef animateroll;
    ComponentRef<SpriteRenderer> bolw;

    void invokesds();
    void nextstate();

  protected:
    explicit FireLog(int restingOrder) : resting_order_(restingOrder) {}
    template <typename T>
    static void describeLog(TypeBuilder<T>& type) {
        type.field("tapsound", &FireLog::tapsound)
            .field("cm", &FireLog::cm)
            .field("lookfor", &FireLog::lookfor)
            .field("fire", &FireLog::fire)
            .field("animateroll", &FireLog::animateroll)
            .field("bolw", &FireLog::bolw)
            .operation("invokesds", &FireLog::invokesds)
            .operation("nextstate", &FireLog::nextstate);
    }

  private:
    void setOrder(int order);

    int resting_order_;
    Vec3 screenPoint;
    Vec3 offset;
    Vec3 instial;
    bool targetlock = false;
    bool locks = false;  // never set: nothing locks the release yet
    bool pressTaken_ = false;
    TweenId goingBack_;
};

class wood_controller : public FireLog {
  public:
    wood_controller() : FireLog(1) {}
    static void describe(TypeBuilder<wood_controller>& type) { describeLog(type); }
};

class wood_controller2 : public FireLog {
  public:
    wood_controller2() : FireLog(2) {}
    static void describe(TypeBuilder<wood_controller2>& type) { describeLog(type); }
};

class wood_controller3 : public FireLog {
  public:
    wood_controller3() : FireLog(3) {}
    static void describe(TypeBuilder<wood_controller3>& type) { describeLog(type); }
};

}  // namespace sprout::game
