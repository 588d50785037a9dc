// The stored consent and its changes behind the gate.
#include "game/ads/consent_settings.h"

#include "engine/app/engine.h"
#include "engine/log/log.h"
#include "game/ads/parental_gate.h"

namespace sprout::game {

namespace {

bool store(World& world, bool personalised) {
    SettingsStore* settings = settingsOf(world);
    if (settings == nullptr) {
        log::warning("No settings store in this run: the consent answer is not kept");
        return false;
    }
    return settings->setInt("ConsentSet", personalised ? 1 : 0);
}

}  // namespace

ConsentAnswer storedConsent(World& world) {
    const SettingsStore* settings = settingsOf(world);
    if (settings == nullptr || !settings->hasKey("ConsentSet")) return ConsentAnswer::NotAsked;
    return settings->getInt("ConsentSet") == 1 ? ConsentAnswer::Accepted : ConsentAnswer::Declined;
}

bool changeConsent(World& world, bool personalised, std::function<void(bool stored)> done, bool gate) {
    if (ParentalGate::current() != nullptr) return false;
    if (!gate) {
        const bool stored = store(world, personalised);
        if (done) done(stored);
        return true;
    }
    World* target = &world;
    auto finish = std::make_shared<std::function<void(bool)>>(std::move(done));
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
