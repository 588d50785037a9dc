// The touch-handling component types.
#include "game/core/register_touch.h"

#include "game/core/camera_controller.h"
#include "game/core/item_mover.h"
#include "game/core/main_script.h"
#include "game/core/object_generator.h"
#include "game/core/touch_controller.h"

namespace sprout::game {

// Adds six component types to the caller's registry, each under a string equal to its class name;
// ActionHandler comes in through the touch controller's header.
void registerTouchComponents(TypeRegistry& types) {
    types.add<MainScript>("MainScript");
    types.add<TouchController>("TouchController");
    types.add<ActionHandler>("ActionHandler");
    types.add<CameraController>("CameraController");
    types.add<ItemMover>("ItemMover");
    types.add<ObjectGenerator>("ObjectGenerator");
}

}  // namespace sprout::game
