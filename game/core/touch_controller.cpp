// Picking by sorting order and calling the picked object's callbacks.
#include "game/core/touch_controller.h"

#include "engine/graphics/graphics.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/physics/physics.h"
#include "game/core/ui_pointer.h"

namespace sprout::game {

// Turns the mouse state of each frame into calls on one object's ActionHandler. A press converts
// the pointer to a world point, picks an object there and keeps it in SelectedItem; held frames
// and the release then go to that same object, wherever the pointer has moved. The camera is
// fetched in start, and without one a press picks nothing. The static IsStop silences update for
// whichever controller runs, until it is cleared or another start resets it.
TouchController* TouchController::instance = nullptr;
bool TouchController::IsStop = false;

void ActionHandler::describe(TypeBuilder<ActionHandler>& type) {
    type.field("isDragable", &ActionHandler::isDragable);
}

void TouchController::awake() {
    instance = this;
}

void TouchController::start() {
    myCamera = Camera::main(world());
    SelectedItem = nullptr;
    IsStop = false;
}

void TouchController::onDestroy() {
    // A controller that woke later has already put itself here, so the pointer is cleared only
    // while it still names this one.
    if (instance == this) instance = nullptr;
}

int TouchController::GetHighestSortingOrder(const GameObject& object) {
    int highest = -1;
    // Tells the first sprite from later ones, so negative orders survive: sprites at -5 and -3
    // give -3, where a plain maximum starting from -1 would give -1.
    bool any = false;
    for (const SpriteRenderer* sprite : object.getComponentsInChildren<SpriteRenderer>(true)) {
        highest = any ? std::max(highest, sprite->sortingOrder) : sprite->sortingOrder;
        any = true;
    }
    return highest;
}

GameObject* TouchController::gettingtheSelectedObject(float x, float y) {
    PhysicsWorld* physics = physicsOf(world());
    if (physics == nullptr) return nullptr;
    // Starting from 0 with a strict comparison leaves out objects whose highest order is 0 or
    // less, and those without sprites. On a tie the collider listed first stays: orders 0, 4, 4
    // keep the second object.
    int best = 0;
    GameObject* kept = nullptr;
    for (Collider2D* collider : physics->overlapCircleAll({x, y}, 0.1F)) {
        const int order = GetHighestSortingOrder(collider->gameObject());
        if (order > best) {
            best = order;
            kept = &collider->gameObject();
        }
    }
    return kept;
}

void TouchController::update() {
    if (IsStop) return;
    const Input& input = inputOf(world());
    if (input.mouseButtonDown(0)) {
        if (IsPointerOverUIObject(world())) return;
        const Camera* camera = myCamera.get();
        if (camera == nullptr) return;
        const Vec3 point = camera->screenToWorldPoint(input.mousePosition());
        GameObject* picked = gettingtheSelectedObject(point.x, point.y);
        SelectedItem = picked;
        if (picked != nullptr) {
            if (auto* handler = picked->getComponent<ActionHandler>();
                handler != nullptr && handler->OnMouseDown) {
                handler->OnMouseDown();
            }
            log::info("Object Selected " + picked->name());
        } else {
            log::info("Nothing Selected ");
        }
    } else if (input.mouseButton(0)) {
        if (GameObject* selected = SelectedItem.get()) {
            if (auto* handler = selected->getComponent<ActionHandler>();
                handler != nullptr && handler->isDragable && handler->OnMouseDrag) {
                handler->OnMouseDrag();
            }
        }
    }
    // A separate test, not another else branch, so a press and a release reported in the same
    // frame both reach the object.
    if (input.mouseButtonUp(0)) {
        if (GameObject* selected = SelectedItem.get()) {
            if (auto* handler = selected->getComponent<ActionHandler>();
                handler != nullptr && handler->OnMouseUp) {
                handler->OnMouseUp();
            }
            SelectedItem = nullptr;
        }
    }
}

}  // namespace sprout::game
