// Applying queued raw events to the frame's touch list, primary pointer, buttons and back key.
#include "engine/input/input.h"

#include <algorithm>
#include <string>

#include "engine/core/assert.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace sprout {

namespace {

// Replays the events queued since the last frame into per-frame state that game code can poll.
// beginFrame() first clears what lasted one frame, then hands each event to its apply method. Such
// a method returns false when the finger or button has already changed in this frame; the event
// then goes back into the queue for the next one. FrameChanges holds those closed fingers and
// buttons for a single beginFrame() call. The reading methods only report the outcome, so they
// give the same answers until the next beginFrame().
bool isLifted(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

}  // namespace

const char* touchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Canceled:
            return "Canceled";
    }
    // Reached only by a value outside the enum.
    return "?";
}

bool Input::FrameChanges::isClosed(PointerId pointer) const {
    return std::find(closed_pointers.begin(), closed_pointers.end(), pointer) != closed_pointers.end();
}

// ---- Frame

void Input::beginFrame() {
    // Touches that lifted last frame leave the list; the rest start the frame still.
    for (size_t index = touches_.size(); index-- > 0;) {
        // Walking backwards keeps the indices still to be visited valid after an erase. Both lists
        // must lose the same index, since they are matched by position.
        if (!isLifted(touches_[index].phase)) continue;
        touches_.erase(touches_.begin() + static_cast<std::ptrdiff_t>(index));
        touch_pointers_.erase(touch_pointers_.begin() + static_cast<std::ptrdiff_t>(index));
    }
    for (Touch& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
    }
    for (ButtonState& button : buttons_) {
        button.down = false;
        button.up = false;
    }
    pointer_delta_ = {};
    back_down_ = false;

    // Extra touches are cancelled after the lifted ones were removed, so their Canceled phase
    // survives until the next beginFrame().
    FrameChanges changes;
    if (cancel_extra_touches_) {
        cancel_extra_touches_ = false;
        if (!multi_touch_) cancelAllButFirstTouch();
    }

    // Waiting events are collected apart, because the queue is being iterated. They keep their
    // order, and after the swap they stand ahead of anything queued later.
    deferred_.clear();
    for (const InputEvent& event : queue_) {
        if (!applyEvent(event, changes)) deferred_.push_back(event);
    }
    std::swap(queue_, deferred_);
}

void Input::setMultiTouchEnabled(bool enabled) {
    if (multi_touch_ == enabled) return;
    multi_touch_ = enabled;
    // Only a request: the touch list must not change in the middle of a frame, so beginFrame()
    // does the cancelling. Switching back on before then withdraws it.
    cancel_extra_touches_ = !enabled;
}

// The primary pointer, when there is one, is the first touch: it landed on an empty screen.
void Input::cancelAllButFirstTouch() {
    for (size_t index = 1; index < touches_.size(); ++index) {
        touches_[index].phase = TouchPhase::Canceled;
        // The finger is still physically down, so its events have to be swallowed until it lifts.
        ignored_pointers_.push_back(touch_pointers_[index]);
    }
}

// Returns false when the event has to wait for the next frame.
bool Input::applyEvent(const InputEvent& event, FrameChanges& changes) {
    switch (event.kind) {
        case InputEventKind::PointerDown:
            return applyPointerDown(event, changes);
        case InputEventKind::PointerMove:
            // For down, move, up in one batch, the first frame shows Began at the landing position
            // and the next applies both the move and the lift. A move closes nothing, so several
            // can add up in one frame.
            if (changes.isClosed(event.pointer)) return false;
            applyPointerMove(event);
            return true;
        case InputEventKind::PointerUp:
        case InputEventKind::PointerCancel:
            return applyPointerLift(event, changes);
        case InputEventKind::PointerHover:
            return applyHover(event, changes);
        case InputEventKind::ButtonDown:
        case InputEventKind::ButtonUp:
            return applyButton(event, changes);
        case InputEventKind::BackKey:
            // Several presses in one batch count as one.
            back_down_ = true;
            return true;
    }
    return true;
}

// ---- Fingers

bool Input::applyPointerDown(const InputEvent& event, FrameChanges& changes) {
    // A finger that lifted in this frame and lands again must wait, or its Ended phase would never
    // be seen.
    if (changes.isClosed(event.pointer)) return false;
    if (isIgnored(event.pointer)) return true;
    if (findTouch(event.pointer) >= 0) {
        // A landing we already know about: the lift in between was lost, so the finger simply moved.
        applyPointerMove(event);
        return true;
    }
    if (!multi_touch_ && !touches_.empty()) {
        // A finger lifting this frame still holds the one place; the newcomer lands next frame.
        const bool placeFreesNextFrame = std::all_of(
            touches_.begin(), touches_.end(), [](const Touch& touch) { return isLifted(touch.phase); });
        if (!placeFreesNextFrame) {
            ignored_pointers_.push_back(event.pointer);
            return true;
        }
        // Closing the pointer makes its later moves and lift wait as well. Otherwise the lift
        // would be applied before the landing and dropped, and the finger would then stay down.
        changes.closed_pointers.push_back(event.pointer);
        return false;
    }
    // Touches that lifted in this frame are still listed but count as gone.
    const bool screenWasEmpty = std::all_of(touches_.begin(), touches_.end(),
                                            [](const Touch& touch) { return isLifted(touch.phase); });
    const bool takesPointer = !has_primary_ && screenWasEmpty;
    // Example with multi-touch on: finger A lifts and B lands in one batch. A's lift closed button
    // 0, so B waits and the game sees the button go up in one frame and down in the next.
    if (takesPointer && changes.closed_buttons[0]) {
        // The pointer already went up this frame; its next press shows in the next one.
        changes.closed_pointers.push_back(event.pointer);
        return false;
    }

    Touch touch;
    touch.fingerId = freeFingerId();
    touch.position = event.position;
    touch.phase = TouchPhase::Began;
    touches_.push_back(touch);
    touch_pointers_.push_back(event.pointer);
    changes.closed_pointers.push_back(event.pointer);

    if (takesPointer) {
        has_primary_ = true;
        primary_pointer_ = event.pointer;
        pointer_position_ = event.position;
        // In field order: down and held, not up.
        buttons_[0] = {true, true, false};
        changes.closed_buttons[0] = true;
    }
    return true;
}

void Input::applyPointerMove(const InputEvent& event) {
    const int index = findTouch(event.pointer);
    if (index < 0) return;  // not tracked: ignored, or its landing was never seen
    Touch& touch = touches_[static_cast<size_t>(index)];
    if (isLifted(touch.phase)) return;
    const Vec2 step = event.position - touch.position;
    touch.position = event.position;
    touch.deltaPosition = touch.deltaPosition + step;
    if (touch.phase != TouchPhase::Began) {
        // Judged by the frame's total movement: 5 pixels right and then 5 back ends as Stationary.
        touch.phase = touch.deltaPosition == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved;
    }
    if (has_primary_ && primary_pointer_ == event.pointer) {
        pointer_position_ = event.position;
        pointer_delta_ = pointer_delta_ + step;
    }
}

bool Input::applyPointerLift(const InputEvent& event, FrameChanges& changes) {
    if (changes.isClosed(event.pointer)) return false;
    const auto ignored = std::find(ignored_pointers_.begin(), ignored_pointers_.end(), event.pointer);
    // An ignored finger has now lifted; forgetting it lets its next landing count.
    if (ignored != ignored_pointers_.end()) {
        ignored_pointers_.erase(ignored);
        return true;
    }
    const int index = findTouch(event.pointer);
    if (index < 0) return true;
    Touch& touch = touches_[static_cast<size_t>(index)];
    if (isLifted(touch.phase)) return true;
    const bool ended = event.kind == InputEventKind::PointerUp;
    // A lift carries a final position, which counts as movement; a cancel's position is not used.
    // This must run before the phase is set, since applyPointerMove leaves lifted touches alone.
    if (ended) applyPointerMove(event);
    touch.phase = ended ? TouchPhase::Ended : TouchPhase::Canceled;
    changes.closed_pointers.push_back(event.pointer);

    if (has_primary_ && primary_pointer_ == event.pointer) {
        // The pointer keeps its last position. Other fingers still down do not inherit it, because
        // only applyPointerDown assigns a primary.
        has_primary_ = false;
        buttons_[0].held = false;
        buttons_[0].up = true;
        changes.closed_buttons[0] = true;
    }
    return true;
}

bool Input::applyHover(const InputEvent& event, FrameChanges& changes) {
    // After a mouse press or release in this frame, hovering waits, so the position stays where
    // the button changed.
    if (changes.isClosed(event.pointer)) return false;
    if (has_primary_) return true;  // a finger owns the pointer
    // The step must be taken before the old position is overwritten.
    pointer_delta_ = pointer_delta_ + (event.position - pointer_position_);
    pointer_position_ = event.position;
    return true;
}

bool Input::applyButton(const InputEvent& event, FrameChanges& changes) {
    // Button 0 is refused here because only touches drive it.
    if (event.button < 1 || event.button > 2) {
        log::warning("Input: mouse button " + std::to_string(event.button) +
                     " is not read; buttons are 1 and 2");
        return true;
    }
    const auto index = static_cast<size_t>(event.button);
    if (changes.closed_buttons[index]) return false;
    ButtonState& button = buttons_[index];
    const bool pressing = event.kind == InputEventKind::ButtonDown;
    // Returns before closing the button, so a repeat does not delay a real change later in the
    // batch.
    if (button.held == pressing) return true;  // a repeat of what we know
    button.held = pressing;
    (pressing ? button.down : button.up) = true;
    // A quick click, down and up in one batch, therefore shows down in this frame and up in the
    // next.
    changes.closed_buttons[index] = true;
    return true;
}

int Input::findTouch(PointerId pointer) const {
    const auto found = std::find(touch_pointers_.begin(), touch_pointers_.end(), pointer);
    // The index also fits touches_, as both lists grow and shrink together.
    return found == touch_pointers_.end() ? -1 : static_cast<int>(found - touch_pointers_.begin());
}

// Always ends, since n listed touches can occupy at most n numbers. With 0 and 2 in use it returns
// 1. A touch that lifted in this frame still holds its number.
int Input::freeFingerId() const {
    for (int candidate = 0;; ++candidate) {
        const bool used = std::any_of(touches_.begin(), touches_.end(), [candidate](const Touch& touch) {
            return touch.fingerId == candidate;
        });
        if (!used) return candidate;
    }
}

bool Input::isIgnored(PointerId pointer) const {
    return std::find(ignored_pointers_.begin(), ignored_pointers_.end(), pointer) != ignored_pointers_.end();
}

// ---- Reading

const Touch& Input::touch(int index) const {
    // Static, so the reference returned for a bad index stays valid.
    static const Touch none;
    SPROUT_ASSERT(index >= 0 && index < touchCount(), "touch index out of range; check touchCount() first");
    if (index < 0 || index >= touchCount()) return none;
    return touches_[static_cast<size_t>(index)];
}

bool Input::mouseButtonDown(int button) const {
    SPROUT_ASSERT(button >= 0 && button <= 2, "mouse buttons are 0, 1 and 2");
    // The range is tested again so that a bad button reads false instead of indexing past the
    // array where the assert does not stop the program.
    return button >= 0 && button <= 2 && buttons_[button].down;
}

bool Input::mouseButton(int button) const {
    SPROUT_ASSERT(button >= 0 && button <= 2, "mouse buttons are 0, 1 and 2");
    return button >= 0 && button <= 2 && buttons_[button].held;
}

bool Input::mouseButtonUp(int button) const {
    SPROUT_ASSERT(button >= 0 && button <= 2, "mouse buttons are 0, 1 and 2");
    return button >= 0 && button <= 2 && buttons_[button].up;
}

float Input::axis(std::string_view name) const {
    // 10 pixels to the right read as 1.0.
    if (name == "Mouse X") return pointer_delta_.x * mouseAxisPerPixel;
    if (name == "Mouse Y") return pointer_delta_.y * mouseAxisPerPixel;
    const bool reported = std::find(reported_axis_names_.begin(), reported_axis_names_.end(), name) !=
                          reported_axis_names_.end();
    if (!reported) {
        // Remembering the name keeps a misspelt axis polled every frame from flooding the log; the
        // list is mutable because reading is const.
        reported_axis_names_.emplace_back(name);
        log::error("Input: no axis named '" + std::string(name) + "'; the axes are 'Mouse X' and 'Mouse Y'");
    }
    return 0.0F;
}

Input& inputOf(World& world) {
    Input* input = world.findService<Input>();
    SPROUT_ASSERT(input != nullptr, "the frame loop registers the Input service before any component runs");
    if (input != nullptr) return *input;
    // Release builds carry on with an input that never sees a finger.
    static Input idle;
    // Reset on every call, so events that a caller queued into the idle input do not carry over.
    idle = Input{};
    return idle;
}

}  // namespace sprout
