// Keeps a piece of a screen laid out at the top (a title, a button) below the ad banner's strip, on any
// window shape: its anchored position counts from the strip's lower edge instead of the screen's top.
#pragma once

#include "engine/core/core.h"

namespace sprout::game {

class BannerSafeArea : public Component {
  public:
    void awake() override;
    void update() override;

    // Designer values: reference pixels left free between the strip and the piece.
    float gap = 16.0F;

    // The strip's height in the canvas's reference pixels on the current screen; 0 without an ad service.
    float stripHeight() const;

    static void describe(TypeBuilder<BannerSafeArea>& type);

  private:
    void layOut();

    Vec2 designed_;  // the anchored position the scene gave, measured from the strip
};

}  // namespace sprout::game
