// Tweens: a position, scale, rotation or any other property eased from where it is to a target over a
// duration, advanced once per frame by the world's TweenRunner. Include this one header.
//
//     TweenRunner& tweens = tweensOf(world());
//     tweens.moveLocalTo(gameObject(), {0, 0, 0}, 0.25F).onComplete([this] { placed(); });
//     const TweenId pulse = tweens.scaleTo(button, 1.1F, 0.5F).setEase(Ease::Linear).setLoops(-1,
//     LoopType::Yoyo);
//
// Contract:
//   - The runner advances every tween once per frame in `advance`, after the routines; completion and
//     per-loop callbacks run inside it. Tweens advance in creation order, so of two tweens writing the same
//     property the later one's value is what the frame shows.
//   - A tween begins from the value its property has when its delay has run out (the start is read
//     then, not when the tween is made). A tween made before `advance` takes that frame's time step;
//     one made during `advance` (in a callback) begins in the next frame.
//   - Durations run on scaled time (a time scale of 0 holds them) unless `setUpdate(TweenClock::Real)`.
//   - A tween belongs to an owner object: the object it moves, or the one named for a property tween. It
//     is dropped silently, without callbacks, once that object is destroyed (also while its destruction is
//     pending in the frame). Inactive owners keep tweening. Tweens without an owner live until they end.
//   - Killing or pausing never runs the completion callback, unless a kill is asked to complete.
//   - A TweenId stays safe for ever: once its tween has ended every query answers "not active" and every
//     call does nothing. The `Tween&` that the starting calls return is for setting the tween up at once;
//     keep the id, not the reference, across frames.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/field_codec.h"
#include "engine/core/handle.h"
#include "engine/core/time.h"
#include "engine/math/math.h"
#include "engine/tween/easing.h"

namespace sprout {

class GameObject;
class World;
class TweenRunner;

enum class LoopType : uint8_t {
    Restart,      // each loop starts again from the start value
    Yoyo,         // every other loop plays backwards: there, back, there ...
    Incremental,  // each loop starts where the last ended and goes as far again
};

enum class TweenClock : uint8_t {
    Scaled,  // game time: stands still while the time scale is 0
    Real,    // real time: goes on whatever the time scale (pause panels)
};

enum class RotateMode : uint8_t {
    Shortest,    // turns through the smaller angle to the target orientation
    FullAngles,  // eases each Euler angle by the numbers, so 0 -> 720 about z spins twice
};

template <>
struct EnumNames<LoopType> {
    static constexpr const char* names[] = {"Restart", "Yoyo", "Incremental"};
};

struct TweenId {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0 is never a live generation

    bool isNone() const { return generation == 0; }
    bool operator==(const TweenId&) const = default;
};

// One running tween. Made only by TweenRunner; set up through the chained setters right after it is made.
class Tween {
  public:
    Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Set-up. Easing, loops and callbacks may change at any time; delay, clock and relative only before
    // the tween has begun.
    Tween& setEase(Ease ease);
    Tween& setDelay(float seconds);
    // `count` plays in all (1 plays once, -1 for ever); a count of 0 plays once too.
    Tween& setLoops(int count, LoopType type = LoopType::Restart);
    Tween& setUpdate(TweenClock clock);
    // The target becomes an offset from the start value (Euler degrees added, for rotations).
    Tween& setRelative(bool relative = true);
    // Runs once when the last loop ends (not when killed or dropped).
    Tween& onComplete(std::function<void()> callback);
    // Runs at the end of every loop, the last one included (before the completion callback).
    Tween& onLoop(std::function<void()> callback);

    TweenId id() const { return id_; }
    operator TweenId() const {
        return id_;
    }  // NOLINT(google-explicit-constructor): keeps `TweenId t = tweens.moveTo(...)` short
    ObjectRef owner() const { return owner_; }
    float duration() const { return duration_; }
    float delay() const { return delay_; }
    Ease ease() const { return ease_; }
    int loops() const { return loops_; }
    LoopType loopType() const { return loop_type_; }
    TweenClock clock() const { return clock_; }
    int completedLoops() const { return completed_loops_; }

  private:
    friend class TweenRunner;
    Tween& operator=(Tween&&) = default;  // the runner clears a slot for reuse

    // What the tween writes. Transform properties are built in; Custom goes through accessors.
    enum class Target : uint8_t {
        None,
        WorldPosition,
        LocalPosition,
        WorldAxis,  // one coordinate of the world position, `axis_`
        LocalAxis,
        LocalScale,
        ScaleAxis,
        WorldRotation,  // quaternion, shortest way
        LocalRotation,
        WorldEuler,  // Euler degrees eased by the numbers
        LocalEuler,
        Custom,
    };
    enum class Phase : uint8_t { Waiting, Running, Finished };
    using Values = std::array<float, 4>;

    TweenId id_;
    ObjectRef owner_;
    bool owned_ = false;  // false for tweens started without an owner
    Target target_ = Target::None;
    uint8_t axis_ = 0;
    uint8_t width_ = 0;  // how many of the four values are used
    Phase phase_ = Phase::Waiting;
    bool paused_ = false;
    bool relative_ = false;

    Ease ease_ = kDefaultEase;
    LoopType loop_type_ = LoopType::Restart;
    TweenClock clock_ = TweenClock::Scaled;
    int loops_ = 1;
    int completed_loops_ = 0;
    float duration_ = 0.0F;
    float delay_ = 0.0F;
    float delay_left_ = 0.0F;
    float elapsed_ = 0.0F;  // within the current loop

    Values requested_{};  // the target as asked for (or the offset, when relative)
    Values from_{};
    Values to_{};
    std::function<void(Values&)> read_;
    std::function<void(const Values&)> write_;
    std::function<void()> on_complete_;
    std::function<void()> on_loop_;
};

class TweenRunner {
  public:
    TweenRunner() = default;
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;
    ~TweenRunner() = default;

    // Transform tweens. The object is the owner. Rotations take Euler degrees.
    Tween& moveTo(GameObject& object, Vec3 target, float duration);
    Tween& moveXTo(GameObject& object, float x, float duration);
    Tween& moveYTo(GameObject& object, float y, float duration);
    Tween& moveZTo(GameObject& object, float z, float duration);
    Tween& moveLocalTo(GameObject& object, Vec3 target, float duration);
    Tween& moveLocalXTo(GameObject& object, float x, float duration);
    Tween& moveLocalYTo(GameObject& object, float y, float duration);
    Tween& moveLocalZTo(GameObject& object, float z, float duration);
    Tween& scaleTo(GameObject& object, Vec3 target, float duration);
    Tween& scaleTo(GameObject& object, float uniform, float duration);
    Tween& scaleXTo(GameObject& object, float x, float duration);
    Tween& scaleYTo(GameObject& object, float y, float duration);
    Tween& scaleZTo(GameObject& object, float z, float duration);
    Tween& rotateTo(GameObject& object, Vec3 eulerDegrees, float duration,
                    RotateMode mode = RotateMode::Shortest);
    Tween& rotateLocalTo(GameObject& object, Vec3 eulerDegrees, float duration,
                         RotateMode mode = RotateMode::Shortest);

    // Any property, through accessors that run only while the owner lives. Areas build their own tweens
    // on these (a sprite's fade, a UI element's anchored position). Accessors that reach a component
    // should hold a ComponentRef and do nothing once it is gone. A none owner makes a tween that
    // belongs to nobody and ends only by itself or by its id.
    Tween& tweenFloat(ObjectRef owner, std::function<float()> read, std::function<void(float)> write,
                      float target, float duration);
    Tween& tweenVec2(ObjectRef owner, std::function<Vec2()> read, std::function<void(Vec2)> write,
                     Vec2 target, float duration);
    Tween& tweenVec3(ObjectRef owner, std::function<Vec3()> read, std::function<void(Vec3)> write,
                     Vec3 target, float duration);
    Tween& tweenColor(ObjectRef owner, std::function<Color()> read, std::function<void(Color)> write,
                      Color target, float duration);
    // A tween of nothing that only waits: its completion callback is the call.
    Tween& delayedCall(ObjectRef owner, float seconds, std::function<void()> callback);

    // Ending. A kill asked to complete first puts the property at its final value (the end of the last
    // loop; the end of the current one for endless tweens) and runs the completion callback.
    // The "Of" calls act on the tweens the object owns, not on those of its children; they return how
    // many tweens they changed.
    void kill(TweenId id, bool complete = false);
    int killTweensOf(ObjectRef owner, bool complete = false);
    int killTweensOf(const GameObject& owner, bool complete = false) {
        return killTweensOf(&owner, complete);
    }
    void killAll(bool complete = false);

    // Pausing freezes a tween where it is, delay included; resuming carries on from there.
    void pause(TweenId id);
    void resume(TweenId id);
    int pauseTweensOf(ObjectRef owner);
    int pauseTweensOf(const GameObject& owner) { return pauseTweensOf(&owner); }
    int resumeTweensOf(ObjectRef owner);
    int resumeTweensOf(const GameObject& owner) { return resumeTweensOf(&owner); }

    // Queries. Active: not yet ended (paused or waiting counts). Playing: active and not paused.
    bool isActive(TweenId id) const;
    bool isPlaying(TweenId id) const;
    bool isTweening(ObjectRef owner) const;
    bool isTweening(const GameObject& owner) const { return isTweening(&owner); }
    // The live tween of an id, to change its set-up later; nullptr once it has ended.
    Tween* find(TweenId id);
    size_t activeCount() const;

    // The frame step.
    void advance(const Time& time);

  private:
    Tween& start(ObjectRef owner, bool owned, Tween::Target target, float duration);
    Tween& startTransform(GameObject& object, Tween::Target target, uint8_t axis, uint8_t width,
                          const Tween::Values& requested, float duration);
    const Tween* findLive(TweenId id) const;
    // Reads the start value and works out the end value; false when the owner is gone.
    bool begin(Tween& tween);
    // Moves a running tween on by `seconds`; runs its callbacks.
    void step(Tween& tween, float seconds);
    void write(Tween& tween, float easedProgress);
    void writeLoopEnd(Tween& tween);
    void shiftIncrement(Tween& tween);
    void finish(Tween& tween, bool runCompletion);
    bool ownerAlive(const Tween& tween) const;
    void compact();

    std::deque<Tween> slots_;     // never shrinks, so a Tween& stays put while its tween lives
    std::vector<uint32_t> free_;  // slots whose tween ended, reused after a frame step
    std::vector<Tween*> order_;   // live tweens in creation order
    bool advancing_ = false;
};

// The tween runner the frame loop registered with the world. A world without one is a programmer's error:
// it asserts, logs, and hands back a runner that is never advanced.
TweenRunner& tweensOf(World& world);

}  // namespace sprout
