// Raw input as a source reports it between frames: fingers, the mouse and the back key.
//
// Every source (the SDL window, a text script) produces these same events, so the game cannot tell a
// finger from a script. Positions are in the game's screen pixels: origin at the BOTTOM-left corner of
// the screen, x to the right, y up (see screenFromTopLeft in input.h for SDL's top-left pixels).
// Data only: this header needs no library.
#pragma once

#include <cstdint>
#include <limits>

#include "engine/math/math.h"

namespace sprout {

// Tells one finger (or the mouse) from another for as long as it is down. Sources pick their own ids;
// the mouse always uses mousePointer.
using PointerId = int64_t;
inline constexpr PointerId mousePointer = std::numeric_limits<PointerId>::min();

enum class InputEventKind : uint8_t {
    PointerDown,    // a finger lands, or the left mouse button goes down
    PointerMove,    // a finger that is down moves (or the mouse with its left button held)
    PointerUp,      // a finger lifts, or the left mouse button goes up
    PointerCancel,  // the system took the finger away (focus lost, a call came in)
    PointerHover,   // the mouse moves with its left button up
    ButtonDown,     // mouse button 1 (right) or 2 (middle) goes down
    ButtonUp,
    BackKey,  // Escape on a desktop, the back key on a phone
};

struct InputEvent {
    InputEventKind kind = InputEventKind::PointerMove;
    PointerId pointer = 0;  // for the Pointer kinds
    Vec2 position;          // screen pixels, y up; for down, move, up and hover
    int button = 0;         // for ButtonDown and ButtonUp: 1 or 2

    static constexpr InputEvent pointerDown(PointerId pointer, Vec2 position) {
        return {InputEventKind::PointerDown, pointer, position, 0};
    }
    static constexpr InputEvent pointerMove(PointerId pointer, Vec2 position) {
        return {InputEventKind::PointerMove, pointer, position, 0};
    }
    static constexpr InputEvent pointerUp(PointerId pointer, Vec2 position) {
        return {InputEventKind::PointerUp, pointer, position, 0};
    }
    static constexpr InputEvent pointerCancel(PointerId pointer) {
        return {InputEventKind::PointerCancel, pointer, {}, 0};
    }
    static constexpr InputEvent pointerHover(Vec2 position) {
        return {InputEventKind::PointerHover, mousePointer, position, 0};
    }
    static constexpr InputEvent buttonDown(int button) { return {InputEventKind::ButtonDown, 0, {}, button}; }
    static constexpr InputEvent buttonUp(int button) { return {InputEventKind::ButtonUp, 0, {}, button}; }
    static constexpr InputEvent backKey() { return {InputEventKind::BackKey, 0, {}, 0}; }
};

}  // namespace sprout
