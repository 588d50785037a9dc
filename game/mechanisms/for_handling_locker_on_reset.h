// A holder inside a locker: an object that comes (back) into it is exactly as draggable as the
// locker's state allows.
#pragma once

#include "engine/core/core.h"

namespace sprout::game {

class LockerObject;

class ForHandlingLockerOnReset : public Component {
  public:
    void start() override;
    void update() override;

    ComponentRef<LockerObject> myLocker;

    static void describe(TypeBuilder<ForHandlingLockerOnReset>& type);

  private:
    bool hasChild = false;
};

}  // namespace sprout::game
