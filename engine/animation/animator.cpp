// The Animator component: states, parameters, transitions, track writing and events.
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator_system.h"
#include "engine/log/log.h"

namespace sprout {
namespace {

// A frame long enough to cross more passes than this (a very short clip after a long stall) skips the
// events of the passes in between rather than firing them all.
constexpr int kMostPassesPerStep = 64;

// Index of the last key at or before `time`; the first key before it.
size_t keyAtOrBefore(const AnimationTrack& track, float time) {
    // upper_bound finds the first key later than `time`, so the wanted key sits one place before
    // it. With keys at 0, 0.5 and 1, a time of 0.7 gives index 2 and the result is 1. The keys
    // must be sorted by time, and callers index the result directly, so a track needs at least one
    // key.
    const auto after = std::upper_bound(track.keys.begin(), track.keys.end(), time,
                                        [](float t, const AnimationKey& key) { return t < key.time; });
    return after == track.keys.begin() ? 0 : static_cast<size_t>(after - track.keys.begin()) - 1;
}

// Blends all four channels linearly between the two keys around `time`. Outside the keys it holds
// the nearest end value instead of extrapolating.
std::array<float, 4> sampleTrack(const AnimationTrack& track, float time) {
    const size_t index = keyAtOrBefore(track, time);
    const AnimationKey& key = track.keys[index];
    // A time before the first key also yields index 0, so the second test is needed to keep `t`
    // from going negative.
    if (index + 1 >= track.keys.size() || time <= key.time) return key.value;
    const AnimationKey& next = track.keys[index + 1];
    const float span = next.time - key.time;
    // With keys at 1 and 3, time 1.5 gives t = 0.25, so a channel going from 10 to 20 reads 12.5.
    const float t = span > 0.0F ? (time - key.time) / span : 1.0F;
    std::array<float, 4> value{};
    for (size_t i = 0; i < value.size(); ++i) value[i] = key.value[i] + (next.value[i] - key.value[i]) * t;
    return value;
}

}  // namespace

void Animator::describe(TypeBuilder<Animator>& type) {
    type.field("controller", &Animator::controller);
    type.field("speed", &Animator::speed);
    type.field("updateMode", &Animator::updateMode);
    // As a registered operation, Play can also be the target of an animation event, so a clip may
    // switch the state of its own animator in the middle of a step.
    type.operation("Play", &Animator::play);
}

void Animator::awake() {
    prepare();
}

void Animator::onEnable() {
    // The flag stays set until the system's sweep at the end of a step. Switching off and on again
    // between two sweeps therefore adds no second entry, which would step the animator twice per
    // frame.
    if (enlisted_) return;
    if (AnimatorSystem* system = animatorsOf(world())) system->enlist(*this);
}

// Loading and set-up.

const AnimatorController* Animator::loaded() const {
    // A failed load is remembered too: `data_` stays null for this name, so the load and its error
    // are not repeated every frame. Only a changed `controller` name gets past this line.
    if (load_tried_ && data_name_ == controller.name) return data_.get();
    load_tried_ = true;
    data_name_ = controller.name;
    data_.reset();
    // The version moves on even when the load below fails, so state and parameters of the previous
    // controller stop counting as prepared.
    ++data_version_;
    if (controller.isNone()) return nullptr;
    AnimatorSystem* system = animatorsOf(world());
    if (system == nullptr) {
        log::error(transform().path() + ": the Animator cannot load controller \"" + controller.name +
                   "\" because no animator system is registered");
        return nullptr;
    }
    data_ = system->library().loadController(controller.name);
    return data_.get();
}

void Animator::prepare() {
    const AnimatorController* data = loaded();
    // Safe to call at every entry point, since it does nothing once the current version is set up.
    // A controller without states never becomes prepared, and `advance` then returns early.
    if (data == nullptr || prepared() || data->states.empty()) return;
    prepared_version_ = data_version_;
    bools_.clear();
    // Values are kept in the controller's parameter order, so the index from `findParameter` and
    // the one stored in a transition condition both address this vector directly.
    for (const AnimatorParameter& parameter : data->parameters) bools_.push_back(parameter.initial ? 1 : 0);
    enterState(0);
}

void Animator::setController(std::shared_ptr<const AnimatorController> controllerData) {
    data_ = std::move(controllerData);
    // Recording the current field value makes `loaded` accept the handed-over data as already
    // loaded. It stays in use until the `controller` field changes to another name.
    data_name_ = controller.name;
    load_tried_ = true;
    // Handing over the same controller again also counts as a new version, so it restarts from the
    // first state.
    ++data_version_;
    prepare();
}

bool Animator::hasController() const {
    return loaded() != nullptr;
}

const AnimatorController* Animator::controllerData() const {
    return loaded();
}

// Playing.

void Animator::enterState(int state) {
    // Everything tied to the old state is reset here, while the parameters are left as they are.
    state_ = state;
    time_ = 0.0F;
    passes_ = 0;
    entered_ = true;
    // Counts re-entry of the same state as well, which lets `fireEvents` notice a Play of the
    // state that is already running.
    ++entries_;
    // The bindings match the old clip's tracks by index. Clearing the flag makes the next step
    // bind again, which also forgets the stepped keys, so sprite and activation tracks are written
    // afresh.
    bound_ = false;
}

void Animator::play(const std::string& stateName) {
    // Set-up has to come first: if it were left to the next `advance`, it would put the animator
    // back in state 0 and undo this call.
    prepare();
    const AnimatorController* data = loaded();
    if (data == nullptr) {
        log::warning(transform().path() + ": the Animator has no controller to play \"" + stateName + "\"");
        return;
    }
    const int state = data->findState(stateName);
    if (state < 0) {
        log::warning(transform().path() + ": no state \"" + stateName + "\" in animator controller \"" +
                     data->name + "\"");
        return;
    }
    enterState(state);
}

void Animator::setBool(const std::string& parameter, bool value) {
    // Without this, a value set before the first step would be overwritten by the declared start
    // when `prepare` runs later.
    prepare();
    const AnimatorController* data = loaded();
    const int index = data != nullptr ? data->findParameter(parameter) : -1;
    if (index < 0) {
        log::warning(transform().path() + ": no bool parameter \"" + parameter +
                     "\" in animator controller \"" + (data != nullptr ? data->name : controller.name) +
                     "\"");
        return;
    }
    bools_[static_cast<size_t>(index)] = value ? 1 : 0;
}

bool Animator::getBool(const std::string& parameter) const {
    const AnimatorController* data = loaded();
    const int index = data != nullptr ? data->findParameter(parameter) : -1;
    if (index < 0) return false;
    // Until the animator has set itself up on this controller its parameters read their declared start.
    if (!prepared()) return data->parameters[static_cast<size_t>(index)].initial;
    return bools_[static_cast<size_t>(index)] != 0;
}

const std::string& Animator::currentStateName() const {
    static const std::string none;
    const AnimatorController* data = loaded();
    if (data == nullptr || data->states.empty()) return none;
    // Before set-up `state_` may be -1 or belong to another controller, so the answer is state 0,
    // where `prepare` will start.
    return data->states[prepared() ? static_cast<size_t>(state_) : 0].name;
}

const std::string& Animator::firstStateName() const {
    static const std::string none;
    const AnimatorController* data = loaded();
    return data != nullptr ? data->firstStateName() : none;
}

const std::string& Animator::firstClipName() const {
    static const std::string none;
    const AnimatorController* data = loaded();
    return data != nullptr ? data->firstClipName() : none;
}

float Animator::normalizedTime() const {
    const AnimatorController* data = loaded();
    if (data == nullptr || !prepared()) return 0.0F;
    const std::shared_ptr<const AnimationClip>& clip = data->states[static_cast<size_t>(state_)].clip;
    // A state with no clip or no length counts as played once, so an exit time of up to 1 is met
    // at once.
    if (!clip || clip->length <= 0.0F) return 1.0F;
    // Two finished passes and 0.5 s into a 2 s clip give 2.25. The value keeps growing over loops,
    // so an exit time of 0.9 is still met in later passes.
    return static_cast<float>(passes_) + time_ / clip->length;
}

bool Animator::takeTransition() {
    const AnimatorController& data = *data_;
    // The list is walked twice, first for transitions from any state and then for those of the
    // current one, so the first group wins wherever it stands in the file.
    for (const bool from_any : {true, false}) {
        for (const AnimatorTransition& transition : data.transitions) {
            const bool is_any = transition.from == AnimatorTransition::kAnyState;
            if (is_any != from_any || (!is_any && transition.from != state_)) continue;
            if (is_any && transition.to == state_) continue;
            // An empty condition list holds, so such a transition waits only for its exit time, or
            // is taken at once if it has none.
            const bool holds =
                std::all_of(transition.conditions.begin(), transition.conditions.end(),
                            [this](const TransitionCondition& c) {
                                return (bools_[static_cast<size_t>(c.parameter)] != 0) == c.value;
                            });
            if (!holds) continue;
            // The time tested is the one reached by the previous step, because `advance` looks for
            // a transition before it moves the time.
            if (transition.exit_time && normalizedTime() < *transition.exit_time) continue;
            enterState(transition.to);
            return true;
        }
    }
    return false;
}

// The frame step.

void Animator::advance(float seconds, AnimatorSystem& system) {
    prepare();
    if (!data_ || !prepared()) return;
    const std::shared_ptr<const AnimatorController> hold =
        data_;  // an event may hand over another controller
    takeTransition();
    const AnimatorState& state = hold->states[static_cast<size_t>(state_)];
    // Without a clip no time passes, yet transitions are still tried every frame, so the state can
    // be left.
    if (!state.clip) return;
    const AnimationClip& clip = *state.clip;
    if (!bound_) bindTracks(clip);

    // A negative speed holds the clip where it is; nothing plays backwards.
    const float step = std::max(seconds * speed * state.speed, 0.0F);
    const bool entered = entered_;
    // Cleared before any event fires. An event that calls Play sets the flag again, and clearing
    // it afterwards would lose the events at time 0 of the new state.
    entered_ = false;
    float from = time_;

    if (clip.length <= 0.0F || !clip.loop) {
        // With length 1, time 0.9 and a step of 0.2 the time stops at 1. The next step runs from 1
        // to 1, an empty range, so an event at the end does not fire twice.
        time_ = std::min(time_ + step, std::max(clip.length, 0.0F));
        writeTracks(clip, time_, system);
        // The pose is written before the events, so their handlers see it. An activation track may
        // just have switched this object off, hence the test.
        if (isActiveAndEnabled()) fireEvents(clip, from, time_, entered);
        return;
    }

    float to = time_ + step;
    int wraps = 0;
    // With length 1, time 0.8 and a step of 1.5, `to` goes from 2.3 to 0.3 with two wraps. Landing
    // exactly on the end counts as time 0 of the next pass.
    while (to >= clip.length && wraps < kMostPassesPerStep) {
        to -= clip.length;
        ++wraps;
    }
    // Passes beyond the limit are dropped here: they fire no events and are not added to
    // `passes_`.
    if (to >= clip.length) to = std::fmod(to, clip.length);
    // Time and passes are stored before events fire, so a Play from an event is not overwritten by
    // this step.
    time_ = to;
    passes_ += wraps;
    writeTracks(clip, time_, system);
    if (!isActiveAndEnabled()) return;

    // In the example above this fires (0.8, 1], then [0, 1], then [0, 0.3]. Later passes include
    // their start so that events at 0 fire on each loop.
    bool include_from = entered;
    for (int pass = 0; pass < wraps; ++pass) {
        if (!fireEvents(clip, from, clip.length, include_from)) return;
        from = 0.0F;
        include_from = true;
    }
    fireEvents(clip, from, time_, include_from);
}

void Animator::bindTracks(const AnimationClip& clip) {
    // Set even when some targets are missing, so the warning below comes once per state entry and
    // not every frame.
    bound_ = true;
    bindings_.assign(clip.tracks.size(), ObjectRef());
    // No key has index -1, so the first write of each stepping track always goes through.
    stepped_keys_.assign(clip.tracks.size(), -1);
    for (size_t i = 0; i < clip.tracks.size(); ++i) {
        const AnimationTrack& track = clip.tracks[i];
        Transform* target = track.path.empty() ? &transform() : transform().find(track.path);
        if (target == nullptr) {
            log::warning(transform().path() + ": animation clip \"" + clip.name + "\" animates \"" +
                         track.path + "\", but there is no such child; that track is skipped");
            continue;
        }
        bindings_[i] = ObjectRef(&target->gameObject());
    }
}

void Animator::writeTracks(const AnimationClip& clip, float time, AnimatorSystem& system) {
    const AnimationRenderHooks& hooks = system.renderHooks();
    for (size_t i = 0; i < clip.tracks.size(); ++i) {
        GameObject* target = bindings_[i].get();
        if (target == nullptr) continue;
        const AnimationTrack& track = clip.tracks[i];
        if (stepsBetweenKeys(track.property)) {
            // Stepping tracks write only when their key changes, so the game may still set the sprite
            // or activation itself between keys.
            const int key = static_cast<int>(keyAtOrBefore(track, time));
            if (key == stepped_keys_[i]) continue;
            stepped_keys_[i] = key;
            const AnimationKey& value = track.keys[static_cast<size_t>(key)];
            if (track.property == TrackProperty::Active) {
                target->setActive(value.value[0] > 0.5F);
            } else if (hooks.setSprite) {
                hooks.setSprite(*target, value.text);
            } else {
                system.reportMissingHook("sprite");
            }
            continue;
        }
        const std::array<float, 4> value = sampleTrack(track, time);
        Transform& transform = target->transform();
        switch (track.property) {
            case TrackProperty::Position:
                transform.setLocalPosition({value[0], value[1], value[2]});
                break;
            case TrackProperty::Rotation: {
                // Only z is animated, from the first channel; x and y are read back so that they
                // keep their values.
                Vec3 euler = transform.localEulerAngles();
                euler.z = value[0];
                transform.setLocalEulerAngles(euler);
                break;
            }
            case TrackProperty::EulerAngles:
                transform.setLocalEulerAngles({value[0], value[1], value[2]});
                break;
            case TrackProperty::Scale:
                transform.setLocalScale({value[0], value[1], value[2]});
                break;
            case TrackProperty::Color:
                if (hooks.setColor) {
                    hooks.setColor(*target, {value[0], value[1], value[2], value[3]});
                } else {
                    system.reportMissingHook("color");
                }
                break;
            case TrackProperty::Alpha:
                if (hooks.setAlpha) {
                    hooks.setAlpha(*target, value[0]);
                } else {
                    system.reportMissingHook("alpha");
                }
                break;
            case TrackProperty::Sprite:
            case TrackProperty::Active:
                break;
        }
    }
}

bool Animator::fireEvents(const AnimationClip& clip, float from, float to, bool includeFrom) {
    for (const AnimationEvent& event : clip.events) {
        const bool inside =
            includeFrom ? event.time >= from && event.time <= to : event.time > from && event.time <= to;
        if (!inside) continue;
        const uint64_t entries = entries_;
        callEvent(clip, event);
        // After a switch the rest of the range belongs to a state no longer playing. After a
        // disable the remaining events of this step are lost, since the time has already moved
        // past them.
        if (entries_ != entries || !isActiveAndEnabled()) return false;
    }
    return true;
}

void Animator::callEvent(const AnimationClip& clip, const AnimationEvent& event) {
    for (const auto& component : gameObject().components()) {
        if (component->isDestroyPending()) continue;
        const TypeInfo* info = component->typeInfo();
        if (info == nullptr || info->findOperation(event.operation) == nullptr) continue;
        component->callOperation(event.operation, event.argument);
        return;
    }
    // The warning is given once per operation name for this animator, even if several clips use
    // that name.
    if (std::find(reported_.begin(), reported_.end(), event.operation) != reported_.end()) return;
    reported_.push_back(event.operation);
    log::warning(transform().path() + ": animation event \"" + event.operation + "\" of clip \"" + clip.name +
                 "\" found no component with that operation on the object");
}

}  // namespace sprout
