// Copying a machine's goods.
#include "game/mechanisms/object_template.h"

#include "engine/log/log.h"

namespace sprout::game {

GameObject* makeCopy(World& world, const ObjectTemplate& source, Vec3 position) {
    GameObject* copy = nullptr;
    if (!source.templateName.isNone()) {
        copy = instantiate(world, source.templateName);
    } else if (const GameObject* original = source.object.get()) {
        copy = instantiate(*original);
    } else {
        log::warning("A machine has nothing to copy: its template or object is missing");
        return nullptr;
    }
    if (copy == nullptr) return nullptr;
    copy->transform().detach(true);
    copy->transform().setWorldPosition(position);
    copy->transform().setWorldRotation(Quat{});
    // An object kept out of view is often inactive; its copy is meant to be seen and used at once.
    copy->setActive(true);
    return copy;
}

}  // namespace sprout::game
