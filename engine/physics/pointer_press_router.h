// Presses on colliders: reports the primary pointer's press, drags and release to the object whose
// collider is topmost under it.
//
// Each frame the frame loop passes the pointer's state to route(), after the physics steps. Then:
//   - The frame the pointer goes down, unless the UI is under it: among the colliders in the physics
//     world containing the world point (triggers included, layers in the mask), the topmost by the depth
//     function wins; among equal depths the collider created last. Its object's receivers get
//     onPointerDown. A disabled or inactive collider is not in the physics world and gets nothing.
//   - Every later frame while the pointer is held, whether it moves or not and wherever it is:
//     onPointerDrag.
//   - The frame it goes up: onPointerUp, then onPointerClick when the topmost collider under the pointer
//     is the one pressed. A press and release in one frame give onPointerDown, then onPointerUp.
// Drags and the release go to the pressed object for as long as it exists, even once its collider is
// disabled (a prop that switches its collider off when pressed still hears its release); receivers hear
// them only while enabled on an active object. Once the pressed object is destroyed nothing more is
// reported for that press. A press that began over the UI reports nothing until the next press.
#pragma once

#include <compare>
#include <cstdint>
#include <functional>

#include "engine/core/handle.h"
#include "engine/core/layers.h"
#include "engine/math/math.h"

namespace sprout {

class Collider2D;
class GameObject;
class PhysicsWorld;
class PointerReceiver;

struct PointerFrame {
    bool wentDown = false;  // pressed in this frame
    bool held = false;      // down during this frame
    bool wentUp = false;    // released in this frame
    Vec2 worldPoint;
    bool overUi = false;  // the UI has a hit under the pointer (or a selection) and takes the press
};

// Drawing depth of an object; higher is nearer the viewer. The drawing area provides the real one.
struct DepthKey {
    int sortingLayer = 0;
    int sortingOrder = 0;
    // clang-tidy 14 takes the defaulted comparison for a literal 0 compared with a pointer.
    auto operator<=>(const DepthKey&) const = default;  // NOLINT(modernize-use-nullptr)
};

using DepthFunction = std::function<DepthKey(const GameObject&)>;

class PointerPressRouter {
  public:
    explicit PointerPressRouter(PhysicsWorld& physics) : physics_(physics) {}

    void route(const PointerFrame& pointer);

    // Ordering of objects under the pointer; without one all depths are equal.
    void setDepthFunction(DepthFunction depth) { depth_ = std::move(depth); }
    void setLayerMask(uint32_t layerMask) { layer_mask_ = layerMask; }

    // The collider a press at `point` would go to, or nullptr.
    Collider2D* topmostAt(Vec2 point);
    // The object of the press in progress, or nullptr.
    GameObject* pressedObject() const { return pressed_object_.get(); }

  private:
    void report(void (*call)(PointerReceiver&));

    PhysicsWorld& physics_;
    DepthFunction depth_;
    uint32_t layer_mask_ = kAllLayers;
    ObjectRef pressed_object_;
    ComponentHandle pressed_collider_;
};

}  // namespace sprout
