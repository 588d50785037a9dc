// The process-wide flags that gate input across the whole game: a panel is up, the lift is riding.
#pragma once

namespace sprout::game {

class GameManager {
  public:
    // Created on first use and kept for the life of the process; its flags outlive scenes, so
    // whoever sets one clears it again.
    static GameManager& Instance();

    bool ForUI = false;        // a panel or mode covers the scene: scene input is ignored
    bool ForMiniGame = false;  // a scene-wide activity (a lift ride) runs: most scene input is ignored
    bool ForLift = false;      // the lift has finished a ride and accepts the next request
    int SelectedLevel = 0;     // the lift's floor counter

    // Puts every flag back to its first value; for tests, which share one process.
    void resetForTests() { *this = GameManager(); }
};

}  // namespace sprout::game
