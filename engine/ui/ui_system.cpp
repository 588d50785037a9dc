// The UI event system: ray casts, press routing, selection and drawing the canvases.
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/internal/ui_layout.h"
#include "engine/ui/selectable.h"

namespace sprout {

// Sends one pointer to the UI elements and draws the canvases, with both jobs working from the
// element list of ui_layout. processPointer casts a ray, finds the selectable that owns the
// topmost hit and carries the press from down through drag to up. The press lives in pressed_
// between frames, so processPointer has to run every frame for a press to end.
UiSystem::~UiSystem() {
    detach();
}

std::vector<Canvas*> UiSystem::sortedCanvases() const {
    std::vector<Canvas*> sorted;
    sorted.reserve(canvases_.size());
    for (Canvas* canvas : canvases_) {
        if (canvas->isActiveAndEnabled()) sorted.push_back(canvas);
    }
    // std::sort does not keep the order of equal elements, so the serial settles ties and the
    // order stays the same from frame to frame.
    std::sort(sorted.begin(), sorted.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->serial() < b->serial();
    });
    return sorted;
}

void UiSystem::attachTo(DrawSystem& draw) {
    detach();
    draw_ = &draw;
    // The overlay captures this, so it must be removed before the system goes away; the destructor
    // does so through detach.
    draw.setOverlay(
        [this](render::Renderer& renderer, render::DrawList& list) { appendDrawCommands(&renderer, list); });
}

void UiSystem::detach() {
    if (draw_ != nullptr) draw_->setOverlay(nullptr);
    draw_ = nullptr;
}

std::vector<UiHit> UiSystem::raycastAll(Vec2 screenPoint) const {
    const std::vector<ui_layout::Element> elements = ui_layout::collectElements(sortedCanvases(), screen());
    std::vector<UiHit> hits;
    // Elements come in drawing order, so reading them backwards gives the topmost first.
    for (auto element = elements.rbegin(); element != elements.rend(); ++element) {
        if (!element->graphic->raycastTarget || !element->hitRect.contains(screenPoint)) continue;
        hits.push_back({&element->graphic->gameObject(), element->graphic});
    }
    return hits;
}

Selectable* UiSystem::selectableUnder(const std::vector<UiHit>& hits) const {
    if (hits.empty()) return nullptr;
    // The topmost graphic takes the press for the nearest element that holds it, as a label on a button does.
    for (const Transform* walk = &hits.front().object->transform(); walk != nullptr; walk = walk->parent()) {
        const GameObject& object = walk->gameObject();
        for (Selectable* selectable : object.getComponents<Selectable>()) {
            // An enabled but non-interactable selectable is returned too, so it blocks the press
            // instead of passing it to an outer one.
            if (selectable->isActiveAndEnabled()) return selectable;
        }
        // Checked after the canvas object's own selectables, so those can still take the press,
        // but nothing above the canvas can.
        if (object.getComponent<Canvas>() != nullptr) break;
    }
    return nullptr;
}

GameObject* UiSystem::currentSelected() const {
    GameObject* object = selected_.get();
    if (object == nullptr || !object->activeInHierarchy() || object->isDestroyPending()) return nullptr;
    return object;
}

Selectable* UiSystem::pressedElement() const {
    return dynamic_cast<Selectable*>(pressed_.get());
}

void UiSystem::processPointer(const PointerState& pointer) {
    pointer_ = pointer;
    // Cleared only on an idle frame, so the answer still holds during the frame of the release.
    if (!pointer.pressed && !pointer.held && !pointer.released) press_began_over_ui_ = false;
    const std::vector<UiHit> hits = raycastAll(pointer.position);
    pointer_over_ui_ = !hits.empty();
    Selectable* const under = selectableUnder(hits);

    const auto endPress = [this](Selectable& element) {
        element.pressed_ = false;
        element.pointer_inside_ = false;
        pressed_ = {};
    };
    if (pointer.pressed) {
        // A press still open from before, as when its release was never seen, is dropped without
        // pointerUp.
        if (Selectable* stale = pressedElement()) endPress(*stale);
        press_began_over_ui_ = pointer_over_ui_;
        if (under != nullptr && under->isInteractable()) {
            selected_ = &under->gameObject();
            pressed_ = under;
            under->pressed_ = true;
            under->pointer_inside_ = true;
            // Called after the state is set, so the handler already sees this element as pressed
            // and selected.
            under->pointerDown(pointer.position);
        } else {
            // Nothing to press here: the scene gets this press with nothing selected.
            selected_ = nullptr;
        }
    }

    // Read again through the handle, because pointerDown may have changed what is pressed.
    Selectable* pressed = pressedElement();
    if (pressed == nullptr) return;
    // An element that stops being interactable during a press loses it without a click.
    if (!pressed->isInteractable()) {
        endPress(*pressed);
        return;
    }
    pressed->pointer_inside_ = under == pressed;
    if (pointer.held && !pointer.pressed) pressed->pointerDrag(pointer.position);
    if (pointer.released || !pointer.held) {
        // The press is closed before pointerUp, so the handler finds pressedElement empty. If the
        // pointer is neither held nor released, the press ends silently.
        endPress(*pressed);
        if (pointer.released) pressed->pointerUp(under == pressed);
    }
}

void UiSystem::appendDrawCommands(render::Renderer* renderer, render::DrawList& list) {
    const ScreenSize size = screen();
    const std::vector<ui_layout::Element> elements = ui_layout::collectElements(sortedCanvases(), size);
    for (const ui_layout::Element& element : elements) {
        UiDrawContext context{renderer, list, static_cast<float>(size.height), element.pixelsPerReference};
        element.graphic->appendDrawCommands(context, element.drawRect, element.tint);
    }
}

UiSystem* uiSystemOf(World& world) {
    return world.findService<UiSystem>();
}

}  // namespace sprout
