// A headless game on the simulated ad service, with the ad controller of a scene and helpers to
// answer the grown-up gate.
#pragma once

#include <string>

#include "engine/platform/link_opener.h"
#include "engine/platform/simulated_ad_service.h"
#include "game/ads/mob_ads_network.h"
#include "game/ads/parental_gate.h"
#include "game/ads/rewarded_video.h"
#include "game/ads/show_privacy_popup.h"
#include "tests/game/game_fixture.h"

namespace sprout::test {

class AdsFixture : public GameFixture {
  protected:
    AdsFixture() {
        game::RewardedVideo::resetForTests();
        game::show_privacy_popup::show = 0;
        // Full-screen ads wait for their close button, as for a player.
        ads().setClosesByItself(false);
    }
    ~AdsFixture() override { game::RewardedVideo::resetForTests(); }

    platform::SimulatedAdService& ads() { return *world().findService<platform::SimulatedAdService>(); }
    platform::LinkOpener& links() { return *world().findService<platform::LinkOpener>(); }
    SettingsStore& settings() { return engine_.settings(); }

    // A scene holding only the ad controller, with extra fields for it.
    void loadController(const std::string& fields = "") {
        loadScene(R"({"objects": [
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
            {"name": "Ads", "components": [{"type": "MobAdsNetwork", "PackageName": "com.sproutstreet.game")" +
                  fields + R"(}]}]})");
    }
    game::MobAdsNetwork& controller() { return *game::MobAdsNetwork::instance; }

    // Starts the controller and lets the service initialise and fill the first ads.
    void startOnline(const std::string& fields = "") {
        loadController(fields);
        stepSeconds(2.0F);
    }

    std::vector<platform::RecordedAdRequest> requestsOf(platform::AdKind kind) {
        std::vector<platform::RecordedAdRequest> found;
        for (const auto& request : ads().requests()) {
            if (request.kind == kind) found.push_back(request);
        }
        return found;
    }

    // A child of an object by name, shown or hidden (the world's look-ups see only shown objects).
    GameObject* childOf(const std::string& parent, const std::string& name) {
        GameObject* root = find(parent);
        if (root == nullptr) return nullptr;
        for (Transform* child : root->transform().children()) {
            if (child->gameObject().name() == name) return &child->gameObject();
        }
        ADD_FAILURE() << parent << " has no child " << name;
        return nullptr;
    }
    bool isShown(const std::string& parent, const std::string& name) {
        GameObject* child = childOf(parent, name);
        return child != nullptr && child->activeSelf();
    }

    // Presses the close button of the full-screen ad on screen once it may be closed.
    void closeFullScreenAd() {
        for (int frame = 0; frame < 600 && !ads().canClose(); ++frame) step();
        ASSERT_TRUE(ads().close());
        step(2);
    }

    // Answers both rounds of the open gate, rightly or with a wrong count in the last one.
    void answerGate(bool rightly) {
        for (int round = 0; round < game::ParentalGate::kRounds; ++round) {
            game::ParentalGate* gate = game::ParentalGate::current();
            ASSERT_NE(gate, nullptr) << "no gate is open";
            const bool last = round == game::ParentalGate::kRounds - 1;
            const int count = gate->dotCount();
            gate->choose(rightly || !last ? count : count % 9 + 1);
        }
        step();
    }
};

}  // namespace sprout::test
