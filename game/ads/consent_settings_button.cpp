// The settings panel's consent button: the badge, the gate and the card of answers.
#include "game/ads/consent_settings_button.h"

#include "engine/ui/image.h"
#include "game/ads/consent_settings.h"
#include "game/ads/parental_gate.h"

namespace sprout::game {

namespace {

void showPart(const ObjectRef& object, bool shown) {
    if (GameObject* target = object.get()) target->setActive(shown);
}

}  // namespace

void ConsentSettingsButton::describe(TypeBuilder<ConsentSettingsButton>& type) {
    type.field("badge", &ConsentSettingsButton::badge)
        .field("acceptedBadge", &ConsentSettingsButton::acceptedBadge)
        .field("declinedBadge", &ConsentSettingsButton::declinedBadge)
        .field("notAskedBadge", &ConsentSettingsButton::notAskedBadge)
        .field("choices", &ConsentSettingsButton::choices)
        .field("acceptedMark", &ConsentSettingsButton::acceptedMark)
        .field("declinedMark", &ConsentSettingsButton::declinedMark)
        .field("useParentalGate", &ConsentSettingsButton::useParentalGate)
        .operation("AskParent", &ConsentSettingsButton::AskParent)
        .operation("Accept", &ConsentSettingsButton::Accept)
        .operation("Decline", &ConsentSettingsButton::Decline)
        .operation("CloseChoices", &ConsentSettingsButton::CloseChoices);
}

void ConsentSettingsButton::onEnable() {
    // The consent question of another scene may have answered since this panel was last open.
    showAnswer();
    CloseChoices();
}

void ConsentSettingsButton::onDisable() {
    // A panel closed (or a scene left) with the card up: the next opening asks for the gate again.
    CloseChoices();
}

void ConsentSettingsButton::AskParent() {
    if (gate_pending_ || choices_open_ || ParentalGate::current() != nullptr) return;
    if (!useParentalGate) {
        openChoices();
        return;
    }
    const ComponentRef<ConsentSettingsButton> self(this);
    const auto finish = [self](bool passed) {
        ConsentSettingsButton* button = self.get();
        if (button == nullptr || button->isDestroyPending()) return;
        button->gate_pending_ = false;
        // Passed while the panel was closing: nothing opens behind the parent's back.
        if (passed && button->isActiveAndEnabled()) button->openChoices();
    };
    if (ParentalGate::open(
            world(), [finish] { finish(true); }, [finish] { finish(false); }) != nullptr) {
        gate_pending_ = true;
    }
}

void ConsentSettingsButton::Accept() {
    choose(true);
}

void ConsentSettingsButton::Decline() {
    choose(false);
}

void ConsentSettingsButton::CloseChoices() {
    showPart(choices, false);
    choices_open_ = false;
}

void ConsentSettingsButton::openChoices() {
    showAnswer();
    showPart(choices, true);
    choices_open_ = true;
}

void ConsentSettingsButton::choose(bool personalised) {
    // Only the card opened through the gate can store an answer, whatever else is bound to these.
    if (!choices_open_) return;
    if (!changeConsent(world(), personalised, {}, false)) return;
    CloseChoices();
    showAnswer();
}

void ConsentSettingsButton::showAnswer() {
    const ConsentAnswer answer = storedConsent(world());
    if (GameObject* shown = badge.get()) {
        if (auto* image = shown->getComponent<Image>()) {
            image->sprite = answer == ConsentAnswer::Accepted   ? acceptedBadge
                            : answer == ConsentAnswer::Declined ? declinedBadge
                                                                : notAskedBadge;
        }
    }
    showPart(acceptedMark, answer == ConsentAnswer::Accepted);
    showPart(declinedMark, answer == ConsentAnswer::Declined);
}

}  // namespace sprout::game
