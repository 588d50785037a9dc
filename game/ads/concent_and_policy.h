// The consent question for personalised ads, shown until it is answered; Accept stands behind the
// grown-up gate (one tap of a child never consents), Decline does not. It also opens the privacy text.
#pragma once

#include "engine/core/core.h"

namespace sprout::game {

class ConcentAndPolicy : public Component {
  public:
    void start() override;

    // Designer values.
    ObjectRef consentPanel;
    ObjectRef privacyPanel;
    bool useParentalGate = true;

    // The panels' buttons.
    void Accept();
    void Decline();
    void ShowPrivacy();
    void PrivacyOkay();

    static void describe(TypeBuilder<ConcentAndPolicy>& type);
};

}  // namespace sprout::game
