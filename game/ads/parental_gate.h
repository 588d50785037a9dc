// A grown-up's task before anything leaves the game or consents for the family: count the dots and
// tap their number, twice. A young child cannot do it by chance (one in 81), a grown-up does it in a
// few seconds, and the picture of a tall and a small figure shows whom it is for without words.
#pragma once

#include <functional>

#include "engine/core/core.h"

namespace sprout::game {

class ParentalGate : public Component {
  public:
    void onDestroy() override;

    static constexpr int kRounds = 2;
    static constexpr int kLowestCount = 3;
    static constexpr int kHighestCount = 9;

    // Opens a gate over the current scene unless one is open already (then nullptr). Exactly one of
    // the two callbacks runs, once: `passed` when the task is solved, `failed` when a wrong number is
    // tapped, the gate is closed, or its scene ends.
    static ParentalGate* open(World& world, std::function<void()> passed, std::function<void()> failed);
    static ParentalGate* current() { return open_gate; }

    // The task.
    int dotCount() const { return dot_count_; }
    int round() const { return round_; }
    void choose(int number);
    void cancel();

  private:
    void nextRound();
    void finish(bool passed);
    void build();
    void layOutDots();

    static ParentalGate* open_gate;

    std::function<void()> passed_;
    std::function<void()> failed_;
    int dot_count_ = 0;
    int round_ = 0;
    bool finished_ = false;
    ObjectRef dots_;
};

}  // namespace sprout::game
