// The stored consent and its changes behind the gate.
#include "game/ads/consent_settings.h"

#include <string>

#include "engine/app/engine.h"
#include "engine/log/log.h"
#include "game/ads/parental_gate.h"

namespace sprout::game {

namespace {

// Keeps the consent answer as one integer setting and reads it back as three states, a missing key
// meaning not asked. Changes pass through changeConsent, which writes at once or waits for the
// parental gate, then tells the caller whether the answer was stored.
const char* answerName(ConsentAnswer answer) {
    switch (answer) {
        case ConsentAnswer::Accepted:
            return "personalised";
        case ConsentAnswer::Declined:
            return "not personalised";
        case ConsentAnswer::NotAsked:
            break;
    }
    return "not asked";
}

bool store(World& world, bool personalised) {
    SettingsStore* settings = settingsOf(world);
    if (settings == nullptr) {
        log::warning("No settings store in this run: the consent answer is not kept");
        return false;
    }
    // Read before the write, or the comparison below would never see a change.
    const ConsentAnswer before = storedConsent(world);
    const ConsentAnswer after = personalised ? ConsentAnswer::Accepted : ConsentAnswer::Declined;
    if (!settings->setInt("ConsentSet", personalised ? 1 : 0)) return false;
    if (before != after) {
        log::info(std::string("Ad consent changed from ") + answerName(before) + " to " + answerName(after) +
                  " (\"ConsentSet\" " + (personalised ? "1" : "0") +
                  "): the next ad request follows it, the mediation network's flag the next initialisation");
    }
    return true;
}

}  // namespace

ConsentAnswer storedConsent(World& world) {
    const SettingsStore* settings = settingsOf(world);
    if (settings == nullptr || !settings->hasKey("ConsentSet")) return ConsentAnswer::NotAsked;
    // Any stored number other than 1 counts as declined.
    return settings->getInt("ConsentSet") == 1 ? ConsentAnswer::Accepted : ConsentAnswer::Declined;
}

bool changeConsent(World& world, bool personalised, std::function<void(bool stored)> done, bool gate) {
    // While a gate is open even an ungated change is refused, and `done` is not called.
    if (ParentalGate::current() != nullptr) return false;
    if (!gate) {
        const bool stored = store(world, personalised);
        if (done) done(stored);
        return true;
    }
    World* target = &world;
    // Both gate callbacks need `done`, so they share one copy; it may be empty, hence the checks
    // before calling.
    auto finish = std::make_shared<std::function<void(bool)>>(std::move(done));
    // True here means the gate opened, not that consent was stored; that arrives through `done`.
    // The world is held by pointer and must still exist when the gate is passed.
    return ParentalGate::open(
               world,
               [target, personalised, finish] {
                   const bool stored = store(*target, personalised);
                   if (*finish) (*finish)(stored);
               },
               [finish] {
                   if (*finish) (*finish)(false);
               }) != nullptr;
}

bool withdrawConsent(World& world, std::function<void(bool stored)> done, bool gate) {
    return changeConsent(world, false, std::move(done), gate);
}

}  // namespace sprout::game
