// Translation of SDL's input events into the game's raw input events, in screen pixels with y up.
#include "engine/platform/sdl_input.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

namespace sprout::platform {

namespace {

// Finger ids are only unique on their own touch device; mix the device in, and keep clear of the mouse.
PointerId fingerPointer(SDL_TouchID device, SDL_FingerID finger) {
    // Multiplying by an odd constant is one-to-one in 64 bits, so different devices always give
    // different products to mix with the finger id. Device 0 leaves the finger id unchanged.
    const auto mixed = static_cast<PointerId>(static_cast<uint64_t>(finger) ^
                                              (static_cast<uint64_t>(device) * 0x9E3779B97F4A7C15ULL));
    return mixed == mousePointer ? mixed + 1 : mixed;
}

}  // namespace

// The window's renderer should exist by now, because the pixel size is taken from it. Without one,
// points count as pixels until the next size change.
SdlInputSource::SdlInputSource(SDL_Window* window) : window_(window) {
    refreshScreenSize();
}

void SdlInputSource::refreshScreenSize() {
    // Without a window, sizes given through setScreenSize are left alone.
    if (window_ == nullptr) return;
    ScreenSize size;
    SDL_GetWindowSize(window_, &size.pointWidth, &size.pointHeight);
    // Pixels start out equal to points, a scale of 1, and are replaced only when the renderer
    // reports a usable size.
    size.pixelWidth = size.pointWidth;
    size.pixelHeight = size.pointHeight;
    if (SDL_Renderer* renderer = SDL_GetRenderer(window_)) {
        int width = 0;
        int height = 0;
        if (SDL_GetRendererOutputSize(renderer, &width, &height) == 0 && width > 0 && height > 0) {
            size.pixelWidth = width;
            size.pixelHeight = height;
        }
    }
    size_ = size;
}

// Scales points to pixels, then flips y. In a 1280x720 window with 2560x1440 pixels, point (100,
// 50) becomes (200, 1340). A zero window size falls back to a scale of 1 instead of dividing by
// zero.
Vec2 SdlInputSource::fromWindowPoints(float x, float y) const {
    const float scaleX = size_.pointWidth > 0
                             ? static_cast<float>(size_.pixelWidth) / static_cast<float>(size_.pointWidth)
                             : 1.0F;
    const float scaleY = size_.pointHeight > 0
                             ? static_cast<float>(size_.pixelHeight) / static_cast<float>(size_.pointHeight)
                             : 1.0F;
    return {x * scaleX, static_cast<float>(size_.pixelHeight) - y * scaleY};
}

Vec2 SdlInputSource::fromWindowFraction(float x, float y) const {
    // The flip happens on the fraction, before scaling: (0.25, 0.25) on 2560x1440 pixels gives
    // (640, 1080).
    return {x * static_cast<float>(size_.pixelWidth), (1.0F - y) * static_cast<float>(size_.pixelHeight)};
}

void SdlInputSource::pressPointer(PointerId pointer, Vec2 position) {
    // A pointer is listed once however often it is pressed, so cancelPointers sends one cancel for
    // it. The down event goes out either way.
    if (std::find(down_pointers_.begin(), down_pointers_.end(), pointer) == down_pointers_.end()) {
        down_pointers_.push_back(pointer);
    }
    events_.push_back(InputEvent::pointerDown(pointer, position));
}

// The up event is sent even if the pointer is no longer listed, as when a finger lifts after a
// cancel, so receivers must accept an up without a matching down.
void SdlInputSource::liftPointer(PointerId pointer, Vec2 position) {
    std::erase(down_pointers_, pointer);
    events_.push_back(InputEvent::pointerUp(pointer, position));
}

// Emptying the list makes a second call harmless: losing focus and then going to the background
// cancels each pointer once.
void SdlInputSource::cancelPointers() {
    for (const PointerId pointer : down_pointers_) events_.push_back(InputEvent::pointerCancel(pointer));
    down_pointers_.clear();
}

void SdlInputSource::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& finger = event.tfinger;
            // SDL made this touch from the mouse; the mouse cases below already report it.
            if (finger.touchId == SDL_MOUSE_TOUCHID) return;
            const PointerId pointer = fingerPointer(finger.touchId, finger.fingerId);
            const Vec2 position = fromWindowFraction(finger.x, finger.y);
            if (event.type == SDL_FINGERDOWN) {
                pressPointer(pointer, position);
            } else if (event.type == SDL_FINGERUP) {
                liftPointer(pointer, position);
            } else {
                events_.push_back(InputEvent::pointerMove(pointer, position));
            }
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const SDL_MouseButtonEvent& mouse = event.button;
            // The reverse copy, a mouse event made from a touch, is dropped for the same reason.
            if (mouse.which == SDL_TOUCH_MOUSEID) return;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            const Vec2 position = fromWindowPoints(static_cast<float>(mouse.x), static_cast<float>(mouse.y));
            // Only the left button acts as a pointer. The others carry no position and are not
            // listed as down, so cancelPointers sends nothing for them.
            if (mouse.button == SDL_BUTTON_LEFT) {
                if (down) {
                    pressPointer(mousePointer, position);
                } else {
                    liftPointer(mousePointer, position);
                }
            } else if (mouse.button == SDL_BUTTON_RIGHT || mouse.button == SDL_BUTTON_MIDDLE) {
                const int button = mouse.button == SDL_BUTTON_RIGHT ? 1 : 2;
                events_.push_back(down ? InputEvent::buttonDown(button) : InputEvent::buttonUp(button));
            }
            return;
        }
        case SDL_MOUSEMOTION: {
            const SDL_MouseMotionEvent& motion = event.motion;
            if (motion.which == SDL_TOUCH_MOUSEID) return;
            const Vec2 position =
                fromWindowPoints(static_cast<float>(motion.x), static_cast<float>(motion.y));
            // Held is judged by our own list, not by SDL's button state. After a cancel the mouse
            // therefore hovers until the next press, even if the button is still physically down.
            const bool held =
                std::find(down_pointers_.begin(), down_pointers_.end(), mousePointer) != down_pointers_.end();
            events_.push_back(held ? InputEvent::pointerMove(mousePointer, position)
                                   : InputEvent::pointerHover(position));
            return;
        }
        case SDL_KEYDOWN:
            // Holding the key makes SDL repeat the event; only the first press has a repeat value
            // of 0.
            if (event.key.repeat == 0 &&
                (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)) {
                events_.push_back(InputEvent::backKey());
            }
            return;
        case SDL_WINDOWEVENT:
            // Later positions in the queue are converted with the new size, while events already
            // translated keep the old one.
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) refreshScreenSize();
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) cancelPointers();
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            cancelPointers();
            return;
        default:
            return;
    }
}

std::vector<InputEvent> SdlInputSource::takeEvents() {
    // Leaves the queue empty but keeps the list of pressed pointers, so a press taken in one frame
    // can still be moved or cancelled in a later one.
    return std::exchange(events_, {});
}

}  // namespace sprout::platform
