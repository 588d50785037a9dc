// Forwarding to the ad controller's instance, when there is one.
#include "game/shell/advertising.h"

#include "game/ads/mob_ads_network.h"

namespace sprout::game {

void showBanner() {
    if (MobAdsNetwork::instance != nullptr) MobAdsNetwork::instance->ShowBanner();
}

void showInterstitial() {
    if (MobAdsNetwork::instance != nullptr) MobAdsNetwork::instance->ShowInterstitial();
}

void rateUs() {
    if (MobAdsNetwork::instance != nullptr) MobAdsNetwork::instance->RateUs();
}

void initializeAds() {
    if (MobAdsNetwork::instance != nullptr) MobAdsNetwork::instance->InitializeAds();
}

}  // namespace sprout::game
