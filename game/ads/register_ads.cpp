// The advertising and consent component types.
#include "game/ads/register_ads.h"

#include "game/ads/mob_ads_network.h"
#include "game/ads/parental_gate.h"

namespace sprout::game {

void registerAdsComponents(TypeRegistry& types) {
    types.add<MobAdsNetwork>("MobAdsNetwork");
    types.add<ParentalGate>("ParentalGate");
}

}  // namespace sprout::game
