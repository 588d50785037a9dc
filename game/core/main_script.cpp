// Turning the first touch into the scene's begun, moved and ended events.
#include "game/core/main_script.h"

#include "engine/graphics/sprite_renderer.h"
#include "engine/input/input.h"
#include "game/core/ui_pointer.h"

namespace sprout::game {

// Cleared and set by whichever dispatcher woke last, while the events below keep their handlers
// across scenes, so a handler must remove itself.
MainScript* MainScript::instance = nullptr;
TouchBegin MainScript::OnMouseDown;
TouchMoved MainScript::OnMouseMoved;
TouchEnded MainScript::OnMouseEnded;
TouchCancelled MainScript::OnMouseCancelled;
float MainScript::maxHeightFromCenter = 0.0F;

MainScript::MainScript() {
    isTouchEnabled = true;
}

void MainScript::awake() {
    isTouchEnabled = true;
    instance = this;
    if (GameObject* background = bgTransform.get()) {
        if (const auto* sprite = background->getComponent<SpriteRenderer>()) {
            // The bounds give the full height, so a background 10 units tall yields 5. This
            // happens in awake because ItemMover copies the value in its start. Without a
            // background or sprite the static keeps what it held before.
            maxHeightFromCenter = 0.5F * sprite->bounds().size.y;
        }
    }
}

void MainScript::start() {
    // multiTouch changes what the input gathers; update still reads the touch at index 0 alone.
    inputOf(world()).setMultiTouchEnabled(multiTouch);
}

void MainScript::onDestroy() {
    // A later dispatcher may already have taken the static, so one that is no longer registered
    // must leave it as it is.
    if (instance == this) instance = nullptr;
}

void MainScript::update() {
    Input& input = inputOf(world());
    if (isTouchEnabled) {
        if (input.touchCount() == 0) return;
        // The finger's id goes out with each event, so that a listener can tell whether it is the
        // finger it follows. ItemMover compares it with the finger that did the pick-up.
        const Touch& touch = input.touch(0);
        switch (touch.phase) {
            case TouchPhase::Began:
                // Only the begun event is withheld over the UI. The same touch still raises moved
                // and ended, so listeners must cope with an end that had no beginning, as
                // ItemMover does by checking what it carries.
                if (IsPointerOverUIObject(world())) return;
                OnMouseDown.raise({touch.position.x, touch.position.y, 0.0F}, touch.fingerId);
                break;
            case TouchPhase::Moved:
                OnMouseMoved.raise(touch.fingerId);
                break;
            case TouchPhase::Ended:
                OnMouseEnded.raise(touch.fingerId);
                break;
            case TouchPhase::Canceled:
                // Not an end: handlers that only act on a finished touch stay silent.
                OnMouseCancelled.raise(touch.fingerId);
                break;
            case TouchPhase::Stationary:
                break;
        }
        return;
    }
    // The mouse is the first finger.
    constexpr FingerId mouseFinger = 0;
    if (input.mouseButtonDown(0)) {
        if (!IsPointerOverUIObject(world())) OnMouseDown.raise(input.mousePosition(), mouseFinger);
    } else if (input.mouseButtonUp(0)) {
        OnMouseEnded.raise(mouseFinger);
    } else if (input.mouseButton(0)) {
        OnMouseMoved.raise(mouseFinger);
    }
}

void MainScript::describe(TypeBuilder<MainScript>& type) {
    type.field("multiTouch", &MainScript::multiTouch)
        .field("bgTransform", &MainScript::bgTransform)
        .field("minimumSortingOrderForScene", &MainScript::minimumSortingOrderForScene);
}

}  // namespace sprout::game
