// The interfaces a component also derives from to hear about trigger contacts and presses on colliders.
//
//     class Broom : public Component, public TriggerReceiver, public PointerReceiver { ... };
//
// Reports go to every such component of the collider's object that is enabled on an active object, in
// the order the components were added. A receiver may destroy, disable or move anything from inside a
// report, itself included; reports meant for what it removed are then dropped.
#pragma once

namespace sprout {

class Collider2D;

class TriggerReceiver {
  public:
    virtual ~TriggerReceiver() = default;

    // `other` is the collider of the other object of the contact; it stays valid for this call only.
    virtual void onTriggerEnter2D(Collider2D& other) { (void)other; }
    virtual void onTriggerStay2D(Collider2D& other) { (void)other; }
    virtual void onTriggerExit2D(Collider2D& other) { (void)other; }
};

class PointerReceiver {
  public:
    virtual ~PointerReceiver() = default;

    // The pointer went down on this object's collider (the topmost one under it).
    virtual void onPointerDown() {}
    // Every frame after that while the pointer is held, whether it moves or not, inside the collider or not.
    virtual void onPointerDrag() {}
    // The frame the pointer goes up, wherever it is.
    virtual void onPointerUp() {}
    // Right after onPointerUp when the pointer goes up over the very collider it went down on.
    virtual void onPointerClick() {}
};

}  // namespace sprout
