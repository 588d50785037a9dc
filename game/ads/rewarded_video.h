// One rewarded ad for the whole run, apart from the ad controller's own: requested 1 s after the
// first of these components starts, reused by later ones, and never reloaded. Its reward is only
// written to the log; nothing in the game is unlocked by it.
#pragma once

#include <memory>
#include <string>

#include "engine/core/core.h"
#include "engine/platform/ad_service.h"

namespace sprout::game {

enum class ActiveScene { MainMenu = 0, Selection = 1, Level = 2, Gameplay = 3 };

class RewardedVideo : public Component {
  public:
    void start() override;
    void onDestroy() override;

    // The run's unit: a well-formed identifier stored under "ad_rewarded_unit_id" when the first
    // component starts, else this (the simulated service's test identifier unless a caller set another).
    static std::string RewardedUnitID;
    static std::string RewardedInterstitialFinal;
    static std::string adUnitId;
    static std::unique_ptr<platform::RewardedAd> rewardedAd;
    static bool FirstTimeFlag;

    // Designer values.
    ActiveScene activeScene = ActiveScene::MainMenu;

    void CreateAndLoadRewardedAd();
    void ShowRewardedAd();

    // The ad belongs to the run; tests start each run afresh.
    static void resetForTests();

    static void describe(TypeBuilder<RewardedVideo>& type);

  private:
    platform::AdRequest CreateAdRequest() const;

    // The handlers outlive any one component: they reach the scene's live component through this.
    static RewardedVideo* current;
    // The service whose run the ad belongs to.
    static const platform::AdService* service_of_run;
    static void HandleRewardedAdLoaded();
    static void HandleRewardedAdFailedToLoad(const platform::AdError& error);
    static void HandleRewardedAdOpening();
    static void HandleRewardedAdFailedToShow(const platform::AdError& error);
    static void HandleRewardedAdClosed();
    static void OnSuccess();
};

}  // namespace sprout::game

template <>
struct sprout::EnumNames<sprout::game::ActiveScene> {
    static constexpr const char* names[] = {"MainMenu", "Selection", "Level", "Gameplay"};
};
