// Ad unit identifiers as stored settings: the test identifiers when nothing is stored, a stored one in
// the requests the service records, a malformed one reported and passed over, and the scene's values
// kept where nothing better is stored.
#include <string>
#include <vector>

#include "game/ads/ad_unit_settings.h"
#include "tests/game/ads/ads_fixture.h"

namespace sprout::test {
namespace {

using platform::AdKind;

// Checks which ad unit identifier reaches the simulated ad service for different contents of the
// settings store. A test stores its values first, then loads a scene, lets simulated time pass and
// reads the recorded requests and the captured log. Requests and log lines pile up while a test
// runs, so one that plays several rounds marks the requests and clears the log before each load.
class AdUnitSettingsTest : public AdsFixture {
  protected:
    // Requests recorded before this are not looked at.
    void markRequests() { from_ = ads().requests().size(); }
    // Gives the unit of the earliest request of this kind since the mark. For interstitials that
    // is the first in the turn. The text returned when there is none makes a comparison fail
    // readably.
    std::string firstUnitOf(AdKind kind) {
        const auto& requests = ads().requests();
        for (size_t i = from_; i < requests.size(); ++i) {
            if (requests[i].kind == kind) return requests[i].unitId;
        }
        return "(no request)";
    }
    // The closing quote after the key is part of the match, so a key ending in 1 is not taken for
    // one ending in 10.
    bool warned(const std::string& key) {
        for (const log::Line& line : log::capturedLines()) {
            if (line.level == log::Level::Warning &&
                line.text.starts_with("Settings key \"" + key + "\": expected"))
                return true;
        }
        return false;
    }

    // An index into the service's request list. It starts at 0, so a test that never marks looks
    // at every request.
    size_t from_ = 0;
};

TEST(AdUnitIdShape, TakesTheTestAndNetworkShapesOnly) {
    const struct {
        const char* id;
        bool wellFormed;
    } cases[] = {
        {"sim-test-banner", true},
        {"ca-app-pub-3940256099942544/6300978111", true},
        {"unit_7.b", true},
        {"A", true},
        {"", false},
        {" sim-test-banner", false},
        {"sim-test-banner\n", false},
        {"-leading", false},
        {"trailing/", false},
        {"two words", false},
        {"https://example.invalid/?a=1", false},
        {"id;rm", false},
    };
    for (const auto& each : cases) EXPECT_EQ(game::isWellFormedAdUnitId(each.id), each.wellFormed) << each.id;
    // The longest identifier allowed is 128 characters; one more is refused.
    EXPECT_TRUE(game::isWellFormedAdUnitId(std::string(128, 'a')));
    EXPECT_FALSE(game::isWellFormedAdUnitId(std::string(129, 'a')));
}

TEST_F(AdUnitSettingsTest, EachUnitComesFromItsKeyElseTheTestIdentifier) {
    enum class Stored { Nothing, WellFormed, Malformed, Number };
    const struct {
        const char* key;
        AdKind kind;
        const char* testId;
    } units[] = {
        {game::kBannerUnitIdKey, AdKind::Banner, platform::kTestBannerUnitId},
        {"ad_interstitial_unit_id_0", AdKind::Interstitial, platform::kTestInterstitialUnitId},
        {game::kRewardedUnitIdKey, AdKind::Rewarded, platform::kTestRewardedUnitId},
    };
    for (const auto& unit : units) {
        for (const Stored stored : {Stored::Nothing, Stored::WellFormed, Stored::Malformed, Stored::Number}) {
            // Clears what the round before stored, so that only the key under test can differ from
            // the defaults.
            settings().deleteAll();
            if (stored == Stored::WellFormed) settings().setText(unit.key, "pub-1234/5678");
            if (stored == Stored::Malformed) settings().setText(unit.key, "pub 1234 \"/5678\"");
            // An integer under a key meant for text counts as bad: it is warned about and the test
            // identifier is used.
            if (stored == Stored::Number) settings().setInt(unit.key, 5678);
            log::clearCapture();
            markRequests();
            startOnline();
            const std::string expected = stored == Stored::WellFormed ? "pub-1234/5678" : unit.testId;
            EXPECT_EQ(firstUnitOf(unit.kind), expected) << unit.key << " " << static_cast<int>(stored);
            const bool bad = stored == Stored::Malformed || stored == Stored::Number;
            EXPECT_EQ(warned(unit.key), bad) << unit.key << " " << static_cast<int>(stored);
            if (stored == Stored::Malformed) {
                EXPECT_EQ(settings().getText(unit.key), "pub 1234 \"/5678\"") << "nothing stored is lost";
                // The warning shows the stored text with its double quotes turned into question
                // marks, so they cannot be confused with the quotes around it.
                EXPECT_TRUE(log::captured(
                    log::Level::Warning,
                    "Settings key \"" + std::string(unit.key) +
                        "\": expected an ad unit identifier (1 to 128 letters, digits, '-', '_', '.' or '/', "
                        "beginning and ending with a letter or digit), found \"pub 1234 ?/5678?\"; using \"" +
                        unit.testId + "\""));
            }
            // Removes this round's controller, so the next round's scene starts its own and reads
            // the settings afresh.
            world().destroy(*find("Ads"));
            step();
        }
    }
}

TEST_F(AdUnitSettingsTest, AStoredUnitOutranksTheScenesAndAMissingOneKeepsIt) {
    settings().setText(game::kBannerUnitIdKey, "stored-banner");
    // This text is spliced into the component's JSON after another field, so it must begin with a
    // comma.
    startOnline(R"(, "BannerID": "scene-banner", "RewardedVideoId": "scene-rewarded")");
    EXPECT_EQ(firstUnitOf(AdKind::Banner), "stored-banner");
    EXPECT_EQ(firstUnitOf(AdKind::Rewarded), "scene-rewarded");
    EXPECT_EQ(controller().BannerID, "stored-banner") << "the field tells the unit in use";
}

// The scene lists two units. Key 0 is malformed, so "scene-first" stays; key 1 replaces
// "scene-second"; key 2 lies past the list and is appended. Key 3 is malformed with no scene value
// to fall back on, so it adds nothing. Key 4 is not stored, and the value at 5, beyond that gap,
// does not join.
TEST_F(AdUnitSettingsTest, InterstitialsInTurnTakeTheirStoredUnitsAndStoredOnesAfterTheListJoinTheTurn) {
    settings().setText("ad_interstitial_unit_id_0", "bad id");
    settings().setText("ad_interstitial_unit_id_1", "stored-second");
    settings().setText("ad_interstitial_unit_id_2", "stored-third");
    settings().setText("ad_interstitial_unit_id_3", "?");
    settings().setText("ad_interstitial_unit_id_5", "never-reached");
    startOnline(R"(, "InterstitialIds": ["scene-first", "scene-second"])");
    EXPECT_EQ(controller().InterstitialIds,
              (std::vector<std::string>{"scene-first", "stored-second", "stored-third"}));
    EXPECT_TRUE(warned("ad_interstitial_unit_id_0"));
    EXPECT_TRUE(
        log::captured(log::Level::Warning,
                      "Settings key \"ad_interstitial_unit_id_3\": expected an ad unit identifier (1 to "
                      "128 letters, digits, '-', '_', '.' or '/', beginning and ending with a letter or "
                      "digit), found \"?\"; this interstitial is left out of the turn"));
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
        stepSeconds(1.5F);  // the next one loads ahead
        controller().ShowInterstitial();
        closeFullScreenAd();
    }
    // Four ads are shown but five requests are expected, because the next ad is requested ahead.
    // With three units the turn wraps after the third, so the fourth and fifth requests use the
    // first and second again.
    for (const auto& request : requestsOf(AdKind::Interstitial)) shown.push_back(request.unitId);
    EXPECT_EQ(shown, (std::vector<std::string>{"scene-first", "stored-second", "stored-third", "scene-first",
                                               "stored-second"}));
}

TEST_F(AdUnitSettingsTest, TheRunsRewardedVideoTakesTheStoredRewardedUnit) {
    for (const bool wellFormed : {true, false}) {
        // Clears the state the class keeps between instances, so the second round does not start
        // from the first one's video.
        game::RewardedVideo::resetForTests();
        settings().setText(game::kRewardedUnitIdKey, wellFormed ? "stored-rewarded" : "stored rewarded");
        markRequests();
        log::clearCapture();
        loadScene(R"({"objects": [{"name": "Video", "components": [{"type": "RewardedVideo"}]}]})");
        stepSeconds(1.5F);
        EXPECT_EQ(firstUnitOf(AdKind::Rewarded),
                  wellFormed ? "stored-rewarded" : platform::kTestRewardedUnitId);
        EXPECT_EQ(warned(game::kRewardedUnitIdKey), !wellFormed);
        world().destroy(*find("Video"));
        step();
    }
}

}  // namespace
}  // namespace sprout::test
