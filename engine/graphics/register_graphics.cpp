// The graphics area's component types.
#include "engine/graphics/graphics.h"

namespace sprout {

void registerGraphicsComponents(TypeRegistry& types) {
    types.add<Camera>("Camera");
    types.add<SpriteRenderer>("SpriteRenderer");
    types.add<LineRenderer>("LineRenderer");
    types.add<ParticleSystem>("ParticleSystem");
}

}  // namespace sprout
