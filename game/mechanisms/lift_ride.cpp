// Carrying the passengers between floors, and letting a ride's holds go however it ends.
#include "game/mechanisms/lift_ride.h"

#include <functional>

#include "engine/log/log.h"
#include "engine/physics/physics.h"
#include "game/core/camera_controller.h"
#include "game/core/game_manager.h"
#include "game/core/interactable.h"
#include "game/core/item_mover.h"
#include "game/core/placing_object_data.h"
#include "game/mechanisms/elevator_handling.h"

namespace sprout::game {

namespace {

// How long the watch waits for a floor scene to load, and for a lift on a new floor to take over.
constexpr float kLiftLoadWaitSeconds = 1.0F;
// Added to the load wait on the same clock, so a new floor's lift has until 1.5 seconds after the
// load was requested. A load that took 0.9 seconds leaves it 0.6.
constexpr float kLiftArrivalWaitSeconds = 0.5F;

// Writes references from a passenger: inside it by object id (the passenger survives the ride), outside
// it by the path of the target, to be looked up again on the next floor.
class PassengerWriter final : public WriteContext {
  public:
    explicit PassengerWriter(const GameObject& passenger) : passenger_(passenger) {}
    nlohmann::json referenceTo(const GameObject* target) const override {
        if (target == nullptr) return nullptr;
        if (target->transform().isChildOf(passenger_.transform())) {
            // Index and generation together are enough to find the object again without a lookup
            // by name.
            return {{"objectId", {target->id().index, target->id().generation}}};
        }
        return {{"scenePath", target->transform().path()}};
    }

  private:
    const GameObject& passenger_;
};

// Reads them back in the arriving scene; a path with nothing behind it there reads as none.
class ArrivalReader final : public LoadContext {
  public:
    explicit ArrivalReader(World& world) : world_(world) {}
    bool resolveObject(const nlohmann::json& reference, ObjectRef& out, std::string& error) override {
        // Cleared first, so a null reference or a path that finds nothing leaves none instead of
        // the old target.
        out = nullptr;
        if (reference.is_null()) return true;
        if (!reference.is_object()) return error = "a passenger's reference is not an object", false;
        // A reference may come wrapped in a "ref" entry; it is unwrapped and resolved by the same
        // rules.
        if (reference.contains("ref")) return resolveObject(reference["ref"], out, error);
        if (reference.contains("objectId")) {
            const auto& id = reference["objectId"];
            out = ObjectRef(&world_, ObjectId{id[0].get<uint32_t>(), id[1].get<uint32_t>()});
            return true;
        }
        if (reference.contains("scenePath"))
            out = world_.findObject(reference["scenePath"].get<std::string>());
        return true;
    }
    // The values were written from these same components at boarding, so asset names are accepted
    // as they are.
    bool checkAsset(std::string_view, const std::string&, std::string&) override { return true; }
    World& world() override { return world_; }

  private:
    World& world_;
};

// Searches lists and nested objects as well. One outside path is enough to keep the whole field,
// which is why a saved value can mix paths and object ids and ArrivalReader accepts both.
bool passengerNamesOutside(const nlohmann::json& value) {
    if (value.is_object()) {
        if (value.contains("scenePath")) return true;
        for (const auto& [key, item] : value.items()) {
            if (passengerNamesOutside(item)) return true;
        }
    } else if (value.is_array()) {
        for (const auto& item : value) {
            if (passengerNamesOutside(item)) return true;
        }
    }
    return false;
}

PlacingObjectData* cabinAreaOf(const ElevatorHandling& cabin, size_t index) {
    if (index >= cabin.arrayOfAreaUnderConsidration.size()) return nullptr;
    const Collider2D* collider = cabin.arrayOfAreaUnderConsidration[index].get();
    return collider != nullptr ? collider->gameObject().getComponent<PlacingObjectData>() : nullptr;
}

// A point counts as free when it has no child. Passengers are parented one by one, so a place just
// given away is not offered to the next.
GameObject* freeCabinPoint(const PlacingObjectData& area, size_t index) {
    if (index >= area.arrayOfPoints.size()) return nullptr;
    GameObject* point = area.arrayOfPoints[index].get();
    return point != nullptr && point->transform().childCount() == 0 ? point : nullptr;
}

// Undoes the holds that ElevatorHandling::ride set and raises ForLift so that a lift takes taps
// again.
void releaseLiftRideHolds() {
    CameraController::stop = false;
    ItemMover::stop = false;
    GameManager& flags = GameManager::Instance();
    flags.ForMiniGame = false;
    flags.ForUI = false;
    flags.ForLift = true;
}

}  // namespace

LiftRide* LiftRide::current = nullptr;

// ---- Boarding.

LiftRide& LiftRide::begin(ElevatorHandling& from, int levelStep) {
    World& world = from.world();
    // There is one ride at a time; a carrier left from an earlier one is removed first.
    if (current != nullptr) world.destroy(current->gameObject());
    GameObject& carrier = world.createObject("Lift Ride");
    // The carrier has to outlast the scene change, and the passengers outlast it as its children.
    world.markPersistent(carrier);
    LiftRide& ride = carrier.addComponent<LiftRide>();
    ride.from_ = &from;
    // The watch and arriveIn compare this with the current scene to tell whether the old floor has
    // been left.
    ride.from_scene_ = world.currentScene();
    ride.level_step_ = levelStep;
    for (size_t a = 0; a < from.arrayOfAreaUnderConsidration.size(); ++a) {
        const PlacingObjectData* area = cabinAreaOf(from, a);
        if (area == nullptr) continue;
        for (size_t p = 0; p < area->arrayOfPoints.size(); ++p) {
            const GameObject* point = area->arrayOfPoints[p].get();
            if (point == nullptr || point->transform().childCount() == 0) continue;
            // The first child of a point is its passenger, and it boards only if it has an
            // Interactable. Anything else stays behind with the floor.
            GameObject& standing = point->transform().child(0)->gameObject();
            if (standing.getComponent<Interactable>() != nullptr) ride.board(standing, a, p);
        }
    }
    current = &ride;
    return ride;
}

// Saves the fields that refer to things on the old floor, then moves the object onto the carrier.
// The area and point numbers are kept so that it can take the same place in the next cabin.
void LiftRide::board(GameObject& object, size_t area, size_t point) {
    Passenger passenger{&object, area, point, {}};
    const PassengerWriter writer(object);
    // An explicit stack walks the object and everything beneath it, so what a passenger carries
    // has its references saved too.
    std::vector<const GameObject*> stack{&object};
    while (!stack.empty()) {
        const GameObject* part = stack.back();
        stack.pop_back();
        for (const auto& component : part->components()) {
            const TypeInfo* type = component->typeInfo();
            if (type == nullptr) continue;
            for (const FieldInfo& field : type->fields) {
                nlohmann::json value = field.write(*component, writer);
                // Fields without an outside path need no repair, since the component itself
                // travels along with its values.
                if (passengerNamesOutside(value))
                    passenger.relinks.push_back({component.get(), &field, std::move(value)});
            }
        }
        for (const Transform* child : part->transform().children()) stack.push_back(&child->gameObject());
    }
    object.transform().setParent(&transform(), true);
    passengers_.push_back(std::move(passenger));
}

// ---- Arriving.

void LiftRide::arriveIn(ElevatorHandling& cabin) {
    // A cabin that starts while the old floor is still the current scene is not the destination,
    // so the passengers stay aboard.
    if (world().currentScene() == from_scene_) return;
    for (Passenger& passenger : passengers_) {
        GameObject* object = passenger.object.get();
        if (object == nullptr) continue;
        auto* interactable = object->getComponent<Interactable>();
        PlacingObjectData* area = cabinAreaOf(cabin, passenger.area);
        // The same area and point are tried first. For a passenger from point 2 of area 1, a cabin
        // with only two points there gives none, and the search below starts at area 0, point 0.
        GameObject* point = area != nullptr ? freeCabinPoint(*area, passenger.point) : nullptr;
        // A cabin shaped otherwise: the first free place of any of its areas.
        for (size_t a = 0; point == nullptr && a < cabin.arrayOfAreaUnderConsidration.size(); ++a) {
            // Overwrites area on purpose: the sorting order further down must come from the area
            // that really took the passenger.
            area = cabinAreaOf(cabin, a);
            for (size_t p = 0; point == nullptr && area != nullptr && p < area->arrayOfPoints.size(); ++p)
                point = freeCabinPoint(*area, p);
        }
        relink(passenger);
        // With no place left the object is set down at the cabin's position instead of being lost
        // with the carrier.
        if (point == nullptr || interactable == nullptr) {
            object->transform().setParent(nullptr, true);
            object->transform().setWorldPosition(cabin.transform().worldPosition());
            if (interactable != nullptr) interactable->InteractedWith();
            continue;
        }
        object->transform().setParent(&point->transform(), false);
        object->transform().setLocalPosition({0, 0, 0});
        // The scale and rotation come from the Interactable's stored originals, not from the pose
        // it had on the old floor.
        object->transform().setLocalRotation(interactable->originalRotation);
        object->transform().setLocalScale(interactable->originalScale);
        interactable->ChildOfPAO = true;
        interactable->ChangeMySortingOrderAccordingToPlace(area->getSortingOrderToPlace(),
                                                           kDefaultSortingLayer);
        // A reset brings it, and whatever it carries, back to where it arrived: their starts on the old
        // floor went with that floor.
        for (Interactable* carried : object->getComponentsInChildren<Interactable>())
            carried->startFromHere();
    }
    passengers_.clear();
    // Each living passenger has left the carrier by now, so destroying it takes none of them
    // along. The shared holds are not released here; the new cabin's DelayToOn does that.
    end();
}

void LiftRide::relink(Passenger& passenger) {
    ArrivalReader reader(world());
    for (Relink& link : passenger.relinks) {
        Component* component = link.component.get();
        if (component == nullptr) continue;
        std::string error;
        // A path that finds nothing is no error to the reader and simply gives none. A field that
        // fails is logged and the remaining ones are still restored.
        if (!link.field->read(*component, link.value, reader, error)) {
            log::warning("A lift passenger's " + component->typeName() + "." + link.field->name +
                         " could not be found again on this floor: " + error);
        }
    }
}

void LiftRide::end() {
    // Cleared at once, so code that tests current right after this call already sees no ride.
    if (current == this) current = nullptr;
    world().destroy(gameObject());
}

void LiftRide::onDestroy() {
    // The comparison matters when begin replaces a ride: the old carrier's destruction must not
    // clear a newer one.
    if (current == this) current = nullptr;
}

// ---- The watch.

void LiftRide::update() {
    // Unscaled time keeps the watch running even when game time is slowed or stopped.
    const float seconds = world().time().unscaledDeltaTime;
    if (world().currentScene() == from_scene_) {
        // The clock does not run until the load has been requested.
        if (!load_requested_) return;
        seconds_since_load_ += seconds;
        if (seconds_since_load_ < kLiftLoadWaitSeconds) return;
        // The next floor did not load: everyone steps back onto the cabin, which opens again.
        log::warning("The lift's next floor did not load; the ride is called off");
        if (ElevatorHandling* cabin = from_.get()) {
            for (const Passenger& passenger : passengers_) {
                GameObject* object = passenger.object.get();
                const PlacingObjectData* area = cabinAreaOf(*cabin, passenger.area);
                GameObject* point = area != nullptr ? freeCabinPoint(*area, passenger.point) : nullptr;
                if (object == nullptr || point == nullptr) continue;
                object->transform().setParent(&point->transform(), false);
                object->transform().setLocalPosition({0, 0, 0});
            }
            // Called after the passengers are back on their points, so the unlock that follows the
            // opening finds them there.
            cabin->rideFailed();
        }
        passengers_.clear();
        // Takes back the step that ride added before the load: after going up from 3 to 4 this
        // returns to 3.
        GameManager::Instance().SelectedLevel -= level_step_;
        releaseLiftRideHolds();
        end();
        return;
    }
    seconds_since_load_ += seconds;
    // Reached only if no cabin has ended the ride in the meantime, since arriveIn destroys this
    // object.
    if (seconds_since_load_ < kLiftLoadWaitSeconds + kLiftArrivalWaitSeconds) return;
    letGo();
}

void LiftRide::letGo() {
    // A floor without a lift: the passengers step out where they are and the holds go.
    for (Passenger& passenger : passengers_) {
        GameObject* object = passenger.object.get();
        if (object == nullptr) continue;
        relink(passenger);
        object->transform().setParent(nullptr, true);
        // Where it steps out is its start on this floor.
        for (Interactable* carried : object->getComponentsInChildren<Interactable>())
            carried->startFromHere();
        if (auto* interactable = object->getComponent<Interactable>()) {
            // The closing door locked the passenger and there is no cabin here to unlock it, so
            // dragging is allowed again directly.
            interactable->isAllowToDrag = true;
            interactable->InteractedWith();
        }
    }
    passengers_.clear();
    // No lift took over, so no DelayToOn released the holds; without this the camera and item
    // moving would stay stopped.
    releaseLiftRideHolds();
    end();
}

}  // namespace sprout::game
