// The consent question and the privacy text.
#include "game/ads/concent_and_policy.h"

#include "game/ads/consent_settings.h"

namespace sprout::game {

namespace {

// Drives two panels from the stored consent answer and the buttons' operations. On start the
// question shows only if no answer is stored; accepting or declining goes through changeConsent,
// while the privacy panel is merely switched on and off. A panel reference that resolves to
// nothing is ignored.
void showConsentPart(const ObjectRef& object, bool shown) {
    if (GameObject* target = object.get()) target->setActive(shown);
}

}  // namespace

void ConcentAndPolicy::describe(TypeBuilder<ConcentAndPolicy>& type) {
    type.field("consentPanel", &ConcentAndPolicy::consentPanel);
    type.field("privacyPanel", &ConcentAndPolicy::privacyPanel);
    type.field("useParentalGate", &ConcentAndPolicy::useParentalGate);
    type.operation("Accept", &ConcentAndPolicy::Accept);
    type.operation("Decline", &ConcentAndPolicy::Decline);
    type.operation("ShowPrivacy", &ConcentAndPolicy::ShowPrivacy);
    type.operation("PrivacyOkay", &ConcentAndPolicy::PrivacyOkay);
}

void ConcentAndPolicy::start() {
    showConsentPart(consentPanel, storedConsent(world()) == ConsentAnswer::NotAsked);
}

void ConcentAndPolicy::Accept() {
    // A handle rather than a raw pointer, because the callback may run after this component is
    // gone.
    const ComponentRef<ConcentAndPolicy> self(this);
    changeConsent(
        world(), true,
        [self](bool stored) {
            // The gate may end with the scene that holds this component.
            if (stored && self && !self->isDestroyPending()) showConsentPart(self->consentPanel, false);
        },
        useParentalGate);
}

void ConcentAndPolicy::Decline() {
    // Ungated, so the answer is written before the call returns and no callback is needed.
    changeConsent(world(), false, {}, false);
    showConsentPart(consentPanel, false);
}

void ConcentAndPolicy::ShowPrivacy() {
    showConsentPart(privacyPanel, true);
}

void ConcentAndPolicy::PrivacyOkay() {
    showConsentPart(privacyPanel, false);
}

}  // namespace sprout::game
