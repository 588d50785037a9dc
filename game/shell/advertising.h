// The shell's calls to the process-wide ad controller; each does nothing when no ad controller lives,
// so a scene without one still works.
#pragma once

namespace sprout::game {

void showBanner();
void showInterstitial();
void rateUs();
void initializeAds();

}  // namespace sprout::game
