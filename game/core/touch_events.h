// The touch protocol of a play scene: the event types MainScript raises and the one subscription a
// scene-level touch handler (item mover, bar, lockers, doors, the lift) holds to hear them.
#pragma once

#include <functional>

#include "engine/core/core.h"

namespace sprout::game {

// The finger a touch event belongs to: 0 for the first finger on the screen (and for the mouse), 1 for
// a second one. A handler keeps its per-touch state by this id, so that a second finger can one day
// carry a second thing; today only the first touch of the list raises events.
using FingerId = int;

// Touch begun carries the screen position in pixels (z = 0).
using TouchBegin = Event<Vec3, FingerId>;
using TouchMoved = Event<FingerId>;
using TouchEnded = Event<FingerId>;
// The platform took the touch away (a call, the notification shade, an app switch). No touch-ended
// event follows; a handler that holds something for the touch lets it go here.
using TouchCancelled = Event<FingerId>;

// Subscribes to the scene's touch events in onEnable and lets go of them in onDisable (or when it is
// destroyed). Handlers left empty are not subscribed.
class TouchSubscription {
  public:
    struct Handlers {
        std::function<void(Vec3 mousePosition, FingerId finger)> begun{};
        std::function<void(FingerId finger)> moved{};
        std::function<void(FingerId finger)> ended{};
        std::function<void(FingerId finger)> cancelled{};
    };

    void subscribe(Handlers handlers);
    void reset();
    bool active() const;

  private:
    Subscription<Vec3, FingerId> begun_;
    Subscription<FingerId> moved_;
    Subscription<FingerId> ended_;
    Subscription<FingerId> cancelled_;
};

}  // namespace sprout::game
