// The family's answer to personalised ads, as the settings panel changes it: read it, change it or
// withdraw it, always behind the grown-up gate. A new answer reaches the next ad request at once and
// the mediation network's flag at the next initialisation of the ad service.
#pragma once

#include <functional>

#include "engine/core/core.h"

namespace sprout::game {

enum class ConsentAnswer { NotAsked, Accepted, Declined };

// What is stored under "ConsentSet".
ConsentAnswer storedConsent(World& world);

// Stores `personalised` (1 accept, 0 decline) after the gate is passed; `done(stored)` runs once the
// gate is over (false when it was failed or closed). With `gate` off the answer is stored at once.
// Returns false, doing nothing, while another gate is open.
bool changeConsent(World& world, bool personalised, std::function<void(bool stored)> done = {},
                   bool gate = true);

// Changes the answer to "declined" behind the gate.
bool withdrawConsent(World& world, std::function<void(bool stored)> done = {}, bool gate = true);

}  // namespace sprout::game
