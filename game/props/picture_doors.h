// Doors of cars, fridges and cupboards drawn as two pictures: a tap shows the other picture, with the
// door's sound, and switches what lies behind the door on or off.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics/colliders.h"
#include "engine/physics/receivers.h"

namespace sprout::game {

// The picture shown now (`thisisme`) gives way to `other`.
class PictureSwap : public Component, public PointerReceiver {
  public:
    ObjectRef thisisme;
    ObjectRef other;

  protected:
    void swapPictures();
    static bool isPointerOverUi(World& world);
};

class click_door_to_close : public PictureSwap {
  public:
    void onPointerDown() override;

    AudioClipName doorclose;
    ObjectRef btn;

    bool IsPointerOverUIObject() { return isPointerOverUi(world()); }

    static void describe(TypeBuilder<click_door_to_close>& type);
};

class click_door_to_open : public PictureSwap {
  public:
    void onPointerDown() override;

    AudioClipName dooropen;
    ObjectRef btn;

    bool IsPointerOverUIObject() { return isPointerOverUi(world()); }

    static void describe(TypeBuilder<click_door_to_open>& type);
};

// A car door: the colliders behind it (`obj1` to `obj3`) are on while it is open.
class CarDoor : public PictureSwap {
  public:
    AudioClipName caropen;
    ComponentRef<Collider2D> obj1;
    ComponentRef<Collider2D> obj2;
    ComponentRef<Collider2D> obj3;

  protected:
    void setInsideEnabled(bool enabled);
    template <typename T>
    static void describeCarDoor(TypeBuilder<T>& type) {
        type.field("caropen", &CarDoor::caropen)
            .field("thisisme", &PictureSwap::thisisme)
            .field("other", &PictureSwap::other)
            .field("obj1", &CarDoor::obj1)
            .field("obj2", &CarDoor::obj2)
            .field("obj3", &CarDoor::obj3);
    }
};

class click_to_close : public CarDoor {
  public:
    void onPointerDown() override;
    static void describe(TypeBuilder<click_to_close>& type) { describeCarDoor(type); }
};

class click_to_open_door : public CarDoor {
  public:
    void start() override;
    void onPointerDown() override;

    bool IsPointerOverUIObject() { return isPointerOverUi(world()); }

    static void describe(TypeBuilder<click_to_open_door>& type) { describeCarDoor(type); }
};

class click_to_open_frig : public PictureSwap {
  public:
    void onPointerDown() override { swapPictures(); }
    static void describe(TypeBuilder<click_to_open_frig>& type);
};

// The fridge: open, it hums on its own source; shut, it is quiet.
class click_firdge : public Component, public PointerReceiver {
  public:
    void start() override;
    void onPointerDown() override;

    AudioClipName forloop;
    AudioClipName fortap;
    ComponentRef<Collider2D> btn;
    ObjectRef dooropen;
    ObjectRef doorclose;
    bool check_door_is_open_or_close = false;

    bool IsPointerOverUIObject();

    static void describe(TypeBuilder<click_firdge>& type);

  private:
    ComponentRef<AudioSource> myAudioSource;
};

}  // namespace sprout::game
