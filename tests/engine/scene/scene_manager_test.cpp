// Scene changes: after the frame, persistent trees survive, a scene that fails keeps the current one.
#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "tests/engine/scene/test_components.h"

namespace sprout {
namespace {

// Drives a SceneManager through requests to change scene and checks what the world holds before
// and after they are applied. loadScene and loadSceneAsync only note a request, applyPendingLoad
// carries it out, and loadNow does the change within the call. The component here writes its
// disable and destroy calls to a static list, so a test can still read them after the object is
// gone. The last test follows the life hooks through several changes, one of which fails.
struct Tracker : Component {
    static inline std::vector<std::string> events;
    void onDisable() override { events.push_back("disable " + gameObject().name()); }
    void onDestroy() override { events.push_back("destroy " + gameObject().name()); }
};

class SceneManagerTest : public ::testing::Test {
  protected:
    // The static event list outlives each test, so it is cleared here. EXPECT is used because
    // GoogleTest's ASSERT macros return from the function, which a constructor does not allow.
    SceneManagerTest()
        : catalog_(std::filesystem::path(SPROUT_TEST_DATA_DIR) / "data"),
          loader_(world_, catalog_),
          scenes_(loader_, catalog_) {
        test::registerTestComponents(world_.types());
        Tracker::events.clear();
        log::clearCapture();
        std::string error;
        EXPECT_TRUE(scenes_.loadBuildList(error)) << error;
    }

    World world_;
    AssetCatalog catalog_;
    SceneLoader loader_;
    SceneManager scenes_;
};

// An index is the position in the build list, counted from 0, so "other" is 1; a name outside the
// list gives -1.
TEST_F(SceneManagerTest, BuildListGivesIndicesAndNames) {
    EXPECT_EQ(scenes_.buildList(), (std::vector<std::string>{"room", "other"}));
    EXPECT_EQ(scenes_.indexOf("other"), 1);
    EXPECT_EQ(scenes_.indexOf("nowhere"), -1);
}

TEST_F(SceneManagerTest, LoadReplacesTheSceneOnlyWhenApplied) {
    ASSERT_TRUE(scenes_.loadNow("room"));
    // Created by code after the load and then marked persistent. The check against &keeper further
    // down shows that this very object survives, not a new one of the same name.
    GameObject& keeper = world_.createObject("Music");
    world_.markPersistent(keeper);
    world_.findObject("Room/Table")->addComponent<Tracker>();

    // Index 1 is "other", whose root object is Garden.
    scenes_.loadScene(1);
    EXPECT_NE(world_.findObject("Room"), nullptr) << "the current scene stays until the frame ends";
    EXPECT_EQ(scenes_.activeSceneName(), "room");

    EXPECT_TRUE(scenes_.applyPendingLoad());
    EXPECT_EQ(world_.findObject("Room"), nullptr);
    EXPECT_NE(world_.findObject("Garden"), nullptr);
    EXPECT_EQ(world_.findObject("Music"), &keeper);
    EXPECT_EQ(scenes_.activeSceneName(), "other");
    EXPECT_EQ(scenes_.activeSceneIndex(), 1);
    EXPECT_EQ(Tracker::events, (std::vector<std::string>{"disable Table", "destroy Table"}));
}

TEST_F(SceneManagerTest, AsyncLoadReportsDoneAfterTheChange) {
    ASSERT_TRUE(scenes_.loadNow("room"));
    // The handle is shared with the manager, so the same object that says not done here shows the
    // change once the load is applied.
    const auto progress = scenes_.loadSceneAsync("other");
    EXPECT_FALSE(progress->isDone);
    scenes_.applyPendingLoad();
    EXPECT_TRUE(progress->isDone);
    EXPECT_FLOAT_EQ(progress->progress, 1.0F);
}

TEST_F(SceneManagerTest, SceneThatFailsToLoadKeepsTheCurrentOne) {
    ASSERT_TRUE(scenes_.loadNow("room"));
    // "broken" is not in the build list, yet the request is accepted by name; the failure shows
    // only when the load is applied.
    scenes_.loadScene("broken");
    EXPECT_FALSE(scenes_.applyPendingLoad());
    EXPECT_NE(world_.findObject("Room/Table"), nullptr);
    EXPECT_EQ(scenes_.activeSceneName(), "room");
    const std::string expected =
        (catalog_.root() / "scenes" / "broken.json").string() + ": Garden: unknown component type \"Nope\"";
    EXPECT_TRUE(log::captured(log::Level::Error, expected));
}

TEST_F(SceneManagerTest, UnknownIndexAndNameAreLoggedAndIgnored) {
    ASSERT_TRUE(scenes_.loadNow("room"));
    // An index is checked at once: the list has two entries, so 7 is refused and nothing is left
    // pending. A name such as "attic" is refused only on applying. Both leave the room in place.
    scenes_.loadScene(7);
    EXPECT_FALSE(scenes_.hasPendingLoad());
    EXPECT_TRUE(log::captured(log::Level::Error, "No scene with build index 7"));
    scenes_.loadScene("attic");
    EXPECT_FALSE(scenes_.applyPendingLoad());
    EXPECT_NE(world_.findObject("Room"), nullptr);
}

}  // namespace
}  // namespace sprout

namespace sprout {
namespace {

// Keeping a scene between visits leans on these moments: the old scene is whole when it is left (the new
// one not yet built beside it), the new one is released before its starts, and `started` comes once.
TEST_F(SceneManagerTest, LifeHooksComeAtTheirMomentsAndOnce) {
    std::vector<std::string> heard;
    scenes_.setLifeHooks({[&](const std::string& name) { heard.push_back("released " + name); },
                          [&](const std::string& name) { heard.push_back("started " + name); },
                          [&](const std::string& name, bool ends) {
                              // Only the old scene's trees are there: nothing of the next one yet.
                              const bool next_built =
                                  name == "room" && world_.findObject("Garden") != nullptr;
                              // The suffix appears only if Garden already exists while room is
                              // being left. The expected list holds no such entry, so building the
                              // next scene too early fails the test.
                              heard.push_back(std::string(ends ? "ends " : "away ") + name +
                                              (next_built ? " with the next" : ""));
                          }});
    ASSERT_TRUE(scenes_.loadNow("room"));
    // Called twice on purpose: the second call must add nothing, as `started` comes once for each
    // scene opened.
    scenes_.reportStartsRun();
    scenes_.reportStartsRun();
    scenes_.reportLeaving();
    scenes_.loadScene("other");
    EXPECT_TRUE(scenes_.applyPendingLoad());
    scenes_.reportStartsRun();
    // A scene that cannot load: the current one was told it was leaving, and stays.
    scenes_.loadScene("broken");
    scenes_.applyPendingLoad();
    // reportLeaving gives "away", with the scene staying loaded, and a change gives "ends". The
    // failed load of "broken" adds only "ends other": no release follows, since no new scene was
    // opened.
    EXPECT_EQ(heard, (std::vector<std::string>{"released room", "started room", "away room", "ends room",
                                               "released other", "started other", "ends other"}));
    EXPECT_EQ(scenes_.activeSceneName(), "other");
}

}  // namespace
}  // namespace sprout
