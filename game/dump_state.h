// Adds the game's process-wide state to every dump of the run (the held object, hold and pause flags).
#pragma once

namespace sprout::game {

void addGameDumpSections();

}  // namespace sprout::game
