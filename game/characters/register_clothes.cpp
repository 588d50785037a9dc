// Registering the clothing item's component type.
#include "game/characters/register_clothes.h"

#include "game/characters/cloth_attacher_objects.h"

namespace sprout::game {

void registerClothComponents(TypeRegistry& types) {
    types.add<ClothAttacherObjects>("ClothAttacherObjects");
}

}  // namespace sprout::game
