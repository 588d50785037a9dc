// The grown-up gate before the store page: passed, failed, closed, ended with its scene, turned off,
// and one at a time.
#include "engine/ui/ui.h"
#include "tests/game/ads/ads_fixture.h"

namespace sprout::test {
namespace {

// Follows a rate request from RateUs() through the parental gate to the list of opened links.
// Where the gate is on, a test calls RateUs() and steps once, and the gate can then be reached
// through the static current(), which is null while none is up. The test then answers, cancels or
// leaves the gate and compares links().opened(), and in some cases isRatePending(), with what that
// outcome allows.
class ParentalGateTest : public AdsFixture {};

TEST_F(ParentalGateTest, TheStorePageOpensOnlyForTheRightCountTwice) {
    struct Case {
        bool rightly;
        size_t opened;
    };
    // The wrong answer runs first and adds no link, so the emptiness check in the second pass
    // holds without clearing the list.
    for (const Case each : {Case{false, 0}, Case{true, 1}}) {
        startOnline();
        controller().RateUs();
        step();
        ASSERT_NE(game::ParentalGate::current(), nullptr);
        EXPECT_TRUE(links().opened().empty()) << "nothing opens before the gate";
        answerGate(each.rightly);
        EXPECT_EQ(game::ParentalGate::current(), nullptr);
        EXPECT_EQ(links().opened().size(), each.opened) << "rightly " << each.rightly;
        EXPECT_FALSE(controller().isRatePending());
        // The next pass calls startOnline() again in the same world, so this pass's Ads object is
        // removed first and a frame runs for it.
        world().destroy(*find("Ads"));
        step();
    }
}

TEST_F(ParentalGateTest, EachRoundCountsBetweenThreeAndNineDotsOnScreen) {
    startOnline();
    controller().RateUs();
    step();
    game::ParentalGate* gate = game::ParentalGate::current();
    ASSERT_NE(gate, nullptr);
    EXPECT_GE(gate->dotCount(), game::ParentalGate::kLowestCount);
    EXPECT_LE(gate->dotCount(), game::ParentalGate::kHighestCount);
    EXPECT_EQ(find("ParentalGate/Card/Dots")->transform().children().size(),
              static_cast<size_t>(gate->dotCount()));
    // The shown count is the right answer. One right answer moves the gate to round 1 without
    // closing it, which is why the pointer is still used below.
    gate->choose(gate->dotCount());
    EXPECT_EQ(gate->round(), 1);
    step();
    EXPECT_EQ(find("ParentalGate/Card/Dots")->transform().children().size(),
              static_cast<size_t>(gate->dotCount()));
}

TEST_F(ParentalGateTest, ASecondRateTapWhileTheGateIsUpDoesNothing) {
    startOnline();
    controller().RateUs();
    step();
    game::ParentalGate* first = game::ParentalGate::current();
    controller().RateUs();
    step();
    EXPECT_EQ(game::ParentalGate::current(), first);
    EXPECT_EQ(world().findObjectsOfType<game::ParentalGate>().size(), 1U);
    answerGate(true);
    // One link, not two: the ignored tap was not queued for later either.
    EXPECT_EQ(links().opened().size(), 1U);
}

TEST_F(ParentalGateTest, ClosingTheGateOrLeavingItsSceneOpensNothing) {
    startOnline();
    controller().RateUs();
    step();
    game::ParentalGate::current()->cancel();
    step();
    EXPECT_EQ(game::ParentalGate::current(), nullptr);
    controller().RateUs();
    step();
    ASSERT_NE(game::ParentalGate::current(), nullptr);
    // The gate is up again at this point, which shows that cancel() left no request pending. Now
    // the scene goes away underneath it.
    engine_.scenes().loadScene("playground");
    step(2);
    EXPECT_EQ(game::ParentalGate::current(), nullptr);
    EXPECT_FALSE(controller().isRatePending()) << "a new rate tap works again";
    EXPECT_TRUE(links().opened().empty());
}

TEST_F(ParentalGateTest, TheGateTakesTouchesOffTheScene) {
    startOnline();
    controller().RateUs();
    step(2);
    const UiSystem* ui = uiSystemOf(world());
    EXPECT_FALSE(ui->raycastAll({100, 100}).empty()) << "even far from the card";
}

TEST_F(ParentalGateTest, WithTheGateOffTheStorePageOpensAtOnce) {
    startOnline(R"(, "useParentalGate": false)");
    controller().RateUs();
    // No step comes between the call and these checks, so the page has to open inside RateUs()
    // itself.
    EXPECT_EQ(game::ParentalGate::current(), nullptr);
    EXPECT_EQ(links().opened().size(), 1U);
}

TEST_F(ParentalGateTest, AnEmptyPackageNameOpensNothing) {
    // The gate is turned off here, so an empty list cannot be put down to a gate still waiting for
    // its answer.
    loadScene(
        R"({"objects": [{"name": "Ads", "components": [{"type": "MobAdsNetwork", "useParentalGate": false}]}]})");
    stepSeconds(1.0F);
    controller().RateUs();
    EXPECT_TRUE(links().opened().empty());
}

}  // namespace
}  // namespace sprout::test
