// The blackboard corner and the broom: two chalks moved about on the board, the board's picture wiped
// off and brought back by a tap, and a broom that sweeps the dirt away a little more with every stroke.
#pragma once

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/physics/colliders.h"
#include "engine/physics/receivers.h"
#include "engine/tween/tween.h"
#include "game/core/camera_controller.h"

namespace sprout::game {

class broom_controller : public Component, public PointerReceiver {
  public:
    void start() override;
    void onPointerDown() override;
    void onPointerDrag() override;
    void onPointerUp() override;

    AudioClipName tapsound;
    ComponentRef<CameraController> cm;
    ComponentRef<Animator> broomsc;
    static inline bool loockthepkr = false;
    static inline bool lockdrag = false;

    static void describe(TypeBuilder<broom_controller>& type);

  private:
    Vec3 screenPoint;
    Vec3 offset;
    Vec3 instial;
    bool targetlock = false;
    bool locks = false;
    // The press this drag belongs to was taken (a press during a pause is not, nor are its drags).
    bool pressTaken_ = false;
    TweenId goingBack_;
};

// A chalk moves only while it lies strictly inside its part of the board; let go, it is back at its
// start at once. The line it leaves is drawn by a chalk_trail beside it.
class ChalkDrag : public Component, public PointerReceiver {
  public:
    void start() override;
    void onPointerDown() override;
    void onPointerDrag() override;
    void onPointerUp() override;

    ComponentRef<CameraController> cm;

    // True while the chalk follows the finger: the trail draws then.
    bool isDrawing() const { return drawing_; }

  protected:
    struct Area {
        double left, right, bottom, top;
    };
    explicit ChalkDrag(Area area) : area_(area) {}
    template <typename T>
    static void describeChalk(TypeBuilder<T>& type) {
        type.field("cm", &ChalkDrag::cm);
    }

  private:
    bool insideArea() const;

    Area area_;
    Vec3 screenPoint;
    Vec3 offset;
    Vec3 instial;
    bool targetlock = false;
    bool locks = false;
    bool pressTaken_ = false;
    bool drawing_ = false;
};

class chak_draing : public ChalkDrag {
  public:
    chak_draing() : ChalkDrag({-11.23, -6.23, 0.73, 3.35}) {}
    static inline bool loockthepkr = false;
    static inline bool lockdrag = false;
    static void describe(TypeBuilder<chak_draing>& type) { describeChalk(type); }
};

class chak_drawing2 : public ChalkDrag {
  public:
    chak_drawing2() : ChalkDrag({17.64, 19.38, -1.43, 1.23}) {}
    static inline bool loockthepkr = false;
    static inline bool lockdrag = false;
    static void describe(TypeBuilder<chak_drawing2>& type) { describeChalk(type); }
};

class black_borad_drawing : public Component, public PointerReceiver {
  public:
    void start() override;
    void onPointerDown() override;

    ComponentRef<Collider2D> btn;
    ComponentRef<SpriteRenderer> thisisme;
    // True when the next tap wipes the picture off, false when it brings it back.
    bool check_door_is_open_or_close = false;

    // Raised when a tap starts wiping the board, with the wipe's seconds: the chalk lines go with it.
    Event<float> OnWipe;

    static void describe(TypeBuilder<black_borad_drawing>& type);
};

// The broom's cleaning contact: each stroke over a piece of dirt takes 0.2 of its opacity away.
class broom_collsion_check : public Component, public TriggerReceiver {
  public:
    void start() override;
    void onTriggerEnter2D(Collider2D& other) override;

    ComponentRef<SpriteRenderer> m1, m2, m3, m4, m5;
    float chk1 = 1.0F;
    float chk2 = 1.0F;
    float chk3 = 1.0F;
    float chk4 = 1.0F;
    float chk5 = 1.0F;

    static void describe(TypeBuilder<broom_collsion_check>& type);
};

}  // namespace sprout::game
