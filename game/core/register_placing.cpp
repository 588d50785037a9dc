// The component types of dragging and placing, by the names scene data uses.
#include "game/core/register_placing.h"

#include "game/core/interactable.h"
#include "game/core/interactable_event_handler.h"
#include "game/core/placing_object_data.h"
#include "game/core/placing_object_data_event_handler.h"

namespace sprout::game {

void registerPlacingComponents(TypeRegistry& registry) {
    registry.add<Interactable>("Interactable");
    registry.add<PlacingObjectData>("PlacingObjectData");
    registry.add<PlacingObjectDataEventHandler>("PlacingObjectDataEventHandler");
    registry.add<InteractableEventHandler>("InteractableEventHandler");
}

}  // namespace sprout::game
