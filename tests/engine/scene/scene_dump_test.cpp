// The dump of a run: the tree, the time scale, and the sections other code adds under "state".
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/scene/scene_dump.h"

namespace sprout {
namespace {

TEST(SceneDump, AddedSectionsAppearUnderStateAndASectionOfTheSameNameReplacesIt) {
    World world;
    world.createObject("Room");
    int calls = 0;
    addDumpSection("test.counter", [&calls](const World&) { return nlohmann::json(++calls); });
    addDumpSection("test.counter", [&calls](const World& w) {
        ++calls;
        return nlohmann::json{{"objects", w.objectCount()}};
    });
    const nlohmann::json dump = dumpWorld(world);
    EXPECT_EQ(calls, 1) << "only the replacing section runs";
    EXPECT_EQ(dump["state"]["test.counter"]["objects"], 1);
    EXPECT_EQ(dump["time"]["timeScale"], 1.0);
    EXPECT_EQ(dump["objects"][0]["name"], "Room");
    addDumpSection("test.counter", [](const World&) { return nlohmann::json(); });
}

}  // namespace
}  // namespace sprout
