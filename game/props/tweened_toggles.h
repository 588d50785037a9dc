// Decor that tilts or slides one way on a tap and back on the next: shelves of books and a picture.
// The tap collider is off while the motion runs, so a tap in the middle of it is not delivered.
#pragma once

#include <functional>

#include "engine/core/core.h"
#include "engine/physics/colliders.h"
#include "engine/physics/receivers.h"

namespace sprout::game {

class TweenedToggle : public Component, public PointerReceiver {
  public:
    void start() override;
    void onPointerDown() override;

    ComponentRef<Collider2D> btn;
    bool check_door_is_open_or_close = false;

  protected:
    explicit TweenedToggle(bool pauseGuarded) : pause_guarded_(pauseGuarded) {}
    // Starts the motion for the flag as it was at the press; `done` runs at the end of each tween.
    virtual void run(bool flagAtPress, const std::function<void()>& done) = 0;
    template <typename T>
    static void describeToggle(TypeBuilder<T>& type) {
        type.field("btn", &TweenedToggle::btn)
            .field("check_door_is_open_or_close", &TweenedToggle::check_door_is_open_or_close);
    }

  private:
    bool pause_guarded_;
};

class book_aniamtor_manynooks : public TweenedToggle {
  public:
    book_aniamtor_manynooks() : TweenedToggle(false) {}

    ObjectRef book1;
    ObjectRef book2;
    ObjectRef book3;

    static void describe(TypeBuilder<book_aniamtor_manynooks>& type);

  protected:
    void run(bool flagAtPress, const std::function<void()>& done) override;
};

// A prop that moves itself between two world positions (x differs) or turns itself between two angles.
class book_animator : public TweenedToggle {
  public:
    book_animator() : TweenedToggle(false) {}
    static void describe(TypeBuilder<book_animator>& type) { describeToggle(type); }

  protected:
    void run(bool flagAtPress, const std::function<void()>& done) override;
};

class books_animation_controller : public TweenedToggle {
  public:
    books_animation_controller() : TweenedToggle(false) {}
    static void describe(TypeBuilder<books_animation_controller>& type) { describeToggle(type); }

  protected:
    void run(bool flagAtPress, const std::function<void()>& done) override;
};

class books_animation_controller2 : public TweenedToggle {
  public:
    books_animation_controller2() : TweenedToggle(false) {}
    static void describe(TypeBuilder<books_animation_controller2>& type) { describeToggle(type); }

  protected:
    void run(bool flagAtPress, const std::function<void()>& done) override;
};

class photo1_change_efffect : public TweenedToggle {
  public:
    photo1_change_efffect() : TweenedToggle(true) {}
    static void describe(TypeBuilder<photo1_change_efffect>& type) { describeToggle(type); }

  protected:
    void run(bool flagAtPress, const std::function<void()>& done) override;
};

}  // namespace sprout::game
