// The first-run privacy notice.
#include "game/ads/load_privacy_firsttime.h"

#include "engine/app/engine.h"
#include "game/ads/mob_ads_network.h"

namespace sprout::game {

// Chooses at start, from the stored first_term_policy value, between showing the notice object and
// hiding it to get the ads going.
void load_privacy_firsttime::describe(TypeBuilder<load_privacy_firsttime>& type) {
    type.field("loadpolicyfirst", &load_privacy_firsttime::loadpolicyfirst);
}

void load_privacy_firsttime::start() {
    const SettingsStore* settings = settingsOf(world());
    GameObject* notice = loadpolicyfirst.get();
    // Without a settings store the notice counts as not accepted, and no ads are initialised from
    // here.
    if (settings == nullptr || settings->getInt("first_term_policy") == 0) {
        if (notice != nullptr) notice->setActive(true);
        return;
    }
    if (notice != nullptr) notice->setActive(false);
    if (MobAdsNetwork::instance != nullptr) MobAdsNetwork::instance->InitializeAds();
}

}  // namespace sprout::game
