// Drawing the world: sprites, lines, particle effects, cameras, depth sorting and the frame's draw list.
// Include this one header.
#pragma once

#include "engine/graphics/camera.h"
#include "engine/graphics/draw_system.h"
#include "engine/graphics/drawable.h"
#include "engine/graphics/line_renderer.h"
#include "engine/graphics/particle_settings.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_renderer.h"

namespace sprout {

void registerGraphicsComponents(TypeRegistry& types);

}  // namespace sprout
