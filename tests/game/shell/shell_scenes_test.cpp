// The shell's scenes as shipped: the build list, each scene runs clean, and the map is wide enough,
// with every building within reach of the scroll and answering a tap.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/graphics/graphics.h"
#include "engine/physics/physics.h"
#include "game/shell/navigation_triggers.h"
#include "game/shell/swip_controller.h"
#include "tests/game/shell/shell_fixture.h"

namespace sprout::test {
namespace {

class ShellSceneTest : public ShellFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(ShellSceneTest, RunsForFiveSecondsWithoutAWarning) {
    settingsOf(world())->setInt("IsFirstTime", 1);
    open(GetParam());
    log::clearCapture();
    const std::string name = scene();
    for (int frame = 0; frame < 300 && scene() == name; ++frame) step();
    EXPECT_EQ(loggedProblems(), "");
}

INSTANTIATE_TEST_SUITE_P(Shell, ShellSceneTest,
                         ::testing::Values("first_screen", "loading", "main_menu", "town_map"));

TEST(ShellBuildList, NamesTheShellsScenesAtTheirIndices) {
    std::ifstream file(assetFolder() / "scenes" / "build.json");
    const nlohmann::json build = nlohmann::json::parse(file);
    ASSERT_EQ(build["scenes"].size(), 10U);
    EXPECT_EQ(build["scenes"][0], "first_screen");
    EXPECT_EQ(build["scenes"][1], "loading");
    EXPECT_EQ(build["scenes"][2], "main_menu");
    EXPECT_EQ(build["scenes"][3], "town_map");
}

class TownMapTest : public ShellFixture {
  protected:
    void SetUp() override {
        open("town_map");
        step();
    }
};

TEST_F(TownMapTest, TheStreetIsAtLeastThreeScreensAcrossAndEveryBuildingComesIntoView) {
    const auto* street = find("Map/Street")->getComponent<SpriteRenderer>();
    ASSERT_NE(street, nullptr);
    const float screen_width = 10.0F * 16.0F / 9.0F;
    EXPECT_GE(street->localRect().size.x, 3.0F * screen_width);
    // The scroll takes the map from about -12.3 to 12.8: what comes into view lies within these.
    for (const char* building : {"Map/Home", "Map/Supermarket", "Map/Restaurant", "Map/School"}) {
        const float x = find(building)->transform().localPosition().x;
        EXPECT_GE(x, -12.3F - screen_width / 2 + 2.0F) << building;
        EXPECT_LE(x, 12.3F + screen_width / 2 - 2.0F) << building;
        EXPECT_NE(find(building)->getComponent<game::NavigationTrigger>(), nullptr) << building;
    }
}

TEST_F(TownMapTest, EachBuildingLeadsToItsOwnPlace) {
    for (const auto& [building, index] : std::vector<std::pair<std::string, int>>{
             {"Map/Home", 5}, {"Map/Supermarket", 4}, {"Map/Restaurant", 6}, {"Map/School", 9}}) {
        SCOPED_TRACE(building);
        game::level_selection_canvas::show = 0;
        open("town_map");
        step();
        // Bring the building to the middle of the screen, as the scroll would.
        GameObject& map = *find("Map");
        const float x = find(building)->transform().localPosition().x;
        map.transform().setWorldPosition({-x, 0, 0});
        map.getComponent<game::swip_controller>()->firstPressPos = -x;
        step();
        tapObject(building);
        EXPECT_EQ(scene(), "loading");
        EXPECT_EQ(game::loading_controller::loadlevelindex, index);
    }
}

}  // namespace
}  // namespace sprout::test
