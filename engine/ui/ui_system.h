// The UI's event system: finds what lies under the pointer, routes presses to buttons, sliders and
// toggles, keeps the selected element, and draws every canvas over the world.
//
// Frame contract (the frame loop calls these):
//   1. processPointer(state) once per frame, right after input is read and BEFORE physics presses and the
//      scene's updates, so that the scene sees this frame's UI state. It
//        - takes the pointer's position and works out whether it is over the UI (isPointerOverUi);
//        - on a press: if the topmost element under the pointer belongs to an interactable button, slider
//          or toggle, that element is pressed and selected; otherwise (nothing under the pointer, a plain
//          image, a switched-off button) the selection is cleared. So a tap on the scene right after a
//          button finds nothing selected;
//        - while held: drags a pressed slider, and tracks whether the pointer is still over the pressed
//          element (its pressed look);
//        - on a release: clicks the pressed button or toggle when the pointer is still over it;
//          a press that ends anywhere else is cancelled.
//   2. Drawing: appendDrawCommands, through the draw system's overlay once attachTo has been called.
// Element order: canvases by sortingOrder then creation; inside a canvas, depth first in child order with
// parents before their children, so later children draw on top and are hit first.
//
// Screen points are pixels with the origin at the BOTTOM-left, y up (the input convention); drawing
// converts to the renderer's top-left pixels.
#pragma once

#include <vector>

#include "engine/core/core.h"
#include "engine/graphics/draw_system.h"
#include "engine/render/render.h"

namespace sprout {

class Canvas;
class Graphic;
class Selectable;

// The primary pointer this frame.
struct PointerState {
    bool pressed = false;   // went down this frame
    bool held = false;      // is down this frame (also in the frame it went down)
    bool released = false;  // went up this frame
    Vec2 position;          // screen pixels, origin at the bottom-left, y up
};

// One UI graphic under a point; valid during the frame it was found in.
struct UiHit {
    GameObject* object = nullptr;
    Graphic* graphic = nullptr;
};

class UiSystem {
  public:
    UiSystem() = default;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;
    ~UiSystem();

    // Canvases register while enabled.
    void add(Canvas& canvas) { canvases_.push_back(&canvas); }
    void remove(Canvas& canvas) { std::erase(canvases_, &canvas); }
    // Enabled canvases in drawing order, bottom first.
    std::vector<Canvas*> sortedCanvases() const;

    // Screen. Attached to a draw system, the UI draws through its overlay and takes its screen size (the
    // draw system must outlive the attachment; detach() or the destructor removes the overlay).
    void attachTo(DrawSystem& draw);
    void detach();
    void setScreen(ScreenSize screen) { screen_ = screen; }
    ScreenSize screen() const { return draw_ != nullptr ? draw_->screen() : screen_; }

    // Frame.
    void processPointer(const PointerState& pointer);
    void appendDrawCommands(render::Renderer* renderer, render::DrawList& list);

    // Queries. raycastAll lists the raycast targets of active, enabled graphics whose rectangle holds the
    // point, topmost first; switched-off buttons count (they still cover what is under them).
    std::vector<UiHit> raycastAll(Vec2 screenPoint) const;
    // Whether the pointer was over a UI element when processPointer last ran (this frame's answer).
    bool isPointerOverUi() const { return pointer_over_ui_; }
    // Whether the press now held (or released this frame) began over a UI element.
    bool pressBeganOverUi() const { return press_began_over_ui_; }
    const PointerState& pointer() const { return pointer_; }

    // The selected element: set by a press on an interactable element, cleared by a press elsewhere.
    // An element that is inactive or gone is not selected.
    GameObject* currentSelected() const;
    void setSelected(GameObject* object) { selected_ = object; }
    // The element the pointer is pressing, or nullptr.
    Selectable* pressedElement() const;

  private:
    Selectable* selectableUnder(const std::vector<UiHit>& hits) const;

    std::vector<Canvas*> canvases_;
    DrawSystem* draw_ = nullptr;
    ScreenSize screen_;

    PointerState pointer_;
    bool pointer_over_ui_ = false;
    bool press_began_over_ui_ = false;
    ObjectRef selected_;
    ComponentHandle pressed_;
};

// The UI system of a world (a service registered by the frame loop); nullptr when there is none.
UiSystem* uiSystemOf(World& world);

}  // namespace sprout
