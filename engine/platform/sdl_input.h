// The real window's input: SDL's finger, mouse and key events turned into the game's raw input events.
//
// The frame loop hands every polled SDL event to handleEvent and, before Input::beginFrame, moves
// takeEvents() into the Input. Positions come out in the game's screen pixels (drawable pixels, origin
// at the bottom-left corner, y up): SDL gives the mouse in window points from the top-left corner and
// fingers as fractions of the window, so the source keeps the window's size in points and in pixels.
//
// What maps to what:
//   finger down / motion / up              PointerDown / PointerMove / PointerUp of that finger
//   left mouse button down / up            PointerDown / PointerUp of mousePointer (a synthetic finger)
//   mouse motion                           PointerMove while the left button is down, else PointerHover
//   right / middle mouse button            ButtonDown / ButtonUp of button 1 / 2
//   Escape or the Android back key         BackKey (key repeats are not presses)
//   focus lost, app sent to background     PointerCancel of every finger (and the mouse) that is down
// SDL's own copies (mouse events made from touches, touches made from the mouse) are dropped, so one
// finger is never seen twice.
#pragma once

#include <vector>

#include "engine/input/input_event.h"

struct SDL_Window;
union SDL_Event;

namespace sprout::platform {

struct ScreenSize {
    int pointWidth = 0;  // the window in points, as SDL reports the mouse
    int pointHeight = 0;
    int pixelWidth = 0;  // the drawable area in pixels, as the game reads positions
    int pixelHeight = 0;
};

class SdlInputSource {
  public:
    SdlInputSource() = default;
    // Reads the window's sizes now and again whenever SDL reports that it changed.
    explicit SdlInputSource(SDL_Window* window);

    // For a source without a window (tests) or a renderer drawing at a size of its own.
    void setScreenSize(const ScreenSize& size) { size_ = size; }
    const ScreenSize& screenSize() const { return size_; }

    // Translates one event from SDL's queue; anything that is not input is left alone.
    void handleEvent(const SDL_Event& event);
    // The events translated since the last call, in the order SDL reported them.
    std::vector<InputEvent> takeEvents();

  private:
    void refreshScreenSize();
    Vec2 fromWindowPoints(float x, float y) const;
    Vec2 fromWindowFraction(float x, float y) const;
    void pressPointer(PointerId pointer, Vec2 position);
    void liftPointer(PointerId pointer, Vec2 position);
    void cancelPointers();

    SDL_Window* window_ = nullptr;
    ScreenSize size_;
    std::vector<InputEvent> events_;
    std::vector<PointerId> down_pointers_;
};

}  // namespace sprout::platform
