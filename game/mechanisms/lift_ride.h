// A lift ride between floor scenes: the passengers carried from one cabin to the next, and the watch
// that lets the ride's holds go when the ride ends some other way (a floor without a lift, a floor
// scene that would not load). It lives on an object that survives the scene change.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/core.h"

namespace sprout::game {

class ElevatorHandling;

class LiftRide : public Component {
  public:
    void update() override;
    void onDestroy() override;

    // The ride under way, or nullptr.
    static LiftRide* current;

    // Boards the objects standing on the cabin's placing areas and holds them out of the scene.
    // `levelStep` is how the ride changed the floor counter, given back should the ride be called off.
    static LiftRide& begin(ElevatorHandling& from, int levelStep);
    // Puts the passengers on the same places of the arriving cabin and ends the ride.
    void arriveIn(ElevatorHandling& cabin);
    // The arriving lift has let the holds go: nothing is left to watch.
    void end();
    // The scene change has been asked for.
    void loadRequested() { load_requested_ = true; }

    size_t passengerCount() const { return passengers_.size(); }

  private:
    // A field of a passenger that names objects outside it, as scene paths to look up on arrival.
    struct Relink {
        ComponentHandle component;
        const FieldInfo* field = nullptr;
        nlohmann::json value;
    };
    struct Passenger {
        ObjectRef object;
        size_t area = 0;
        size_t point = 0;
        std::vector<Relink> relinks;
    };

    void board(GameObject& object, size_t area, size_t point);
    void relink(Passenger& passenger);
    void letGo();

    std::vector<Passenger> passengers_;
    ComponentRef<ElevatorHandling> from_;
    int from_scene_ = 0;
    int level_step_ = 0;
    bool load_requested_ = false;
    float seconds_since_load_ = 0.0F;
};

}  // namespace sprout::game
