// The grown-ups' consent button of the settings panels: nothing is kept before the gate, the badge and
// the next requests follow the answer, one gate at a time, and every play scene and the town map have it.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/ui.h"
#include "game/ads/consent_settings.h"
#include "game/ads/consent_settings_button.h"
#include "tests/game/ads/ads_fixture.h"

namespace sprout::test {
namespace {

using platform::AdKind;

// The template entry in loadPanel gives no name, so the copy takes the template's own, "Ad
// Consent". Child paths such as "/Button/Badge" are appended to this one.
constexpr const char* kButton = "Panel/Ad Consent";

class ConsentSettingsButtonTest : public AdsFixture {
  protected:
    // A settings panel holding the button, and the ad controller (started online when asked).
    void loadPanel(bool online = true) {
        // The controller comes first, under the object name "Ads". A test that loops over
        // loadPanel must destroy both "Ads" and "Panel" before the next round.
        loadController();
        loadScene(R"({"objects": [{"name": "Panel", "components": [{"type": "Canvas"}],
                                   "children": [{"template": "ads/consent_settings_button"}]}]})");
        // Two seconds let initialisation finish and the first ads load, which requestEachKindAgain
        // needs in order to have something to show and close.
        if (online) stepSeconds(2.0F);
        step();
    }
    game::ConsentSettingsButton& button() {
        return *find(kButton)->getComponent<game::ConsentSettingsButton>();
    }
    // The lookup finds no hidden object, so a click on a closed card fails here instead of
    // reaching a button that no player could press. The failed ASSERT leaves only this helper; the
    // calling test goes on.
    void click(const std::string& path) {
        GameObject* target = world().findObject(path);
        ASSERT_NE(target, nullptr) << path;
        target->getComponent<Button>()->click();
        step();
    }
    void tapButton() { click(std::string(kButton) + "/Button"); }
    // The badge is known by its sprite's name, which is how the tests tell the unasked, yes and no
    // states apart.
    std::string badge() {
        return find(std::string(kButton) + "/Button/Badge")->getComponent<Image>()->sprite.name;
    }
    bool choicesShown() { return isShown(kButton, "Choices"); }

    // The next request of each kind: a banner asked for anew, the next interstitial and the rewarded
    // ad loaded after one is watched.
    void requestEachKindAgain() {
        // Showing a banner that already exists requests nothing, so the view is dropped to force a
        // new request.
        game::MobAdsNetwork::bannerView.reset();
        controller().ShowBanner();
        // The ads shown here may have been requested under the earlier answer. What counts is the
        // request each one triggers as it closes, since that one is built with the answer stored
        // now.
        controller().ShowInterstitial();
        closeFullScreenAd();
        controller().ShowRewardedAd();
        closeFullScreenAd();
    }
    void expectLastRequestsNonPersonalised(bool nonPersonalised) {
        for (const AdKind kind : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded}) {
            // Only the newest request of each kind is judged; earlier ones rightly carry the
            // earlier answer. The child-directed mark must hold under either answer.
            const auto requests = requestsOf(kind);
            ASSERT_FALSE(requests.empty());
            EXPECT_EQ(requests.back().request.extra("npa"), nonPersonalised ? "1" : "")
                << "request kind " << static_cast<int>(kind);
            EXPECT_TRUE(requests.back().request.childDirected);
        }
    }
};

TEST_F(ConsentSettingsButtonTest, AFailedOrClosedGateKeepsNothingAndTheRequestsStayNonPersonalised) {
    // Three ways for a gate to end without a pass: a wrong count, its close button, and its object
    // destroyed with the scene. The button must recover from each, including the last, where
    // nobody answers.
    enum class Ending { WrongCount, Closed, SceneLeft };
    for (const Ending ending : {Ending::WrongCount, Ending::Closed, Ending::SceneLeft}) {
        loadPanel();
        EXPECT_EQ(badge(), "ui/badge_consent_unasked");
        tapButton();
        ASSERT_NE(game::ParentalGate::current(), nullptr);
        EXPECT_FALSE(choicesShown()) << "nothing is offered before the gate";
        if (ending == Ending::WrongCount) answerGate(false);
        if (ending == Ending::Closed) click("ParentalGate/Card/Close");
        if (ending == Ending::SceneLeft) {
            // The gate is destroyed directly, as leaving a scene would do it, so neither its
            // answer keys nor its close button run.
            world().destroy(*find("ParentalGate"));
            step();
        }
        EXPECT_EQ(game::ParentalGate::current(), nullptr);
        EXPECT_FALSE(settings().hasKey("ConsentSet")) << static_cast<int>(ending);
        EXPECT_FALSE(choicesShown());
        // A pending state left behind here would make the button refuse the next tap for good.
        EXPECT_FALSE(button().isGatePending());
        EXPECT_EQ(badge(), "ui/badge_consent_unasked");
        requestEachKindAgain();
        expectLastRequestsNonPersonalised(true);
        // A controller does not start while an earlier one lives, so the next round needs the old
        // one gone, and the step completes the removal before anything new is loaded.
        world().destroy(*find("Panel"));
        world().destroy(*find("Ads"));
        step();
    }
}

TEST_F(ConsentSettingsButtonTest,
       APassedGateOffersTheAnswersAndTheChosenOneReachesTheBadgeAndTheNextRequests) {
    struct Case {
        // Empty means that the key is absent, which is different from a stored 0. The choice is
        // the name of the card's child to click.
        std::optional<int> before;
        const char* choice;
        int stored;
        const char* badge;
        const char* change;  // the logged change, or none
    };
    // The rows cover a first answer both ways, a change of mind, and the answer already stored
    // given again. The last closes the card like the others but logs no change.
    const Case cases[] = {
        {std::nullopt, "Accept", 1, "ui/badge_consent_yes", "not asked to personalised (\"ConsentSet\" 1)"},
        {std::nullopt, "Decline", 0, "ui/badge_consent_no",
         "not asked to not personalised (\"ConsentSet\" 0)"},
        {0, "Accept", 1, "ui/badge_consent_yes", "not personalised to personalised (\"ConsentSet\" 1)"},
        {1, "Accept", 1, "ui/badge_consent_yes", nullptr},
    };
    for (const Case& each : cases) {
        settings().deleteKey("ConsentSet");
        if (each.before) settings().setInt("ConsentSet", *each.before);
        // Each round judges only its own lines; a change logged by an earlier row would otherwise
        // break the last row, which expects none.
        log::clearCapture();
        loadPanel();
        tapButton();
        answerGate(true);
        ASSERT_TRUE(choicesShown());
        // An empty optional equals neither 1 nor 0, so before a first answer both marks must be
        // hidden.
        EXPECT_EQ(isShown(std::string(kButton) + "/Choices/Card", "Accepted Mark"), each.before == 1);
        EXPECT_EQ(isShown(std::string(kButton) + "/Choices/Card", "Declined Mark"), each.before == 0);
        click(std::string(kButton) + "/Choices/Card/" + each.choice);
        EXPECT_EQ(settings().getInt("ConsentSet", -1), each.stored) << each.choice;
        EXPECT_FALSE(choicesShown());
        EXPECT_EQ(badge(), each.badge);
        // Looks for the opening words alone, so the row without a change fails on any change line,
        // whatever answers it names.
        const bool anyChange = std::any_of(
            log::capturedLines().begin(), log::capturedLines().end(),
            [](const log::Line& line) { return line.text.starts_with("Ad consent changed from "); });
        EXPECT_EQ(anyChange, each.change != nullptr) << each.choice;
        if (each.change != nullptr) {
            EXPECT_TRUE(
                log::captured(log::Level::Information,
                              std::string("Ad consent changed from ") + each.change +
                                  ": the next ad request follows it, the mediation network's flag the "
                                  "next initialisation"));
        }
        requestEachKindAgain();
        expectLastRequestsNonPersonalised(each.stored == 0);
        world().destroy(*find("Panel"));
        world().destroy(*find("Ads"));
        step();
    }
}

TEST_F(ConsentSettingsButtonTest,
       AWithdrawalAfterAnAcceptReachesTheNextRequestsAndTheFlagAtTheNextInitialisation) {
    // Stored before the controller starts, because the mediation flag is handed over at
    // initialisation. That gives the true which the later checks compare with.
    settings().setInt("ConsentSet", 1);
    loadPanel();
    EXPECT_EQ(ads().mediationConsent(), true);
    EXPECT_EQ(badge(), "ui/badge_consent_yes");
    tapButton();
    answerGate(true);
    click(std::string(kButton) + "/Choices/Card/Decline");
    EXPECT_EQ(game::storedConsent(world()), game::ConsentAnswer::Declined);
    EXPECT_EQ(badge(), "ui/badge_consent_no");
    requestEachKindAgain();
    expectLastRequestsNonPersonalised(true);
    // Two paths part here: the request extra is read from the store for each request, while the
    // flag changes only when a controller initialises.
    EXPECT_EQ(ads().mediationConsent(), true) << "the service keeps its flag until it starts again";

    // The next run's controller passes the withdrawal on as it initialises.
    world().destroy(*find("Ads"));
    // The old controller has to be gone before startOnline loads another. The new one then reads
    // the stored 0 and passes false on.
    step();
    startOnline();
    EXPECT_EQ(ads().mediationConsent(), false);
}

TEST_F(ConsentSettingsButtonTest, OneGateAtATime) {
    loadPanel();
    tapButton();
    // Kept for an identity check: the later attempts must leave this very gate in place, not swap
    // in a new one.
    game::ParentalGate* first = game::ParentalGate::current();
    ASSERT_NE(first, nullptr);
    tapButton();
    // Asks by a direct call, and then the store page asks too. Both are refused outright and not
    // queued, so answering the first gate opens the card and nothing else.
    button().AskParent();
    controller().RateUs();
    EXPECT_EQ(game::ParentalGate::current(), first) << "a second tap opens no second gate";
    EXPECT_FALSE(controller().isRatePending());
    answerGate(true);
    ASSERT_TRUE(choicesShown());
    tapButton();
    EXPECT_EQ(game::ParentalGate::current(), nullptr) << "the card up asks for no gate";
    // Closing the card without choosing is no answer, even though the gate was passed.
    click(std::string(kButton) + "/Choices/Card/Close");
    EXPECT_FALSE(choicesShown());
    EXPECT_FALSE(settings().hasKey("ConsentSet"));

    // While the store page's gate is up, the consent button does nothing, now or once it closes.
    controller().RateUs();
    ASSERT_NE(game::ParentalGate::current(), nullptr);
    tapButton();
    // This pass belongs to the store page. The button's refused tap must not claim it, so no card
    // appears.
    answerGate(true);
    EXPECT_FALSE(choicesShown());
    EXPECT_FALSE(button().isGatePending());
}

TEST_F(ConsentSettingsButtonTest, TheAnswersKeepNothingUnlessTheCardWasOpenedThroughTheGate) {
    loadPanel();
    // Called directly, as no click could reach these buttons while the card is hidden. The rule
    // sits in the methods themselves and does not depend on the card being out of sight.
    button().Accept();
    button().Decline();
    EXPECT_FALSE(settings().hasKey("ConsentSet")) << "an answer without the gate is ignored";

    // A card left open when its panel closes is gone when the panel opens again.
    tapButton();
    answerGate(true);
    ASSERT_TRUE(choicesShown());
    GameObject* panel = find("Panel");
    // Each switch gets its own frame, so the closing takes effect before the panel opens again.
    // The earlier pass ends with the card: the accept that follows is ignored.
    panel->setActive(false);
    step();
    panel->setActive(true);
    step();
    EXPECT_FALSE(choicesShown());
    button().Accept();
    EXPECT_FALSE(settings().hasKey("ConsentSet"));

    // Passed while the panel was closing: the card does not open behind the parent's back.
    tapButton();
    // Here the panel closes while the gate is still up, so the pass arrives at an inactive button.
    // It must clear its pending state and drop the pass, or the card would appear at the next
    // opening.
    panel->setActive(false);
    answerGate(true);
    panel->setActive(true);
    step();
    EXPECT_FALSE(choicesShown());
    EXPECT_FALSE(button().isGatePending());
}

TEST_F(ConsentSettingsButtonTest, TheAnswerGivenByTheQuestionShowsWhenThePanelOpens) {
    // No online start is needed, as only the badge is looked at.
    loadPanel(false);
    GameObject* panel = find("Panel");
    panel->setActive(false);
    step();
    // The answer is stored without a gate and with an empty callback while the panel is inactive,
    // so the button takes no part in the change. The badge can be right only if it is read again
    // when the panel opens.
    game::changeConsent(world(), false, {}, false);
    panel->setActive(true);
    step();
    EXPECT_EQ(badge(), "ui/badge_consent_no");
}

// Fingers on the panels every play scene holds: only a grown-up's answers reach the store.
TEST_F(ConsentSettingsButtonTest, TapsOnAPlaySceneReachTheStoreOnlyThroughTheGate) {
    // The camera and the whole pause panel are loaded because these taps go through screen
    // positions, not through Button::click.
    loadScene(R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
        {"template": "ui/pause_panel"}]})");
    step(5);
    // Presses the middle of the target's rectangle. Press and release fall in different frames, as
    // with a real finger, and two more frames let the result show before the next lookup.
    const auto tap = [this](const std::string& path) {
        GameObject* target = world().findObject(path);
        ASSERT_NE(target, nullptr) << path;
        const Rect rect = target->getComponent<RectTransform>()->screenRect();
        pressScreen(rect.center());
        step();
        release();
        step(2);
    };
    const std::string root = "Pause Panel/Settings Panel/Panel/Ad Consent";
    tap("Pause Panel/Others/Settings");
    ASSERT_NE(world().findObject(root + "/Button"), nullptr) << "the settings panel shows the button";
    // A child's taps: the button, then a key of the gate; a wrong count closes it with nothing kept.
    tap(root + "/Button");
    ASSERT_NE(game::ParentalGate::current(), nullptr);
    // Picks a key from 1 to 9 that is never the right one: 4 dots give key 5, and 9 dots give 9 %
    // 9 + 1 = key 1.
    tap("ParentalGate/Card/Key" + std::to_string(game::ParentalGate::current()->dotCount() % 9 + 1));
    EXPECT_EQ(game::ParentalGate::current(), nullptr);
    EXPECT_EQ(world().findObject(root + "/Choices"), nullptr);
    EXPECT_FALSE(settings().hasKey("ConsentSet"));

    // A grown-up's: the button, both counts, then the yes on the card.
    tap(root + "/Button");
    ASSERT_NE(game::ParentalGate::current(), nullptr);
    // The count is read again in each round, since the dots may differ from one to the next.
    for (int round = 0; round < game::ParentalGate::kRounds; ++round) {
        tap("ParentalGate/Card/Key" + std::to_string(game::ParentalGate::current()->dotCount()));
    }
    EXPECT_EQ(game::ParentalGate::current(), nullptr);
    ASSERT_NE(world().findObject(root + "/Choices/Card/Accept"), nullptr) << "the card is up";
    tap(root + "/Choices/Card/Accept");
    EXPECT_EQ(settings().getInt("ConsentSet", -1), 1);
    EXPECT_EQ(world().findObject(root + "/Choices"), nullptr);
    EXPECT_EQ(find(root + "/Button/Badge")->getComponent<Image>()->sprite.name, "ui/badge_consent_yes");
}

// Where the scene data copies the button: the object paths of its copies, following the templates it
// copies (the scenes themselves load in other tests; reading their files keeps this one quick).
class ButtonPlaces {
  public:
    // Results gather in found_ and are not cleared, so use a fresh object for each scene.
    std::vector<std::string> inScene(const std::string& scene) {
        const nlohmann::json parsed = read("scenes/" + scene + ".json");
        for (const auto& entry : parsed["objects"]) visit(entry, "");
        return found_;
    }

  private:
    // A file that cannot be opened is reported with its name. The last argument turns exceptions
    // off, so broken JSON yields a discarded value and does not throw from the parser.
    static nlohmann::json read(const std::string& file) {
        std::ifstream stream(std::filesystem::path(SPROUT_ASSET_DIR) / file);
        EXPECT_TRUE(stream.good()) << file;
        return nlohmann::json::parse(stream, nullptr, false);
    }
    // Walks the objects depth first and builds each path from the names above it. A template entry
    // is replaced by the template's content first, so buttons nested inside templates are found as
    // well.
    void visit(const nlohmann::json& entry, const std::string& parent) {
        nlohmann::json object = entry;
        if (entry.contains("template")) {
            const std::string name = entry["template"].get<std::string>();
            nlohmann::json copied = read("templates/" + name + ".json");
            // The button is recorded where it is copied and its own children are not visited. A
            // name on the entry wins over the template's, as it does for other templates.
            if (name == "ads/consent_settings_button") {
                found_.push_back(parent + "/" + entry.value("name", copied.value("name", std::string())));
                return;
            }
            if (entry.contains("name")) copied["name"] = entry["name"];
            object = copied;
        }
        const std::string path = (parent.empty() ? "" : parent + "/") + object.value("name", std::string());
        // For a play scene the walk goes from "Pause Panel" through "Settings Panel" and "Panel"
        // to "Ad Consent", which joins up to the place listed in the table.
        for (const auto& child : object.value("children", nlohmann::json::array())) visit(child, path);
    }

    std::vector<std::string> found_;
};

TEST(ConsentSettingsButtonPlaces, EveryPlaySceneAndTheTownMapHoldOneInTheirSettingsPanel) {
    const struct {
        const char* scene;
        const char* place;
    } scenes[] = {
        {"home", "Pause Panel/Settings Panel/Panel/Ad Consent"},
        {"supermarket", "Pause Panel/Settings Panel/Panel/Ad Consent"},
        {"restaurant", "Pause Panel/Settings Panel/Panel/Ad Consent"},
        {"bedroom", "Pause Panel/Settings Panel/Panel/Ad Consent"},
        {"birthday_room", "Pause Panel/Settings Panel/Panel/Ad Consent"},
        {"school", "Pause Panel/Settings Panel/Panel/Ad Consent"},
        {"playground", "Pause Panel/Settings Panel/Panel/Ad Consent"},
        {"activities", "Pause Panel/Settings Panel/Panel/Ad Consent"},
        {"mechanisms", "Pause Panel/Settings Panel/Panel/Ad Consent"},
        {"mechanisms_floor1", "Pause Panel/Settings Panel/Panel/Ad Consent"},
        {"town_map", "Canvas/Settings Popup/Ad Consent"},
    };
    for (const auto& each : scenes) {
        // The whole list is compared, so a scene without the button, with two of them, or with one
        // elsewhere fails alike.
        EXPECT_EQ(ButtonPlaces().inScene(each.scene), std::vector<std::string>{each.place}) << each.scene;
    }
}

// The copies in the scenes are built from these: the button binds its component, in either panel.
TEST_F(ConsentSettingsButtonTest, ThePausePanelAndTheTownMapBuildItBoundToItsParts) {
    // Exactly one button may exist at each call. On the second call this also shows that loading
    // the town map removed the pause panel's copy.
    const auto expectBound = [this](const std::string& place) {
        const auto buttons = world().findObjectsOfType<game::ConsentSettingsButton>(true);
        ASSERT_EQ(buttons.size(), 1U) << place;
        const game::ConsentSettingsButton& button = *buttons.front();
        EXPECT_EQ(button.transform().path(), place);
        // A renamed child in the template would leave one of these references empty while the
        // button itself still loads, so each is checked alone.
        EXPECT_FALSE(button.choices.isNone()) << place;
        EXPECT_FALSE(button.badge.isNone()) << place;
        EXPECT_FALSE(button.acceptedMark.isNone()) << place;
        EXPECT_FALSE(button.declinedMark.isNone()) << place;
        EXPECT_TRUE(button.useParentalGate) << place;
    };
    loadScene(R"({"objects": [{"template": "ui/pause_panel"}]})");
    expectBound("Pause Panel/Settings Panel/Panel/Ad Consent");
    // Loaded by scene name, so the button is checked as the town map itself places it.
    ASSERT_TRUE(engine_.scenes().loadNow("town_map"));
    expectBound("Canvas/Settings Popup/Ad Consent");
}

}  // namespace
}  // namespace sprout::test
