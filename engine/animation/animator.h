// The Animator component: plays the states of a controller on its object and the object's descendants.
//
// Contract:
//   - It starts in the controller's first state, at time 0, with every bool parameter at its declared start.
//   - It is stepped once per frame by the AnimatorSystem, after the tweens. Each step first takes at most
//     one transition (transitions from any state are tried before those of the current state, each group
//     in file order; a transition from any state never restarts the state it leads to), then moves the
//     state's time on by the frame time times `speed` times the state's speed, writes every track, and
//     then fires the events the time passed over.
//   - `play` switches at once and restarts the state from 0; the new pose is written in the next step.
//   - Events fire once per pass of the clip: an event at t fires when a step moves the time from before t
//     to t or past it; events at 0 fire when a state is entered and at each loop; events of a clip that
//     plays once fire at most once. An event calls its operation on the first component of the object
//     that has an operation of that name.
//   - Disabling the animator, or deactivating its object, stops it where it is; it carries on from there
//     (state, time and parameters kept) when enabled again.
//   - Scaled time by default: a time scale of 0 holds it. "UnscaledTime" runs it on real time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_data.h"
#include "engine/core/core.h"

namespace sprout {

class AnimatorSystem;

enum class AnimatorUpdateMode : uint8_t { Normal, UnscaledTime };

template <>
struct EnumNames<AnimatorUpdateMode> {
    static constexpr const char* names[] = {"Normal", "UnscaledTime"};
};

class Animator : public Component {
  public:
    static void describe(TypeBuilder<Animator>& type);

    void awake() override;
    void onEnable() override;

    // Playing.
    void play(const std::string& stateName);
    void setBool(const std::string& parameter, bool value);
    bool getBool(const std::string& parameter) const;

    // Where it is.
    const std::string& currentStateName() const;
    bool isInState(std::string_view stateName) const { return currentStateName() == stateName; }
    // The default state; its clip is what the game calls "the first clip of the controller".
    const std::string& firstStateName() const;
    const std::string& firstClipName() const;
    // Seconds into the current pass, and passes played including the fraction of this one.
    float stateTime() const { return time_; }
    float normalizedTime() const;

    // The controller: named by the `controller` field and loaded on first use (and again when the field
    // names another), or handed over here. A new controller starts from its first state.
    bool hasController() const;
    const AnimatorController* controllerData() const;
    void setController(std::shared_ptr<const AnimatorController> controller);

    // One frame step; the AnimatorSystem calls it.
    void advance(float seconds, AnimatorSystem& system);

    // Scene data.
    AnimatorName controller;
    float speed = 1.0F;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

  private:
    friend class AnimatorSystem;

    // The controller, loading it on first use; nullptr when there is none.
    const AnimatorController* loaded() const;
    // Puts a freshly loaded controller in its first state with its parameters at their start.
    void prepare();
    void enterState(int state);
    bool takeTransition();
    void bindTracks(const AnimationClip& clip);
    void writeTracks(const AnimationClip& clip, float time, AnimatorSystem& system);
    // Fires the events in (from, to], or [from, to] when `includeFrom`; false when an event changed the
    // state or stopped the animator.
    bool fireEvents(const AnimationClip& clip, float from, float to, bool includeFrom);
    void callEvent(const AnimationClip& clip, const AnimationEvent& event);

    // True when the state and parameters belong to the controller now loaded.
    bool prepared() const { return state_ >= 0 && prepared_version_ == data_version_; }

    // Loaded lazily, also from the const queries (another component may ask before this one is awake),
    // and again whenever the `controller` field names another file.
    mutable std::shared_ptr<const AnimatorController> data_;
    mutable std::string data_name_;  // the `controller` name that `data_` was loaded for
    mutable bool load_tried_ = false;
    mutable uint64_t data_version_ = 0;
    uint64_t prepared_version_ = 0;
    bool enlisted_ = false;  // the system holds it in its list

    int state_ = -1;
    float time_ = 0.0F;     // within the current pass
    int passes_ = 0;        // whole passes completed in this state
    bool entered_ = true;   // no step yet since the state was entered
    uint64_t entries_ = 0;  // counts state entries, so a step can tell an event switched state
    std::vector<char> bools_;

    std::vector<ObjectRef> bindings_;  // the target of each track of the current clip
    std::vector<int> stepped_keys_;    // the key last written by each stepping track, -1 for none
    bool bound_ = false;
    std::vector<std::string> reported_;  // event operations already reported missing
};

}  // namespace sprout
