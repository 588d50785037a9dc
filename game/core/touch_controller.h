// A self-contained pointer picker: picks the object under the pointer by sprite sorting order and
// calls the callbacks its ActionHandler carries. Nothing else depends on it.
#pragma once

#include <functional>

#include "engine/core/core.h"

namespace sprout {
class Camera;
}

namespace sprout::game {

// Placed on pickable objects; the object's own code assigns the callbacks.
class ActionHandler : public Component {
  public:
    bool isDragable = false;
    std::function<void()> OnMouseDown;
    std::function<void()> OnMouseDrag;
    std::function<void()> OnMouseUp;

    static void describe(TypeBuilder<ActionHandler>& type);
};

class TouchController : public Component {
  public:
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    static TouchController* instance;
    // While set the controller does nothing.
    static bool IsStop;
    ObjectRef SelectedItem;

    // The object at a world point whose sprites reach the highest sorting order (at least 1).
    GameObject* gettingtheSelectedObject(float x, float y);
    // Largest sorting order among the sprites of the object and its descendants, inactive ones
    // included; -1 when it has none.
    static int GetHighestSortingOrder(const GameObject& object);

  private:
    ComponentRef<Camera> myCamera;
};

}  // namespace sprout::game
