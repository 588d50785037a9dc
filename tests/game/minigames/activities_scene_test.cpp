// The activities scene as shipped: it loads and runs clean, every prop and activity of the game is at
// work in it, and a child can play its corners through: the juice recipe from the knife to the blend,
// the chalk's line and the board's wipe, the guitar's tune, the fire's logs.
#include <set>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/graphics/line_renderer.h"
#include "game/minigames/chalk_trail.h"
#include "game/minigames/register_minigames.h"
#include "game/props/register_props.h"
#include "game/props/shared_counters.h"
#include "game/shell/loading_controller.h"
#include "game/shell/super_market_canvas_controller.h"
#include "tests/game/content/content_fixture.h"

namespace sprout::test {
namespace {

// Loads the shipped scene afresh for each test and gives it a finger that works in world
// positions. A test moves the camera to a corner with `lookAt` before touching anything there.
class ActivitiesSceneTest : public ContentFixture {
  protected:
    void SetUp() override {
        // The pause flag is static and may still be set by an earlier test. The log is cleared
        // before loading, so that problems logged by the load itself are counted too.
        game::super_market_canvas_controller::check_pause_is_true = false;
        log::clearCapture();
        loadSceneFile("activities");
        step();
        // The test's finger goes straight to each corner: the camera is put there, not panned.
        find("Main Camera")->getComponent<game::CameraController>()->setEnabled(false);
        stepSeconds(1.0F);
    }
    // Only the horizontal place is chosen: y goes to 0 and the camera keeps its depth.
    void lookAt(float x) {
        Transform& camera = find("Main Camera")->transform();
        camera.setWorldPosition({x, 0, camera.worldPosition().z});
        step();
    }
    // Press and release each get their own step, so the scene sees the finger down in one frame
    // and up in a later one.
    void tapAt(Vec2 at) {
        press(at);
        step();
        release();
        step();
    }
    // Moves in eight equal parts, so a carry of 2 units advances 0.25 per step. The last part has
    // t = 1, which puts the finger exactly on the target before it lets go.
    void carry(Vec2 from, Vec2 to) {
        press(from);
        step();
        for (int i = 1; i <= 8; ++i) {
            const float t = static_cast<float>(i) / 8.0F;
            moveTo({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            step();
        }
        release();
        step();
    }
    // Reads the place at the moment of the call, so a thing that moves has to be asked again. The
    // object must exist, as the result of `find` is used unchecked.
    Vec2 at(const char* name) { return find(name)->transform().worldPosition().xy(); }
};

// The separate registry serves only as a list of the prop and minigame type names. Inactive
// objects are searched as well, and the check runs one way: the scene may hold other types, but
// may not lack one of these.
TEST_F(ActivitiesSceneTest, LoadsAndRunsCleanWithEveryPropAndActivityAtWork) {
    EXPECT_EQ(loggedProblems(), "");
    TypeRegistry ours;
    game::registerPropComponents(ours);
    game::registerMinigameComponents(ours);
    std::set<std::string> used;
    for (GameObject* root : world().roots()) {
        for (Component* component : root->getComponentsInChildren<Component>(true))
            used.insert(component->typeName());
    }
    for (const std::string& type : ours.names())
        EXPECT_TRUE(used.contains(type)) << type << " is not in the scene";
}

// The recipe is a static counter that goes from 1 to 5, one per finished step. The asserts end the
// test at the first step that does not count, because the later ones depend on it.
TEST_F(ActivitiesSceneTest, TheJuiceRecipePlaysThroughFromTheKnifeToTheBlend) {
    lookAt(-2.5F);
    ASSERT_EQ(game::state::update, 1);
    tapAt(at("Knife"));
    stepSeconds(1.2F);
    ASSERT_EQ(game::state::update, 2);
    carry(at("Apple"), at("Juicer Mouth"));
    stepSeconds(1.2F);
    ASSERT_EQ(game::state::update, 3);
    carry(at("Milk Glass"), at("Juicer Mouth"));
    stepSeconds(2.2F);
    ASSERT_EQ(game::state::update, 4);
    stepSeconds(1.0F);
    tapAt(at("Juicer"));
    EXPECT_EQ(game::state::update, 5);
    EXPECT_TRUE(find("Juicer/Mixture")->activeSelf());
    EXPECT_EQ(loggedProblems(), "");
}

// The carry must leave one unbroken stroke with more points than its eight moves. The wipe is
// given 1.1 s before the strokes are counted again.
TEST_F(ActivitiesSceneTest, TheChalkDrawsOnTheBoardUntilTheBoardIsWiped) {
    lookAt(-8.7F);
    const Vec2 chalk = at("White Chalk");
    carry(chalk, {chalk.x + 2.5F, chalk.y + 1.2F});
    const auto& trail = *find("White Chalk")->getComponent<game::chalk_trail>();
    ASSERT_EQ(trail.strokeCount(), 1);
    EXPECT_GT(trail.pointCount(), 8);
    tapAt({-7.0F, 3.2F});  // the board away from the chalk
    stepSeconds(1.1F);
    EXPECT_EQ(trail.strokeCount(), 0);
    EXPECT_TRUE(world().findObjectsOfType<LineRenderer>().size() <= 1) << "only the spider's thread is left";
}

TEST_F(ActivitiesSceneTest, TheGuitarPlaysItsTuneAndTheLogsFeedTheFire) {
    lookAt(14.0F);
    tapAt(at("Guitar"));
    EXPECT_TRUE(find("Guitar")->getComponent<AudioSource>()->isPlaying());
    EXPECT_EQ(find("Guitar")->getComponent<AudioSource>()->clip.name, "guitar_tune");
    stepSeconds(2.1F);
    EXPECT_FALSE(find("Guitar")->getComponent<AudioSource>()->isPlaying());

    const Vec2 pile = at("Log 3");
    // The drag is written out here because `carry` would let go at the end, and the fire has to
    // take the log while the finger is still down. After release the log must be back at the pile
    // position noted before the drag.
    press(pile);
    step();
    moveTo({12.5F, -2.5F});
    step();
    moveTo(at("Fireplace/Fire"));
    step(3);
    EXPECT_TRUE(find("Fireplace/Burning")->activeSelf()) << "the log went into the fire";
    release();
    stepSeconds(1.1F);
    expectNear(find("Log 3")->transform().worldPosition(), {pile.x, pile.y, 0});
}

TEST_F(ActivitiesSceneTest, ADoorOpenedOffersItsWayOutWhichLeadsThroughTheLoadingScene) {
    lookAt(-40.0F);
    // The index is static, so it is zeroed first; the 3 expected at the end can then only come
    // from this door.
    game::loading_controller::loadlevelindex = 0;
    const Vec2 door = at("School Door");
    tapAt(door);  // a shut door opens at the first tap
    stepSeconds(0.5F);
    EXPECT_EQ(world().findObject("School Door/Way Out"), nullptr) << "the way out waits for the swing";
    stepSeconds(0.6F);
    // This has to be an assert: the next line looks the way out up by name and uses it unchecked.
    // By now 1.1 s have passed since the tap, against 0.5 s at the check before.
    ASSERT_NE(world().findObject("School Door/Way Out"), nullptr);
    tapAt(at("School Door/Way Out"));
    step(2);
    EXPECT_EQ(game::loading_controller::loadlevelindex, 3) << "the town map, by the loading scene";
}

}  // namespace
}  // namespace sprout::test
