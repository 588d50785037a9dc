// The SDL event source: what each SDL event becomes, in screen pixels with y up, and the window's sizes.
#include "engine/platform/sdl_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"

namespace sprout {
namespace {

// A window of 640x360 points drawn at 1280x720 pixels, as on a high-density display.
constexpr platform::ScreenSize highDensity{640, 360, 1280, 720};

// Coordinates are in window points with y down, as SDL reports them. The default `which` of 0
// stands for a real mouse; passing SDL_TOUCH_MOUSEID marks the event as one SDL made from a touch.
SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// x and y are fractions of the window from 0 to 1, with y down. The default device must differ
// from SDL_MOUSE_TOUCHID, or the source would drop the event as a copy of the mouse.
SDL_Event finger(Uint32 type, float x, float y, SDL_FingerID id = 7, SDL_TouchID device = 1) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = device;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event key(SDL_Keycode code, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = code;
    event.key.repeat = repeat;
    return event;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

// "kind x,y" per event, pointer ids shown only as "mouse" or "finger".
std::vector<std::string> describe(const std::vector<InputEvent>& events) {
    // Indexed by the numeric value of InputEventKind, so the strings must keep the order of the
    // enum. A kind added there needs its string here too, or the lookup reads the wrong text or
    // runs past the end.
    static const char* const kinds[] = {"down",  "move",        "up",        "cancel",
                                        "hover", "button-down", "button-up", "back"};
    std::vector<std::string> result;
    for (const InputEvent& event : events) {
        std::string text = kinds[static_cast<int>(event.kind)];
        // Both range checks lean on the enum order: down, move, up and cancel come first and name
        // their pointer, and hover follows them. A cancel prints no position and a hover prints no
        // pointer, which gives "cancel finger" and "hover 4,716".
        if (event.kind <= InputEventKind::PointerCancel)
            text += event.pointer == mousePointer ? " mouse" : " finger";
        if (event.kind <= InputEventKind::PointerHover && event.kind != InputEventKind::PointerCancel) {
            // The cast drops the fraction, so the cases use inputs that land on whole pixels.
            text += " " + std::to_string(static_cast<int>(event.position.x)) + "," +
                    std::to_string(static_cast<int>(event.position.y));
        }
        if (event.kind == InputEventKind::ButtonDown || event.kind == InputEventKind::ButtonUp) {
            text += " " + std::to_string(event.button);
        }
        result.push_back(text);
    }
    return result;
}

TEST(SdlInputSource, EachSdlEventBecomesTheGamesEvent) {
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
        std::vector<std::string> expected;
    };
    // The window has two pixels per point, so a mouse at (10, 20) gives x = 10 * 2 = 20 and y =
    // 720 - 20 * 2 = 680. A finger at (0.25, 0.75) gives x = 0.25 * 1280 = 320 and y = (1 - 0.75)
    // * 720 = 180. After a focus loss the next mouse motion is a hover, because the button no
    // longer counts as held, and a second loss finds nothing left to cancel.
    const std::vector<Case> cases = {
        {"the left button is a finger, points become pixels and y turns up",
         {mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20), mouseMotion(30, 20),
          mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 360), mouseMotion(0, 0)},
         {"down mouse 20,680", "move mouse 60,680", "up mouse 60,0", "hover 0,720"}},
        {"right and middle buttons are plain buttons",
         {mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1),
          mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 1, 1),
          mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 1, 1),
          mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 1, 1)},
         {"button-down 1", "button-up 1", "button-down 2"}},
        {"fingers come as fractions of the window",
         {finger(SDL_FINGERDOWN, 0.25F, 0.75F), finger(SDL_FINGERMOTION, 0.5F, 0.5F),
          finger(SDL_FINGERUP, 1.0F, 0.0F)},
         {"down finger 320,180", "move finger 640,360", "up finger 1280,720"}},
        {"SDL's copies of the other device are dropped",
         {mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5, SDL_TOUCH_MOUSEID),
          mouseMotion(6, 6, SDL_TOUCH_MOUSEID), finger(SDL_FINGERDOWN, 0.5F, 0.5F, 0, SDL_MOUSE_TOUCHID)},
         {}},
        {"Escape and the Android back key, not their repeats or other keys",
         {key(SDLK_ESCAPE), key(SDLK_ESCAPE, 1), key(SDLK_AC_BACK), key(SDLK_SPACE)},
         {"back", "back"}},
        {"losing focus cancels what is down",
         {finger(SDL_FINGERDOWN, 0.5F, 0.5F), mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1),
          windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), mouseMotion(2, 2),
          windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)},
         {"down finger 640,360", "down mouse 2,718", "cancel finger", "cancel mouse", "hover 4,716"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A new source for each case keeps a pointer held at the end of one case from turning the
        // next case's motion into a move.
        platform::SdlInputSource source;
        source.setScreenSize(highDensity);
        for (const SDL_Event& event : test.events) source.handleEvent(event);
        EXPECT_EQ(describe(source.takeEvents()), test.expected);
        EXPECT_TRUE(source.takeEvents().empty()) << "taking the events forgets them";
    }
}

TEST(SdlInputSource, TwoFingersOfOneDeviceAndOneIdOnTwoDevicesAreDifferentPointers) {
    platform::SdlInputSource source;
    source.setScreenSize(highDensity);
    // The first two events share the device and differ in finger id; the first and third share the
    // id and differ in device. Pointer ids therefore have to be built from both values, and must
    // also stay clear of the one reserved for the mouse.
    source.handleEvent(finger(SDL_FINGERDOWN, 0.1F, 0.1F, 1, 1));
    source.handleEvent(finger(SDL_FINGERDOWN, 0.1F, 0.1F, 2, 1));
    source.handleEvent(finger(SDL_FINGERDOWN, 0.1F, 0.1F, 1, 2));
    const std::vector<InputEvent> events = source.takeEvents();
    ASSERT_EQ(events.size(), 3U);
    EXPECT_NE(events[0].pointer, events[1].pointer);
    EXPECT_NE(events[0].pointer, events[2].pointer);
    for (const InputEvent& event : events) EXPECT_NE(event.pointer, mousePointer);
}

// What the game reads, frame by frame, as text.
std::vector<std::string> framesSeen(Input& input, const std::vector<std::vector<InputEvent>>& perFrame) {
    std::vector<std::string> seen;
    for (const std::vector<InputEvent>& events : perFrame) {
        // Queued events become visible to the game at beginFrame, so they have to be queued first;
        // the other way round each phase would show one frame late.
        input.queueEvents(events);
        input.beginFrame();
        std::string text = input.touchCount() == 0 ? "-" : touchPhaseName(input.touch(0).phase);
        if (input.touchCount() > 0) {
            // The number after "d" is only the horizontal part of the movement since the previous
            // frame, which is enough here because the finger moves along x alone.
            text += " " + std::to_string(static_cast<int>(input.touch(0).position.x)) + "," +
                    std::to_string(static_cast<int>(input.touch(0).position.y)) + " d" +
                    std::to_string(static_cast<int>(input.touch(0).deltaPosition.x));
        }
        // Touch 0 also drives mouse button 0, so "down" is expected in the frame where the touch
        // begins and "up" in the frame where it ends.
        text += input.mouseButtonDown(0) ? " down" : "";
        text += input.mouseButtonUp(0) ? " up" : "";
        seen.push_back(text);
    }
    return seen;
}

TEST(SdlInputSource, AFingerAndTheSameScriptLookAlikeToTheGame) {
    platform::SdlInputSource source;
    // Points equal pixels here, so 0.25 of the width is 320 and half the height is 360 whichever
    // way y runs. Those are the same numbers the script below uses.
    source.setScreenSize({1280, 720, 1280, 720});
    std::vector<std::vector<InputEvent>> fromSdl;
    const std::vector<std::vector<SDL_Event>> sdlFrames = {{finger(SDL_FINGERDOWN, 0.25F, 0.5F)},
                                                           {finger(SDL_FINGERMOTION, 0.5F, 0.5F)},
                                                           {},
                                                           {finger(SDL_FINGERUP, 0.5F, 0.5F)}};
    for (const std::vector<SDL_Event>& frame : sdlFrames) {
        for (const SDL_Event& event : frame) source.handleEvent(event);
        // Events are taken once per frame, even when there are none. The third frame hands over an
        // empty batch, and that is what makes the resting finger read as Stationary.
        fromSdl.push_back(source.takeEvents());
    }
    Input fingerInput;
    const std::vector<std::string> byFinger = framesSeen(fingerInput, fromSdl);

    // The waits put the press on frame 0, the move on frame 1 and the release on frame 3, matching
    // the finger's batches with frame 2 left empty.
    InputScriptParse parse =
        parseInputScript("press 320 360\nwait 1 frame\nmove 640 360\nwait 2 frames\nrelease");
    ASSERT_TRUE(parse.script.has_value()) << parse.error;
    ScriptedInput player;
    player.play(std::move(*parse.script), {});
    Input scriptInput;
    std::vector<std::string> byScript;
    for (uint64_t frame = 0; frame < 4; ++frame) {
        player.queueDue(frame, scriptInput);
        // queueDue has already put this frame's events into scriptInput. The single empty batch
        // adds nothing and only makes framesSeen run one beginFrame, so there is exactly one line
        // to take from the front.
        const std::vector<std::string> one = framesSeen(scriptInput, {{}});
        byScript.push_back(one.front());
    }
    EXPECT_EQ(byFinger, (std::vector<std::string>{"Began 320,360 d0 down", "Moved 640,360 d320",
                                                  "Stationary 640,360 d0", "Ended 640,360 d0 up"}));
    EXPECT_EQ(byScript, byFinger);
}

TEST(SdlInputSource, AWindowGivesItsSizesAndTheirChanges) {
    // The driver hint has to be set before the video subsystem starts, since SDL chooses its
    // driver then. The dummy driver needs no display, which lets this run on a machine without a
    // screen.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video system here: " << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("input test", 0, 0, 320, 200, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        // The inner scope ends the source's life before the window it was built on is destroyed.
        platform::SdlInputSource source(window);
        EXPECT_EQ(source.screenSize().pointWidth, 320);
        EXPECT_EQ(source.screenSize().pixelHeight, 200);

        SDL_SetWindowSize(window, 400, 300);
        // The event is handed over directly, and its size fields are zero. The new 400x300 can
        // therefore only come from the source asking the window again.
        source.handleEvent(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED));
        EXPECT_EQ(source.screenSize().pointWidth, 400);
        EXPECT_EQ(source.screenSize().pixelHeight, 300);
        // Row 0 is the top of the window, so with y up it becomes 300, the new height; a source
        // still using the old size would give 200.
        source.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0));
        EXPECT_EQ(describe(source.takeEvents()), std::vector<std::string>{"down mouse 0,300"});
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace sprout
