// Forwarding to the ad controller's instance, when there is one.
#include "game/shell/advertising.h"

namespace sprout::game {

void showBanner() {}
void showInterstitial() {}
void rateUs() {}
void initializeAds() {}

}  // namespace sprout::game
