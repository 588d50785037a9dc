// What every mechanism asks before it takes a tap, and where on the scene a touch lands.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"

namespace sprout::game {

// True while a tap must not reach the room's mechanisms: a panel or the lift ride holds the scene
// (`ForUI`, `ForMiniGame`), the pause panel is up, or a panel has stopped time (the rate prompt).
bool isSceneInputHeld(World& world);

// The world point under a screen position, on the plane z = 0, through the main camera; false when
// the scene has no camera.
bool worldPointOf(World& world, Vec3 screenPosition, Vec2& point);

// Whether a box holds the point, as the mechanisms' tap tests ask it (edges count).
bool boxContains(const Rect& box, Vec2 point);

// Plays a clip once through the scene's sound manager, when the scene has one.
void playMechanismSound(const AudioClipName& clip);

}  // namespace sprout::game
