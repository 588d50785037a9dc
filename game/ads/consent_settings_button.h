// The grown-ups' button of a settings panel for the ads' consent: its badge shows the stored answer at a
// glance (personalised, not personalised, not asked yet); a tap opens the grown-up gate, and only once it
// is passed does a card offer the two answers. Nothing is stored before the gate, so a child's tap never
// consents, and a second tap while a gate is open does nothing.
#pragma once

#include "engine/core/core.h"
#include "engine/graphics/sprite.h"

namespace sprout::game {

class ConsentSettingsButton : public Component {
  public:
    void onEnable() override;
    void onDisable() override;

    // Designer values.
    ObjectRef badge;           // an Image whose sprite shows the stored answer
    SpriteName acceptedBadge;  // personalised
    SpriteName declinedBadge;  // not personalised
    SpriteName notAskedBadge;  // no answer yet (ads are not personalised either)
    ObjectRef choices;         // the card with the two answers, shown once the gate is passed
    ObjectRef acceptedMark;    // on the card, beside the answer stored now
    ObjectRef declinedMark;
    bool useParentalGate = true;

    // The button: the gate, then the card.
    void AskParent();
    // The card's buttons; they do nothing unless the card was opened through the gate.
    void Accept();
    void Decline();
    void CloseChoices();

    bool areChoicesOpen() const { return choices_open_; }
    bool isGatePending() const { return gate_pending_; }

    static void describe(TypeBuilder<ConsentSettingsButton>& type);

  private:
    void openChoices();
    void choose(bool personalised);
    void showAnswer();

    bool gate_pending_ = false;
    bool choices_open_ = false;
};

}  // namespace sprout::game
