// The single flags object.
#include "game/core/game_manager.h"

namespace sprout::game {

GameManager& GameManager::Instance() {
    static GameManager instance;
    return instance;
}

}  // namespace sprout::game
