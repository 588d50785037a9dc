// Room doors that open on a tap and then offer the way out (`backbtn`), a door shown open or shut by
// swapping two pictures, and the oven's door.
#pragma once

#include "engine/core/core.h"
#include "engine/physics/colliders.h"
#include "engine/physics/receivers.h"

namespace sprout::game {

class click_door2 : public Component, public PointerReceiver {
  public:
    void start() override;
    void update() override;
    void onPointerDown() override;

    ComponentRef<Collider2D> nectbrn;
    ComponentRef<Collider2D> btn;
    ObjectRef dooropen;
    ObjectRef doorclose;
    bool check_door_is_open_or_close = false;

    static void describe(TypeBuilder<click_door2>& type);
};

// A door leaf that swings about its hinge (a turn about y) to shut or to `openAngle`.
class SwingingRoomDoor : public Component, public PointerReceiver {
  public:
    void start() override;
    void onPointerDown() override;

    ObjectRef doorleft;
    ComponentRef<Collider2D> btn;
    ObjectRef backbtn;
    bool check_door_is_open_or_close = false;

  protected:
    explicit SwingingRoomDoor(float openAngle) : open_angle_(openAngle) {}
    template <typename T>
    static void describeDoor(TypeBuilder<T>& type) {
        type.field("doorleft", &SwingingRoomDoor::doorleft)
            .field("btn", &SwingingRoomDoor::btn)
            .field("backbtn", &SwingingRoomDoor::backbtn)
            .field("check_door_is_open_or_close", &SwingingRoomDoor::check_door_is_open_or_close);
    }

  private:
    bool leafStandsOpen() const;
    void swung(bool flagAtPress);

    float open_angle_;
};

class door_controlle_bed_room : public SwingingRoomDoor {
  public:
    door_controlle_bed_room() : SwingingRoomDoor(130.19F) {}
    static void describe(TypeBuilder<door_controlle_bed_room>& type) { describeDoor(type); }
};

class door_controller_school : public SwingingRoomDoor {
  public:
    door_controller_school() : SwingingRoomDoor(180.0F) {}
    static void describe(TypeBuilder<door_controller_school>& type) { describeDoor(type); }
};

// Two leaves that fold away sideways (their x scale to 0) and come back.
class open_door : public Component, public PointerReceiver {
  public:
    void start() override;
    void onPointerDown() override;

    ObjectRef doorleft;
    ObjectRef doorright;
    ComponentRef<Collider2D> btn;
    ObjectRef backbtn;
    bool check_door_is_open_or_close = false;

    static void describe(TypeBuilder<open_door>& type);

  private:
    void folded(bool flagAtPress);
};

class oven_door : public Component, public PointerReceiver {
  public:
    void start() override;
    void onPointerDown() override;

    ObjectRef backbtn;
    bool check_door_is_open_or_close = false;

    static void describe(TypeBuilder<oven_door>& type);
};

}  // namespace sprout::game
