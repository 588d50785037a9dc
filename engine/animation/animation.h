// Animation: controllers and clips loaded from JSON files in assets/animations/, the Animator component
// that plays them, and the system that steps every animator once per frame. Include this one header.
//
//     Animator* animator = gameObject().getComponent<Animator>();
//     animator->play(clipToPlay.name);     // switches at once, restarts the state
//     net->setBool("motion", true);        // transitions that test "motion" follow in the next step
#pragma once

#include "engine/animation/animation_data.h"
#include "engine/animation/animation_library.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_system.h"
#include "engine/core/type_registry.h"

namespace sprout {

// Registers Animator with its fields "controller" (an asset of kind "animator"), "speed" and
// "updateMode" ("Normal" or "UnscaledTime"), and its operation "Play" (a state name).
void registerAnimationComponents(TypeRegistry& registry);

}  // namespace sprout
