// Which window and system events take the app away from the foreground and which bring it back.
#include <gtest/gtest.h>

#include <SDL.h>

#include <optional>
#include <vector>

#include "engine/platform/app_presence.h"

namespace sprout::platform {
namespace {

SDL_Event windowEvent(Uint8 kind) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = kind;
    return event;
}

SDL_Event systemEvent(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

TEST(AppPresence, TellsLeavingFromComingBackAndIgnoresTheRest) {
    struct Case {
        SDL_Event event;
        std::optional<bool> foreground;
    };
    const std::vector<Case> cases = {
        {systemEvent(SDL_APP_WILLENTERBACKGROUND), false},
        {systemEvent(SDL_APP_DIDENTERBACKGROUND), false},
        {systemEvent(SDL_APP_DIDENTERFOREGROUND), true},
        {windowEvent(SDL_WINDOWEVENT_MINIMIZED), false},
        {windowEvent(SDL_WINDOWEVENT_HIDDEN), false},
        {windowEvent(SDL_WINDOWEVENT_RESTORED), true},
        {windowEvent(SDL_WINDOWEVENT_SHOWN), true},
        // Losing focus to another window keeps the game in view: it only cancels the touches.
        {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), std::nullopt},
        {windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), std::nullopt},
        {systemEvent(SDL_KEYDOWN), std::nullopt},
    };
    for (const Case& entry : cases) {
        EXPECT_EQ(foregroundChangeOf(entry.event), entry.foreground)
            << "event type " << entry.event.type << ", window event " << int(entry.event.window.event);
    }
}

}  // namespace
}  // namespace sprout::platform
