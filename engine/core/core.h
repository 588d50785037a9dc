// The engine's object model: objects, transforms, components and their lifecycle, handles, events,
// time, timed calls and routines, and the registry of component types. Include this one header.
#pragma once

#include "engine/core/assert.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/field_codec.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/layers.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/scheduler.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
