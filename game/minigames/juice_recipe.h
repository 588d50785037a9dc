// The kitchen's juice recipe, four steps in a fixed order on the shared step counter `update` of
// `state`: cut the apple with the knife, drag the apple pieces into the juicer, pour the milk from its
// glass into the juicer, tap the juicer to blend. Each step's prop acts only at its step and points at
// what to do next with its hint objects.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/physics/colliders.h"
#include "engine/physics/receivers.h"
#include "engine/tween/tween.h"
#include "game/core/camera_controller.h"

namespace sprout::game {

class knife_state_1 : public Component, public PointerReceiver {
  public:
    void start() override;
    void onPointerDown() override;

    AudioClipName tap;
    AudioClipName applecut;
    ObjectRef previous_indector;
    ObjectRef next_indector;
    ObjectRef off_apple;
    ObjectRef show_next_apple;
    ComponentRef<Collider2D> my_collider;
    ComponentRef<SpriteRenderer> Me;
    ObjectRef cap;
    ComponentRef<SpriteRenderer> caps;

    void thisrunnext();

    static void describe(TypeBuilder<knife_state_1>& type);

  private:
    ComponentRef<AudioSource> myAudioSource;
};

class apple_move_state2 : public Component, public PointerReceiver, public TriggerReceiver {
  public:
    void start() override;
    void onPointerDown() override;
    void onPointerDrag() override;
    void onPointerUp() override;
    void onTriggerEnter2D(Collider2D& other) override;

    AudioClipName tap;
    ComponentRef<CameraController> cm;
    ObjectRef lookfor;
    ObjectRef animateroll;
    ObjectRef previous_indector;
    ObjectRef next_indector;
    ObjectRef next_indector2;
    ComponentRef<SpriteRenderer> bolw;

    void invokesds();
    void nextstate();

    static void describe(TypeBuilder<apple_move_state2>& type);

  private:
    Vec3 screenPoint;
    Vec3 offset;
    Vec3 instial;
    bool targetlock = false;
    bool locks = false;  // never set: nothing locks the release yet
    bool pressTaken_ = false;
    TweenId goingBack_;
};

class milk_glass : public Component, public PointerReceiver, public TriggerReceiver {
  public:
    void start() override;
    void onPointerDown() override;
    void onPointerDrag() override;
    void onPointerUp() override;
    void onTriggerEnter2D(Collider2D& other) override;

    AudioClipName milk;
    AudioClipName tap;
    ComponentRef<CameraController> cm;
    ObjectRef lookfor;
    ComponentRef<ParticleSystem> sp;
    ObjectRef previous_indector;
    ObjectRef next_indector;
    ObjectRef next_indector2;
    ComponentRef<SpriteRenderer> bolw;
    ObjectRef milke_in_glass;
    ObjectRef milk_in_jug;
    ComponentRef<Collider2D> me;
    ObjectRef cap;
    ComponentRef<SpriteRenderer> caps;

    void invokesds();
    void invokelayer();
    void stop();
    void nextstate();

    static void describe(TypeBuilder<milk_glass>& type);

  private:
    ComponentRef<AudioSource> myAudioSource;
    Vec3 screenPoint;
    Vec3 offset;
    Vec3 instial;
    bool targetlock = false;
    bool locks = false;  // never set: nothing locks the release yet
    bool pressTaken_ = false;
    TweenId goingBack_;
};

class jusicer_controller : public Component, public PointerReceiver {
  public:
    void start() override;
    void onPointerDown() override;

    AudioClipName juicer;
    AudioClipName tap;
    ObjectRef mixture;
    ObjectRef milklayer;
    ComponentRef<Collider2D> thisisme;
    ObjectRef indctoe;
    ObjectRef fallth;
    ObjectRef Apple;

    void me();

    static void describe(TypeBuilder<jusicer_controller>& type);

  private:
    ComponentRef<AudioSource> myAudioSource;
};

// Notes whether a piece of fruit has gone into the juicer.
class check_juicer_machine : public Component, public TriggerReceiver {
  public:
    void start() override;
    void update() override;
    void onTriggerEnter2D(Collider2D& other) override;

    static inline bool checkfruit_in_jug = false;
    bool check = false;

    static void describe(TypeBuilder<check_juicer_machine>& type);
};

}  // namespace sprout::game
