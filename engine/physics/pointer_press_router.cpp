// Presses on colliders: picking the topmost collider under the pointer and following its press.
#include "engine/physics/pointer_press_router.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/receivers.h"

namespace sprout {

Collider2D* PointerPressRouter::topmostAt(Vec2 point) {
    // The candidates come oldest first, so on equal depth the later one replaces the earlier.
    Collider2D* best = nullptr;
    DepthKey best_depth;
    for (Collider2D* candidate : physics_.overlapPointAll(point, layer_mask_)) {
        // Without a depth function all keys are equal, and the newest collider wins.
        const DepthKey depth = depth_ ? depth_(candidate->gameObject()) : DepthKey{};
        // Keys compare by sortingLayer first, then sortingOrder: (1, 0) beats (0, 9).
        if (best == nullptr || depth >= best_depth) {
            best = candidate;
            best_depth = depth;
        }
    }
    return best;
}

void PointerPressRouter::route(const PointerFrame& pointer) {
    // A new press replaces any earlier one, even one whose release never came. Over the UI the
    // object stays empty, which silences later drags and the release.
    if (pointer.wentDown) {
        pressed_object_ = nullptr;
        pressed_collider_ = ComponentHandle();
        if (!pointer.overUi) {
            if (Collider2D* pressed = topmostAt(pointer.worldPoint)) {
                pressed_object_ = &pressed->gameObject();
                pressed_collider_ = pressed;
                report([](PointerReceiver& receiver) { receiver.onPointerDown(); });
            }
        }
    } else if (pointer.held && !pointer.wentUp) {
        report([](PointerReceiver& receiver) { receiver.onPointerDrag(); });
    }

    // Not an else branch, so a press and release in the same frame are both handled.
    if (pointer.wentUp && pressed_object_) {
        report([](PointerReceiver& receiver) { receiver.onPointerUp(); });
        // Looked up again after onPointerUp, whose receivers may have destroyed or moved things.
        // The pick below is likewise made afresh.
        Collider2D* pressed = static_cast<Collider2D*>(pressed_collider_.get());
        if (pressed != nullptr && pressed_object_ && topmostAt(pointer.worldPoint) == pressed) {
            report([](PointerReceiver& receiver) { receiver.onPointerClick(); });
        }
        pressed_object_ = nullptr;
        pressed_collider_ = ComponentHandle();
    }
}

void PointerPressRouter::report(void (*call)(PointerReceiver&)) {
    GameObject* object = pressed_object_.get();
    if (object == nullptr) return;
    // An object awaiting destruction ends the press here, so later calls find nothing to report
    // to.
    if (object->isDestroyPending()) {
        pressed_object_ = nullptr;
        pressed_collider_ = ComponentHandle();
        return;
    }
    // Handles are gathered before any call, because a receiver may add or remove components. Each
    // is checked again just before its turn.
    std::vector<ComponentHandle> receivers;
    for (const auto& component : object->components()) {
        if (dynamic_cast<PointerReceiver*>(component.get()) != nullptr)
            receivers.emplace_back(component.get());
    }
    for (const ComponentHandle& handle : receivers) {
        Component* component = handle.get();
        if (component == nullptr || !component->isActiveAndEnabled()) continue;
        // Once a receiver has destroyed or deactivated the object, the remaining ones hear nothing
        // of this report.
        if (component->gameObject().isDestroyPending() || !component->gameObject().activeInHierarchy())
            return;
        call(*dynamic_cast<PointerReceiver*>(component));
    }
}

}  // namespace sprout
