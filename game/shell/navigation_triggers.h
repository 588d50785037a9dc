// The tap targets that take the child to another location: buildings on the town map, doors, arrows
// and signs. Each kind is its own small component; they differ only in their guards, sound, delay and
// the build index they lead to, and all go through the loading scene.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics/receivers.h"

namespace sprout::game {

struct NavigationRule {
    bool mapGuard = false;          // the map is not held by a popup, and the pointer went down this frame
    bool pauseGuard = false;        // the play scene is not paused
    bool uiGuard = false;           // no UI element lies under the pointer (tested before the pause guard)
    const char* logWord = nullptr;  // map buildings write their word and release the holds
    float delay = 0.0F;             // scaled seconds between the tap and the scene change
    int targetIndex = 0;
    const char* delayedOperation = "delay";  // the operation the delay runs
};

class NavigationTrigger : public Component, public PointerReceiver {
  public:
    void onPointerDown() override;

    // True when any UI element lies under the pointer's current screen position.
    bool IsPointerOverUIObject();

    const NavigationRule& rule() const { return rule_; }

  protected:
    explicit NavigationTrigger(NavigationRule rule) : rule_(rule) {}
    // The tap's sound and what it shows; nothing unless the kind has them.
    virtual void onTapped() {}
    // The delayed change (the operation `delay`, or `playdely` for the back arrow).
    void changeScene();

  private:
    NavigationRule rule_;
};

// The kinds with a tap sound.
class NavigationTriggerWithSound : public NavigationTrigger {
  public:
    AudioClipName playtap;

  protected:
    using NavigationTrigger::NavigationTrigger;
    void onTapped() override;
    void delay() { changeScene(); }
    template <typename T>
    static void describeWithSound(TypeBuilder<T>& type) {
        type.field("playtap", &NavigationTriggerWithSound::playtap)
            .operation("delay", &NavigationTriggerWithSound::delay);
    }
};

#define SPROUT_PLAIN_TRIGGER(Name, ...)                            \
    class Name : public NavigationTrigger {                        \
      public:                                                      \
        Name() : NavigationTrigger(NavigationRule{__VA_ARGS__}) {} \
    };
#define SPROUT_SOUND_TRIGGER(Name, ...)                                            \
    class Name : public NavigationTriggerWithSound {                               \
      public:                                                                      \
        Name() : NavigationTriggerWithSound(NavigationRule{__VA_ARGS__}) {}        \
        static void describe(TypeBuilder<Name>& type) { describeWithSound(type); } \
    };

// Map buildings (guard M).
SPROUT_PLAIN_TRIGGER(click_home, .mapGuard = true, .logWord = "home", .targetIndex = 5)
SPROUT_PLAIN_TRIGGER(click_market, .mapGuard = true, .logWord = "market", .targetIndex = 4)
SPROUT_PLAIN_TRIGGER(click_resturent, .mapGuard = true, .logWord = "resturent", .targetIndex = 6)
SPROUT_PLAIN_TRIGGER(click_school, .mapGuard = true, .logWord = "school", .targetIndex = 9)
// Doors, arrows and signs of the play scenes.
SPROUT_PLAIN_TRIGGER(click_badroom, .pauseGuard = true, .targetIndex = 7)
SPROUT_PLAIN_TRIGGER(click_bithday, .pauseGuard = true, .targetIndex = 8)
SPROUT_PLAIN_TRIGGER(goto_home, .targetIndex = 5)
SPROUT_PLAIN_TRIGGER(goto_level, .pauseGuard = true, .targetIndex = 3)
SPROUT_PLAIN_TRIGGER(goto_livingroom, .pauseGuard = true, .targetIndex = 5)
SPROUT_SOUND_TRIGGER(click_bedrrooms, .pauseGuard = true, .uiGuard = true, .delay = 0.6F, .targetIndex = 6)
SPROUT_SOUND_TRIGGER(click_kitchen, .pauseGuard = true, .uiGuard = true, .delay = 0.6F, .targetIndex = 8)
SPROUT_SOUND_TRIGGER(click_lounage, .pauseGuard = true, .delay = 0.6F, .targetIndex = 4)
SPROUT_SOUND_TRIGGER(click_outside, .pauseGuard = true, .uiGuard = true, .delay = 0.6F, .targetIndex = 3)
SPROUT_SOUND_TRIGGER(click_studyroomn, .pauseGuard = true, .uiGuard = true, .delay = 0.6F, .targetIndex = 7)
SPROUT_SOUND_TRIGGER(click_washroom, .pauseGuard = true, .uiGuard = true, .delay = 0.6F, .targetIndex = 5)
SPROUT_SOUND_TRIGGER(goto_lounge, .pauseGuard = true, .delay = 0.6F, .targetIndex = 4)

#undef SPROUT_PLAIN_TRIGGER
#undef SPROUT_SOUND_TRIGGER

// The back arrow: no guard, 0.1 s, back to the map.
class click_back : public NavigationTrigger {
  public:
    click_back()
        : NavigationTrigger(NavigationRule{.delay = 0.1F, .targetIndex = 3, .delayedOperation = "playdely"}) {
    }
    static void describe(TypeBuilder<click_back>& type);

  private:
    void playdely() { changeScene(); }
};

// The door to the lounge from outside: its entering sound and an animation between tap and change.
class click_lounage_outside : public NavigationTrigger {
  public:
    click_lounage_outside()
        : NavigationTrigger(
              NavigationRule{.pauseGuard = true, .uiGuard = true, .delay = 1.0F, .targetIndex = 4}) {}
    void start() override;

    AudioClipName levelenter;
    ObjectRef anim;

    static void describe(TypeBuilder<click_lounage_outside>& type);

  protected:
    void onTapped() override;

  private:
    void delay();
};

}  // namespace sprout::game
