// The advertising and consent component types.
#include "game/ads/register_ads.h"

#include "game/ads/banner_safe_area.h"
#include "game/ads/concent_and_policy.h"
#include "game/ads/consent_settings_button.h"
#include "game/ads/load_privacy_firsttime.h"
#include "game/ads/mob_ads_network.h"
#include "game/ads/parental_gate.h"
#include "game/ads/rewarded_video.h"
#include "game/ads/show_privacy_popup.h"

namespace sprout::game {

// Ties the advertising and consent component types to the strings by which the registry knows
// them. The strings repeat the class names letter for letter, odd spellings included, so after
// renaming a class its string still has to suit whatever looks the type up by name.
void registerAdsComponents(TypeRegistry& types) {
    types.add<MobAdsNetwork>("MobAdsNetwork");
    types.add<BannerSafeArea>("BannerSafeArea");
    types.add<ParentalGate>("ParentalGate");
    types.add<RewardedVideo>("RewardedVideo");
    types.add<ConcentAndPolicy>("ConcentAndPolicy");
    types.add<ConsentSettingsButton>("ConsentSettingsButton");
    types.add<load_privacy_firsttime>("load_privacy_firsttime");
    types.add<show_privacy_popup>("show_privacy_popup");
}

}  // namespace sprout::game
