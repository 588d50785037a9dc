// The tween runner: starting tweens, the frame step with its loops and callbacks, killing and pausing.
#include "engine/tween/tween.h"

#include <algorithm>

#include "engine/core/assert.h"
#include "engine/core/world.h"

namespace sprout {
namespace {

using Values = std::array<float, 4>;

// Frame steps such as 1/60 s do not add up to whole seconds in floating point; a loop that is this close
// to its end counts as ended, so a 1 s tween at 60 frames a second ends in frame 60, not 61.
constexpr float kLoopEndSlack = 1e-5F;

// The fourth lane stays 0 for three-component values, so positions, scales and Euler angles share
// one array type with quaternions and colours.
Values valuesOf(Vec3 value) {
    return {value.x, value.y, value.z, 0.0F};
}
Values valuesOf(Quat value) {
    return {value.x, value.y, value.z, value.w};
}
Vec3 vec3Of(const Values& values) {
    return {values[0], values[1], values[2]};
}
Quat quatOf(const Values& values) {
    return {values[0], values[1], values[2], values[3]};
}

// Even loops play forwards; with Yoyo the odd ones play backwards, mirrored in time.
bool playsForward(const Tween& tween, int loop) {
    return tween.loopType() != LoopType::Yoyo || loop % 2 == 0;
}

// Returns a reference, so begin reads one axis through it and write assigns through it. Any axis
// other than 0 or 1 selects z.
float& axisOf(Vec3& value, uint8_t axis) {
    return axis == 0 ? value.x : axis == 1 ? value.y : value.z;
}

// Only the first width lanes are blended; the rest stay 0. From 2 to 10 at an eased progress of
// 0.25 gives 2 + 8 * 0.25 = 4.
Values mix(const Values& from, const Values& to, float eased, uint8_t width) {
    Values out{};
    for (uint8_t i = 0; i < width; ++i) out[i] = from[i] + (to[i] - from[i]) * eased;
    return out;
}

}  // namespace

// Starting.

Tween& TweenRunner::start(ObjectRef owner, bool owned, Tween::Target target, float duration) {
    // Reuses the slot freed last, or grows slots_ when none is free. A reused slot takes the next
    // generation, so an id kept from its earlier tween no longer matches in findLive. Generations
    // begin at 1, and a counter that wraps round skips 0.
    uint32_t slot = 0;
    uint32_t generation = 1;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
        generation = slots_[slot].id_.generation + 1;
        if (generation == 0) generation = 1;
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Tween& tween = slots_[slot];
    // Clears whatever the slot's earlier tween left behind, so the id has to be written after this
    // line and the generation read before it.
    tween = Tween{};
    tween.id_ = {slot, generation};
    tween.owner_ = owner;
    tween.owned_ = owned;
    tween.target_ = target;
    tween.duration_ = std::max(duration, 0.0F);
    // order_ holds pointers into slots_, so slots_ must be a container that keeps its elements in
    // place when it grows at the end. Tweens are stepped in the order they were started, not in
    // slot order.
    order_.push_back(&tween);
    return tween;
}

// Stores only what was asked for. The start value is read in begin, once any delay has run out, so
// the tween leaves from wherever the object is by then. Transform tweens are always owned, so they
// end with their object.
Tween& TweenRunner::startTransform(GameObject& object, Tween::Target target, uint8_t axis, uint8_t width,
                                   const Tween::Values& requested, float duration) {
    Tween& tween = start(ObjectRef(&object), true, target, duration);
    tween.axis_ = axis;
    tween.width_ = width;
    tween.requested_ = requested;
    return tween;
}

Tween& TweenRunner::moveTo(GameObject& object, Vec3 target, float duration) {
    return startTransform(object, Tween::Target::WorldPosition, 0, 3, valuesOf(target), duration);
}
Tween& TweenRunner::moveXTo(GameObject& object, float x, float duration) {
    return startTransform(object, Tween::Target::WorldAxis, 0, 1, {x}, duration);
}
Tween& TweenRunner::moveYTo(GameObject& object, float y, float duration) {
    return startTransform(object, Tween::Target::WorldAxis, 1, 1, {y}, duration);
}
Tween& TweenRunner::moveZTo(GameObject& object, float z, float duration) {
    return startTransform(object, Tween::Target::WorldAxis, 2, 1, {z}, duration);
}
Tween& TweenRunner::moveLocalTo(GameObject& object, Vec3 target, float duration) {
    return startTransform(object, Tween::Target::LocalPosition, 0, 3, valuesOf(target), duration);
}
Tween& TweenRunner::moveLocalXTo(GameObject& object, float x, float duration) {
    return startTransform(object, Tween::Target::LocalAxis, 0, 1, {x}, duration);
}
Tween& TweenRunner::moveLocalYTo(GameObject& object, float y, float duration) {
    return startTransform(object, Tween::Target::LocalAxis, 1, 1, {y}, duration);
}
Tween& TweenRunner::moveLocalZTo(GameObject& object, float z, float duration) {
    return startTransform(object, Tween::Target::LocalAxis, 2, 1, {z}, duration);
}
Tween& TweenRunner::scaleTo(GameObject& object, Vec3 target, float duration) {
    return startTransform(object, Tween::Target::LocalScale, 0, 3, valuesOf(target), duration);
}
Tween& TweenRunner::scaleTo(GameObject& object, float uniform, float duration) {
    return scaleTo(object, Vec3{uniform, uniform, uniform}, duration);
}
Tween& TweenRunner::scaleXTo(GameObject& object, float x, float duration) {
    return startTransform(object, Tween::Target::ScaleAxis, 0, 1, {x}, duration);
}
Tween& TweenRunner::scaleYTo(GameObject& object, float y, float duration) {
    return startTransform(object, Tween::Target::ScaleAxis, 1, 1, {y}, duration);
}
Tween& TweenRunner::scaleZTo(GameObject& object, float z, float duration) {
    return startTransform(object, Tween::Target::ScaleAxis, 2, 1, {z}, duration);
}
// Shortest keeps the three Euler angles in requested_ although the width is 4: begin turns them
// into a quaternion, and write then slerps. The other mode blends the angles themselves as plain
// numbers, so a change of 720 degrees really passes through two full turns.
Tween& TweenRunner::rotateTo(GameObject& object, Vec3 eulerDegrees, float duration, RotateMode mode) {
    return mode == RotateMode::Shortest
               ? startTransform(object, Tween::Target::WorldRotation, 0, 4, valuesOf(eulerDegrees), duration)
               : startTransform(object, Tween::Target::WorldEuler, 0, 3, valuesOf(eulerDegrees), duration);
}
Tween& TweenRunner::rotateLocalTo(GameObject& object, Vec3 eulerDegrees, float duration, RotateMode mode) {
    return mode == RotateMode::Shortest
               ? startTransform(object, Tween::Target::LocalRotation, 0, 4, valuesOf(eulerDegrees), duration)
               : startTransform(object, Tween::Target::LocalEuler, 0, 3, valuesOf(eulerDegrees), duration);
}

// The typed callbacks are wrapped to work on Values, so begin and write handle all custom tweens
// alike. The tween is bound to an owner only if one is given; with a none reference it runs until
// it finishes or is killed.
Tween& TweenRunner::tweenFloat(ObjectRef owner, std::function<float()> read, std::function<void(float)> write,
                               float target, float duration) {
    Tween& tween = start(owner, !owner.id().isNone(), Tween::Target::Custom, duration);
    tween.width_ = 1;
    tween.requested_ = {target};
    // Without a read callback, out is left as it was. Otherwise the value goes to lane 0 and the
    // other lanes become 0.
    tween.read_ = [read = std::move(read)](Values& out) {
        if (read) out = {read()};
    };
    tween.write_ = [write = std::move(write)](const Values& in) {
        if (write) write(in[0]);
    };
    return tween;
}

Tween& TweenRunner::tweenVec2(ObjectRef owner, std::function<Vec2()> read, std::function<void(Vec2)> write,
                              Vec2 target, float duration) {
    Tween& tween = start(owner, !owner.id().isNone(), Tween::Target::Custom, duration);
    tween.width_ = 2;
    tween.requested_ = {target.x, target.y};
    tween.read_ = [read = std::move(read)](Values& out) {
        if (!read) return;
        const Vec2 value = read();
        out = {value.x, value.y};
    };
    tween.write_ = [write = std::move(write)](const Values& in) {
        if (write) write({in[0], in[1]});
    };
    return tween;
}

Tween& TweenRunner::tweenVec3(ObjectRef owner, std::function<Vec3()> read, std::function<void(Vec3)> write,
                              Vec3 target, float duration) {
    Tween& tween = start(owner, !owner.id().isNone(), Tween::Target::Custom, duration);
    tween.width_ = 3;
    tween.requested_ = valuesOf(target);
    tween.read_ = [read = std::move(read)](Values& out) {
        if (read) out = valuesOf(read());
    };
    tween.write_ = [write = std::move(write)](const Values& in) {
        if (write) write(vec3Of(in));
    };
    return tween;
}

Tween& TweenRunner::tweenColor(ObjectRef owner, std::function<Color()> read, std::function<void(Color)> write,
                               Color target, float duration) {
    Tween& tween = start(owner, !owner.id().isNone(), Tween::Target::Custom, duration);
    tween.width_ = 4;
    tween.requested_ = {target.r, target.g, target.b, target.a};
    tween.read_ = [read = std::move(read)](Values& out) {
        if (!read) return;
        const Color value = read();
        out = {value.r, value.g, value.b, value.a};
    };
    tween.write_ = [write = std::move(write)](const Values& in) {
        if (write) write({in[0], in[1], in[2], in[3]});
    };
    return tween;
}

// A tween with no target: write does nothing for it, and the waiting time is simply its duration,
// so pausing, clocks and owners work as for other tweens. With zero or negative seconds, the
// callback runs at the tween's first step.
Tween& TweenRunner::delayedCall(ObjectRef owner, float seconds, std::function<void()> callback) {
    Tween& tween = start(owner, !owner.id().isNone(), Tween::Target::None, seconds);
    tween.on_complete_ = std::move(callback);
    return tween;
}

// The frame step.

bool TweenRunner::ownerAlive(const Tween& tween) const {
    // Tweens without an owner have nothing to outlive. For the others, an object already marked
    // for destruction counts as gone, so nothing more is written to it in its last frame.
    if (!tween.owned_) return true;
    const GameObject* object = tween.owner_.get();
    return object != nullptr && !object->isDestroyPending();
}

// Fixes both ends of the movement: from_ is the current value, to_ the request, or current value
// plus request when relative. From 3 with a request of 5, to_ is 5, or 8 when relative. Must run
// before the first write, because from_ and to_ are not set until then. Returns false if a
// transform target has lost its object, and the caller then finishes the tween without its
// completion callback.
bool TweenRunner::begin(Tween& tween) {
    tween.phase_ = Tween::Phase::Running;
    tween.elapsed_ = 0.0F;
    tween.completed_loops_ = 0;
    GameObject* object = tween.owner_.get();
    const bool needs_object = tween.target_ != Tween::Target::None && tween.target_ != Tween::Target::Custom;
    if (needs_object && object == nullptr) return false;

    Values& from = tween.from_;
    const Values& asked = tween.requested_;
    auto add = [&tween](const Values& base, const Values& offset) {
        Values out = base;
        for (uint8_t i = 0; i < tween.width_; ++i) out[i] += offset[i];
        return out;
    };
    switch (tween.target_) {
        case Tween::Target::None:
            return true;
        case Tween::Target::WorldPosition:
            from = valuesOf(object->transform().worldPosition());
            break;
        case Tween::Target::LocalPosition:
            from = valuesOf(object->transform().localPosition());
            break;
        case Tween::Target::WorldAxis: {
            Vec3 position = object->transform().worldPosition();
            // A single-axis tween keeps its value in lane 0 whichever axis it drives; axis_ alone
            // says where the value belongs.
            from = {axisOf(position, tween.axis_)};
            break;
        }
        case Tween::Target::LocalAxis: {
            Vec3 position = object->transform().localPosition();
            from = {axisOf(position, tween.axis_)};
            break;
        }
        case Tween::Target::LocalScale:
            from = valuesOf(object->transform().localScale());
            break;
        case Tween::Target::ScaleAxis: {
            Vec3 scale = object->transform().localScale();
            from = {axisOf(scale, tween.axis_)};
            break;
        }
        case Tween::Target::WorldRotation:
        case Tween::Target::LocalRotation: {
            const bool world = tween.target_ == Tween::Target::WorldRotation;
            const Quat current =
                world ? object->transform().worldRotation() : object->transform().localRotation();
            from = valuesOf(current);
            // asked holds Euler degrees here, not a quaternion, so this case computes to_ itself
            // and returns before the general line below, which would copy the raw angles into it.
            // A relative turn is added angle by angle to the current Euler angles.
            Vec3 euler = vec3Of(asked);
            if (tween.relative_) euler += current.eulerDegrees();
            tween.to_ = valuesOf(Quat::fromEulerDegrees(euler));
            return true;
        }
        case Tween::Target::WorldEuler:
            from = valuesOf(object->transform().worldEulerAngles());
            break;
        case Tween::Target::LocalEuler:
            from = valuesOf(object->transform().localEulerAngles());
            break;
        case Tween::Target::Custom:
            if (tween.read_) tween.read_(from);
            break;
    }
    tween.to_ = tween.relative_ ? add(from, asked) : asked;
    return true;
}

// Applies one point of the movement, with eased 0 giving from_ and 1 giving to_. Changes no timing
// state, so step and kill can both use it.
void TweenRunner::write(Tween& tween, float eased) {
    if (tween.target_ == Tween::Target::None) return;
    if (tween.target_ == Tween::Target::Custom) {
        if (tween.write_) tween.write_(mix(tween.from_, tween.to_, eased, tween.width_));
        return;
    }
    GameObject* object = tween.owner_.get();
    // The owner can vanish between the check in advance and this write, for example when a loop
    // callback destroys it.
    if (object == nullptr) return;
    Transform& transform = object->transform();
    const Values value = mix(tween.from_, tween.to_, eased, tween.width_);
    switch (tween.target_) {
        case Tween::Target::WorldPosition:
            transform.setWorldPosition(vec3Of(value));
            break;
        case Tween::Target::LocalPosition:
            transform.setLocalPosition(vec3Of(value));
            break;
        case Tween::Target::WorldAxis: {
            // Reads the whole position afresh at each write and replaces one component. That lets
            // separate x, y and z tweens, or other code, move the same object at once without
            // undoing each other.
            Vec3 position = transform.worldPosition();
            axisOf(position, tween.axis_) = value[0];
            transform.setWorldPosition(position);
            break;
        }
        case Tween::Target::LocalAxis: {
            Vec3 position = transform.localPosition();
            axisOf(position, tween.axis_) = value[0];
            transform.setLocalPosition(position);
            break;
        }
        case Tween::Target::LocalScale:
            transform.setLocalScale(vec3Of(value));
            break;
        case Tween::Target::ScaleAxis: {
            Vec3 scale = transform.localScale();
            axisOf(scale, tween.axis_) = value[0];
            transform.setLocalScale(scale);
            break;
        }
        case Tween::Target::WorldRotation:
            // Rotations interpolate with slerp from the stored quaternions; the lane-by-lane mix
            // above is not used for them.
            transform.setWorldRotation(slerp(quatOf(tween.from_), quatOf(tween.to_), eased));
            break;
        case Tween::Target::LocalRotation:
            transform.setLocalRotation(slerp(quatOf(tween.from_), quatOf(tween.to_), eased));
            break;
        case Tween::Target::WorldEuler:
            transform.setWorldEulerAngles(vec3Of(value));
            break;
        case Tween::Target::LocalEuler:
            transform.setLocalEulerAngles(vec3Of(value));
            break;
        case Tween::Target::None:
        case Tween::Target::Custom:
            break;
    }
}

// Passes exactly 1 or 0 and skips the ease, so a loop ends on its end value whatever the curve and
// however far the frame overshot. Reads completed_loops_ as the index of the loop now ending, so
// it must be called before that count goes up. With Yoyo, loop 0 ends at to_ and loop 1 back at
// from_.
void TweenRunner::writeLoopEnd(Tween& tween) {
    write(tween, playsForward(tween, tween.completed_loops_) ? 1.0F : 0.0F);
}

// Moves the range on by its own length so that the next loop continues where this one ended: 0 to
// 5 becomes 5 to 10, then 10 to 15.
void TweenRunner::shiftIncrement(Tween& tween) {
    if (tween.target_ == Tween::Target::WorldRotation || tween.target_ == Tween::Target::LocalRotation) {
        const Quat from = quatOf(tween.from_);
        const Quat to = quatOf(tween.to_);
        // The turn that leads from from_ to to_, applied once more on top of to_. Quaternions
        // compose by multiplication, so adding lane differences as below would not repeat the
        // rotation. Normalizing keeps rounding errors from building up over many loops.
        const Quat turn = to * from.inverse();
        tween.from_ = tween.to_;
        tween.to_ = valuesOf((turn * to).normalized());
        return;
    }
    for (uint8_t i = 0; i < tween.width_; ++i) {
        const float change = tween.to_[i] - tween.from_[i];
        tween.from_[i] = tween.to_[i];
        tween.to_[i] += change;
    }
}

// The single way a tween ends. The phase is set first, so a completion callback that kills or
// looks up its own id finds nothing live and cannot complete it twice. The tween stays in order_,
// and its slot stays taken, until compact runs.
void TweenRunner::finish(Tween& tween, bool runCompletion) {
    tween.phase_ = Tween::Phase::Finished;
    // Moved out before the call, so the tween holds no callbacks while this one runs. Clearing
    // them also releases whatever they captured now rather than when the slot is reused.
    std::function<void()> on_complete = std::move(tween.on_complete_);
    tween.on_complete_ = nullptr;
    tween.on_loop_ = nullptr;
    tween.read_ = nullptr;
    tween.write_ = nullptr;
    if (runCompletion && on_complete) on_complete();
}

void TweenRunner::step(Tween& tween, float seconds) {
    // Handled apart because the loop below would never use up time on a zero duration, and the
    // progress would divide by zero. The loop callback runs once here, not once per loop.
    if (tween.duration_ <= 0.0F) {
        // Nothing to ease over: the tween lands on its final value at once, whatever its loops.
        if (tween.loops_ > 0) tween.completed_loops_ = tween.loops_ - 1;
        writeLoopEnd(tween);
        // A copy, because the callback may kill this tween, and finish clears on_loop_; calling
        // the member directly would destroy the function while it is running. For the same reason
        // the phase is checked again afterwards.
        const std::function<void()> on_loop = tween.on_loop_;
        if (on_loop) on_loop();
        if (tween.phase_ != Tween::Phase::Finished) finish(tween, true);
        return;
    }
    tween.elapsed_ += seconds;
    // One frame can end several loops. With a 1 s duration, 0.9 s elapsed and a 1.4 s step, the
    // total of 2.3 s ends two loops, each with its own end write and loop callback, and the write
    // below then shows 0.3 of the third.
    while (tween.elapsed_ + kLoopEndSlack >= tween.duration_) {
        writeLoopEnd(tween);
        ++tween.completed_loops_;
        // A negative loops_ repeats until the tween is killed or its owner goes. With 0 or 1 the
        // tween ends after its first loop.
        const bool last = tween.loops_ >= 0 && tween.completed_loops_ >= tween.loops_;
        if (last) {
            tween.elapsed_ = tween.duration_;
            const std::function<void()> on_loop = tween.on_loop_;
            if (on_loop) on_loop();
            if (tween.phase_ != Tween::Phase::Finished) finish(tween, true);
            return;
        }
        // Carries the overshoot into the next loop so that repeating tweens don't drift behind the
        // clock. A loop ended by the slack gives a tiny negative remainder, which is raised to 0.
        tween.elapsed_ = std::max(tween.elapsed_ - tween.duration_, 0.0F);
        // Shifted before the loop callback, so a kill with completion from that callback starts
        // from a range that already matches completed_loops_.
        if (tween.loop_type_ == LoopType::Incremental) shiftIncrement(tween);
        if (tween.on_loop_) {
            const std::function<void()> on_loop = tween.on_loop_;
            on_loop();
            if (tween.phase_ == Tween::Phase::Finished) return;
        }
        // A pause made in the loop callback stops further loops from ending in this frame, though
        // the time already carried over is still shown by the write below.
        if (tween.paused_) break;
    }
    const float progress = tween.elapsed_ / tween.duration_;
    // Backward loops mirror the time before the ease is applied, so they retrace the same curve in
    // reverse. At progress 0.25 a backward loop shows the ease at 0.75.
    const float local = playsForward(tween, tween.completed_loops_) ? progress : 1.0F - progress;
    write(tween, evaluateEase(tween.ease_, local));
}

void TweenRunner::advance(const Time& time) {
    SPROUT_ASSERT(!advancing_, "the tween runner is advanced once per frame, not from its own callbacks");
    if (advancing_) return;
    advancing_ = true;
    const size_t count = order_.size();  // tweens started by callbacks wait for the next frame
    for (size_t i = 0; i < count; ++i) {
        // Indexed access is needed: callbacks may start tweens, and push_back on order_ would
        // invalidate iterators.
        Tween& tween = *order_[i];
        if (tween.phase_ == Tween::Phase::Finished) continue;
        // Checked before the pause, so a paused tween is also released once its owner is gone. No
        // completion callback runs in that case.
        if (!ownerAlive(tween)) {
            finish(tween, false);
            continue;
        }
        if (tween.paused_) continue;
        float seconds = tween.clock_ == TweenClock::Scaled ? time.deltaTime : time.unscaledDeltaTime;
        // Written as a negated comparison so that NaN becomes 0 as well as negative steps. A step
        // of 0 still goes on, so a new tween without delay begins even while scaled time stands
        // still.
        if (!(seconds > 0.0F)) seconds = 0.0F;
        if (tween.phase_ == Tween::Phase::Waiting) {
            tween.delay_left_ -= seconds;
            if (tween.delay_left_ > 0.0F) continue;
            // The part of the frame left after the delay goes to the first step. With 0.05 s of
            // delay left and a 0.08 s frame, the tween begins and moves on by 0.03 s at once.
            seconds = -tween.delay_left_;
            tween.delay_left_ = 0.0F;
            if (!begin(tween)) {
                finish(tween, false);
                continue;
            }
        }
        step(tween, seconds);
    }
    advancing_ = false;
    // Runs only here, after the loop, since removing entries during it would shift the indexes.
    compact();
}

// Closes the gaps in place, keeping the order. kept never passes the entry being read, so no entry
// is overwritten before it is visited. This is also where slots become free: until then a finished
// tween's slot can't be reused while order_ still points to it.
void TweenRunner::compact() {
    size_t kept = 0;
    for (Tween* tween : order_) {
        if (tween->phase_ != Tween::Phase::Finished) {
            order_[kept++] = tween;
            continue;
        }
        // The slot keeps its id until reused, so the next tween there takes the following generation.
        free_.push_back(tween->id_.slot);
    }
    order_.resize(kept);
}

// Ending and pausing.

const Tween* TweenRunner::findLive(TweenId id) const {
    if (id.isNone() || id.slot >= slots_.size()) return nullptr;
    const Tween& tween = slots_[id.slot];
    if (tween.id_ != id || tween.phase_ == Tween::Phase::Finished) return nullptr;
    return &tween;
}

Tween* TweenRunner::find(TweenId id) {
    return const_cast<Tween*>(findLive(id));
}

// Without complete, the tween stops where it is and its completion callback is dropped. With
// complete, it jumps to its final value and the callback runs before kill returns; the loop
// callbacks of skipped loops do not run. Finished or unknown ids are ignored.
void TweenRunner::kill(TweenId id, bool complete) {
    Tween* tween = find(id);
    if (tween == nullptr) return;
    if (!complete) {
        finish(*tween, false);
        return;
    }
    if (!ownerAlive(*tween)) {
        finish(*tween, false);
        return;
    }
    // A tween still in its delay has no from_ and to_ yet, so it must begin before its end can be
    // written.
    if (tween->phase_ == Tween::Phase::Waiting && !begin(*tween)) {
        finish(*tween, false);
        return;
    }
    // Steps to the index of the last loop, shifting on the way. Three incremental loops from 0 to
    // 5 shift twice, to 10 to 15, and land on 15. An endless tween has no last loop and lands at
    // the end of its current one.
    if (tween->loops_ > 0) {
        while (tween->completed_loops_ < tween->loops_ - 1) {
            ++tween->completed_loops_;
            if (tween->loop_type_ == LoopType::Incremental) shiftIncrement(*tween);
        }
    }
    writeLoopEnd(*tween);
    finish(*tween, true);
}

int TweenRunner::killTweensOf(ObjectRef owner, bool complete) {
    int killed = 0;
    // Completion callbacks may start tweens for the same owner. The count taken here leaves those
    // alone, and prevents an endless run when each completion starts another tween. The phase is
    // tested at each turn, so tweens killed by an earlier callback are not counted.
    const size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        const Tween& tween = *order_[i];
        if (tween.phase_ == Tween::Phase::Finished || !tween.owned_ || !(tween.owner_ == owner)) continue;
        kill(tween.id_, complete);
        ++killed;
    }
    return killed;
}

void TweenRunner::killAll(bool complete) {
    const size_t count = order_.size();
    // Entries that have already finished are harmless here, because kill looks them up again and
    // ignores them.
    for (size_t i = 0; i < count; ++i) kill(order_[i]->id_, complete);
}

void TweenRunner::pause(TweenId id) {
    if (Tween* tween = find(id)) tween->paused_ = true;
}

void TweenRunner::resume(TweenId id) {
    if (Tween* tween = find(id)) tween->paused_ = false;
}

// Counts only the tweens that this call changed, not those paused before. Tweens still in their
// delay are paused too, and their delay stops counting down.
int TweenRunner::pauseTweensOf(ObjectRef owner) {
    int paused = 0;
    for (Tween* tween : order_) {
        if (tween->phase_ == Tween::Phase::Finished || !tween->owned_ || !(tween->owner_ == owner)) continue;
        if (!tween->paused_) ++paused;
        tween->paused_ = true;
    }
    return paused;
}

int TweenRunner::resumeTweensOf(ObjectRef owner) {
    int resumed = 0;
    for (Tween* tween : order_) {
        if (tween->phase_ == Tween::Phase::Finished || !tween->owned_ || !(tween->owner_ == owner)) continue;
        if (tween->paused_) ++resumed;
        tween->paused_ = false;
    }
    return resumed;
}

bool TweenRunner::isActive(TweenId id) const {
    return findLive(id) != nullptr;
}

// A tween waiting out its delay counts as playing; only a pause or its end makes this false.
bool TweenRunner::isPlaying(TweenId id) const {
    const Tween* tween = findLive(id);
    return tween != nullptr && !tween->paused_;
}

// Paused and delayed tweens count as well. The phase test is needed because finished tweens stay
// in order_ until the next compact.
bool TweenRunner::isTweening(ObjectRef owner) const {
    return std::any_of(order_.begin(), order_.end(), [&owner](const Tween* tween) {
        return tween->phase_ != Tween::Phase::Finished && tween->owned_ && tween->owner_ == owner;
    });
}

size_t TweenRunner::activeCount() const {
    return static_cast<size_t>(std::count_if(order_.begin(), order_.end(), [](const Tween* tween) {
        return tween->phase_ != Tween::Phase::Finished;
    }));
}

// Looks the runner up at each call, so a world's tweens go to the service registered with that
// world. Worlds without one share the single static runner below.
TweenRunner& tweensOf(World& world) {
    if (TweenRunner* runner = world.findService<TweenRunner>()) return *runner;
    SPROUT_ASSERT(false, "the frame loop registers a TweenRunner with the world before anything tweens");
    // Only reached in a release build after the programmer's error above: tweens started here are
    // kept safely but never advanced, so the game plays on without its movements.
    static TweenRunner never_advanced;
    return never_advanced;
}

}  // namespace sprout
