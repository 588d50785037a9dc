// An instrument holder: while a guitar or a baja lies on it, its character plays that instrument, and
// goes back to standing idle once the instrument is taken away.
#pragma once

#include "engine/core/core.h"

namespace sprout::game {

class PlacingObjectDataEventHandler : public Component {
  public:
    void update() override;

    // ---- Designer values.
    ObjectRef character;  // the character that plays

    static void describe(TypeBuilder<PlacingObjectDataEventHandler>& type);

  private:
    void playOnCharacter(const char* state) const;

    // Set until an instrument has been placed, so nothing is asked of the character before that.
    bool check = true;
};

}  // namespace sprout::game
