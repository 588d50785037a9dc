// Scenes: the asset catalog, building scenes and templates from files, copies of objects, scene
// changes by index and name, and the JSON dump of the live tree. Include this one header.
#pragma once

#include "engine/scene/asset_catalog.h"
#include "engine/scene/scene_dump.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
