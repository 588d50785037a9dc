// The root of a play scene's input: reads the first touch once per frame and raises the process-wide
// touch events that every scene-level input handler listens to; also carries three scene settings.
#pragma once

#include "engine/core/core.h"
#include "game/core/touch_events.h"

namespace sprout::game {

class MainScript : public Component {
  public:
    MainScript();
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // The scene's dispatcher (the latest one to wake).
    static MainScript* instance;
    // Touch events: process-wide, so subscribers add a handler when enabled and remove it when disabled
    // (a TouchSubscription does both). Each carries the finger's id.
    static TouchBegin OnMouseDown;
    static TouchMoved OnMouseMoved;
    static TouchEnded OnMouseEnded;
    static TouchCancelled OnMouseCancelled;
    // Half the height of the background sprite's bounds, in world units.
    static float maxHeightFromCenter;

    // Designer values.
    bool multiTouch = false;
    ObjectRef bgTransform;
    int minimumSortingOrderForScene = 0;

    static void describe(TypeBuilder<MainScript>& type);

  private:
    bool isTouchEnabled = true;
};

}  // namespace sprout::game
