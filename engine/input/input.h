// The game's input for the current frame: the touch list, the primary pointer, the back key and the
// pointer axes. The area's public header; the script language lives in input_script.h.
//
// Screen positions are pixels with the origin at the BOTTOM-left corner, x to the right and y up, as the
// game's code expects (a point on the top edge has y = screen height). SDL counts y down from the top;
// screenFromTopLeft converts.
//
// Frame model. Sources queue raw events (input_event.h) between frames; beginFrame() applies them in
// order and computes this frame's phases. Each finger changes phase at most once per frame: once it has
// landed, lifted or been cancelled in a frame, its later events wait for the next frame. So a finger that
// lands and lifts between two frames reports Began in one frame and Ended in the next, and reports its
// landing position in the Began frame. A finger that is down without moving reports Stationary every
// frame. Ended and Canceled touches stay in the list for that one frame.
//
// Touch list. Touches are listed in the order their fingers landed; fingerId is the lowest number not in
// use by another listed touch. With multi-touch off only one finger is tracked: a finger landing while
// another is listed is ignored until it lifts, and switching multi-touch off cancels all touches but the
// first (they report Canceled in the next frame).
//
// Primary pointer (mouse button 0 and mousePosition). The first finger to land while no other finger is
// down drives it: the button goes down in that touch's Began frame, is held while it is down and goes up
// in its Ended or Canceled frame; the position follows it. Fingers that land while it is down never take
// the pointer over, even after it lifts; the next finger to land on an empty screen does. A desktop
// mouse reports its left button as a finger (mousePointer), so the touch list and the pointer behave
// alike for mouse and finger; moving the mouse with the button up moves the pointer position only.
// Mouse buttons 1 (right) and 2 (middle) are plain buttons.
//
// Axes. "Mouse X" is the pointer's horizontal movement this frame in pixels times mouseAxisPerPixel
// (0.1, the usual mouse sensitivity), positive to the right; "Mouse Y" the same upwards. The jump of
// the pointer to where a finger lands is not movement.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_event.h"
#include "engine/input/input_script.h"
#include "engine/math/math.h"

namespace sprout {

class World;

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };
const char* touchPhaseName(TouchPhase phase);

struct Touch {
    int fingerId = 0;
    Vec2 position;       // screen pixels, y up
    Vec2 deltaPosition;  // movement since the last frame; zero in the Began frame
    TouchPhase phase = TouchPhase::Stationary;
};

inline constexpr float mouseAxisPerPixel = 0.1F;

// From SDL's pixels (origin at the top-left corner, y down) to the game's (bottom-left, y up).
constexpr Vec2 screenFromTopLeft(Vec2 topLeftPixels, float screenHeight) {
    return {topLeftPixels.x, screenHeight - topLeftPixels.y};
}
constexpr Vec2 topLeftFromScreen(Vec2 screenPixels, float screenHeight) {
    return {screenPixels.x, screenHeight - screenPixels.y};
}

class Input {
  public:
    // Frame. Events queued now are seen from the next beginFrame() on.
    void queueEvent(const InputEvent& event) { queue_.push_back(event); }
    void queueEvents(std::span<const InputEvent> events) {
        queue_.insert(queue_.end(), events.begin(), events.end());
    }
    void beginFrame();
    size_t pendingEventCount() const { return queue_.size(); }

    // Touches of this frame.
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int index) const;
    std::span<const Touch> touches() const { return touches_; }
    bool multiTouchEnabled() const { return multi_touch_; }
    void setMultiTouchEnabled(bool enabled);

    // The primary pointer: button 0 (finger or left mouse button), 1 (right) and 2 (middle).
    bool mouseButtonDown(int button) const;  // went down this frame
    bool mouseButton(int button) const;      // is down this frame
    bool mouseButtonUp(int button) const;    // went up this frame
    Vec3 mousePosition() const { return {pointer_position_.x, pointer_position_.y, 0.0F}; }
    Vec2 pointerDelta() const { return pointer_delta_; }
    // "Mouse X" or "Mouse Y"; any other name logs an error once and reads 0.
    float axis(std::string_view name) const;

    // Keys.
    bool backKeyDown() const { return back_down_; }

  private:
    struct ButtonState {
        bool down = false;
        bool held = false;
        bool up = false;
    };
    // What one beginFrame() has already changed, so that later events of the same finger wait.
    struct FrameChanges {
        std::vector<PointerId> closed_pointers;
        bool closed_buttons[3] = {false, false, false};
        bool isClosed(PointerId pointer) const;
    };

    bool applyEvent(const InputEvent& event, FrameChanges& changes);
    bool applyPointerDown(const InputEvent& event, FrameChanges& changes);
    void applyPointerMove(const InputEvent& event);
    bool applyPointerLift(const InputEvent& event, FrameChanges& changes);
    bool applyHover(const InputEvent& event, FrameChanges& changes);
    bool applyButton(const InputEvent& event, FrameChanges& changes);
    int findTouch(PointerId pointer) const;
    int freeFingerId() const;
    bool isIgnored(PointerId pointer) const;
    void cancelAllButFirstTouch();

    std::vector<InputEvent> queue_;
    std::vector<InputEvent> deferred_;

    // touches_[i] belongs to the finger touch_pointers_[i].
    std::vector<Touch> touches_;
    std::vector<PointerId> touch_pointers_;
    std::vector<PointerId> ignored_pointers_;  // down but not tracked (multi-touch off)
    bool multi_touch_ = true;
    bool cancel_extra_touches_ = false;

    bool has_primary_ = false;
    PointerId primary_pointer_ = 0;
    ButtonState buttons_[3];
    Vec2 pointer_position_;
    Vec2 pointer_delta_;
    bool back_down_ = false;

    mutable std::vector<std::string> reported_axis_names_;
};

// The input service of a world, registered by the frame loop. Asserts when there is none; in a release
// build it then hands back an idle input, so a frame simply sees no touches.
Input& inputOf(World& world);

}  // namespace sprout
