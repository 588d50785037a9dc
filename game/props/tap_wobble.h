// A piece of furniture, a picture or the room itself answers a tap with a small wobble and a sound.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/math/math.h"

namespace sprout::game {

// Sits on an object with a collider and a sprite. A press that lands on it (and not on something a child
// can carry, nor on the UI) rocks it about its base, or swings it from its top, with a little squash,
// and plays `tapSound`. Only the nearest answering object under the finger answers. Things standing on it
// are its children and rock with it; it comes back exactly to where it stood.
class TapWobble : public Component {
  public:
    void start() override;
    void update() override;
    void onDisable() override;

    AudioClipName tapSound;
    float wobbleDegrees = 2.5F;  // the first swing; 0 for a sound alone (the wall, the floor)
    float squash = 0.03F;        // the first squash, as a share of the height
    float wobbleSeconds = 0.45F;
    // Hanging things (pictures, a wall shelf) swing from their top instead of rocking on their base.
    bool swingFromTop = false;
    // Answer on the lift of a tap that stayed put, not on the press: for the wall and the floor, which
    // a finger also drags to look along the room.
    bool waitForTap = false;

    // The answer itself, as a tap gives it.
    void Wobble();
    bool isWobbling() const { return elapsed_ >= 0.0F; }

    static void describe(TypeBuilder<TapWobble>& type);

  private:
    bool isAnswerAt(Vec2 point);
    void restoreRest();

    float elapsed_ = -1.0F;
    Vec3 rest_position_;
    Quat rest_rotation_;
    Vec3 rest_scale_{1, 1, 1};
    Vec2 hinge_;  // where it rocks or swings, in its own space
    Vec2 pressed_at_;
    float pressed_time_ = -1.0F;
};

}  // namespace sprout::game
