// Registering the tied object, its thread and the thread sorter.
#include "game/core/register_attachers.h"

#include "game/core/attacher_objects.h"
#include "game/core/thread_handler.h"
#include "game/core/thread_renderer.h"

namespace sprout::game {

void registerAttacherComponents(TypeRegistry& types) {
    types.add<AttacherObjects>("AttacherObjects");
    types.add<ThreadRenderer>("ThreadRenderer");
    types.add<ThreadHandler>("ThreadHandler");
}

}  // namespace sprout::game
