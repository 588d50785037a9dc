// Reading a scene ahead: the templates it copies come along, the change builds from that parse, and
// a file that cannot be read ahead is reported when the scene opens, as without it.
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "engine/log/log.h"
#include "engine/scene/scene.h"

namespace sprout {
namespace {

// Writes a small scene and its templates to a scratch folder, reads them ahead through prepare,
// and checks what the next load does with the result. Most tests spoil or replace files between
// the two steps, so the outcome shows whether the load used the earlier parse or went back to the
// disk. Waiting on result() before touching files or shared lists keeps the worker's reading apart
// from the test's own steps.
class ScenePrefetchTest : public ::testing::Test {
  protected:
    // The folder name joins the test name and a hash of the thread id to keep tests apart, and
    // leftovers from an earlier run are removed first. The files form a chain, room to shelf to
    // cup, so a reading that follows only one step misses the cup.
    ScenePrefetchTest()
        : folder_(std::filesystem::temp_directory_path() /
                  ("sprout_prefetch_" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                   std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id())))),
          catalog_(folder_),
          loader_(world_, catalog_),
          scenes_(loader_, catalog_) {
        std::filesystem::remove_all(folder_);
        write("scenes/room.json",
              R"({"objects": [{"name": "Room", "children": [{"template": "shelf"}, {"name": "Label"}]}]})");
        write("templates/shelf.json", R"({"name": "Shelf", "children": [{"template": "cup"}]})");
        write("templates/cup.json", R"({"name": "Cup"})");
        log::clearCapture();
    }
    ~ScenePrefetchTest() override { std::filesystem::remove_all(folder_); }

    // The stream is a temporary, so it is flushed and closed at the end of the statement, and a
    // reader started on the next line finds the whole text.
    void write(const std::string& file, const std::string& text) {
        std::filesystem::create_directories((folder_ / file).parent_path());
        std::ofstream(folder_ / file) << text;
    }

    // An error line that names the file at its start, as every load error does.
    bool errorNames(const std::filesystem::path& file) const {
        for (const log::Line& line : log::capturedLines()) {
            if (line.level == log::Level::Error && line.text.starts_with(file.string() + ":")) return true;
        }
        return false;
    }

    std::filesystem::path folder_;
    World world_;
    AssetCatalog catalog_;
    SceneLoader loader_;
    SceneManager scenes_;
};

TEST_F(ScenePrefetchTest, TheSceneComesWithEveryTemplateItCopiesAndEveryStringThatNamesOne) {
    write("templates/spare.json", R"({"name": "Spare"})");
    // "spare" stands under an ordinary key, yet it names a template file and so is read too.
    // "Room" names no template and adds no entry.
    write("scenes/room.json", R"({"objects": [{"name": "Room", "comment": "spare",
        "children": [{"template": "shelf"}, {"name": "Room"}]}]})");
    const std::shared_ptr<const ParsedScene> parsed = readSceneFiles(catalog_, "room");
    ASSERT_TRUE(parsed->scene.is_object());
    EXPECT_EQ(parsed->file, folder_ / "scenes" / "room.json");
    std::vector<std::string> names;
    for (const auto& [name, json] : parsed->templates) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"cup", "shelf", "spare"}))
        << "a template inside a template too";

    // A scene with no file still gives an object to look at, with a null scene and no templates,
    // so callers test the scene and not the pointer.
    const std::shared_ptr<const ParsedScene> missing = readSceneFiles(catalog_, "nowhere");
    EXPECT_TRUE(missing->scene.is_null());
    EXPECT_TRUE(missing->templates.empty());
}

TEST_F(ScenePrefetchTest, TheChangeBuildsFromWhatWasReadAheadOnTheWorker) {
    ScenePrefetch& prefetch = scenes_.prepare("room");
    // Taking the result first makes sure the reading is over; otherwise the worker might meet the
    // spoilt files written below.
    ASSERT_TRUE(prefetch.result()->scene.is_object());
    // Files spoilt after the reading are not read again for this load.
    write("scenes/room.json", "{ not json");
    write("templates/cup.json", "{ not json");
    ASSERT_TRUE(scenes_.loadNow("room"));
    EXPECT_NE(world_.findObject("Room/Shelf/Cup"), nullptr);
    EXPECT_NE(world_.findObject("Room/Label"), nullptr);

    // What was read ahead serves one load: the next reads the file, and says what is wrong with it.
    EXPECT_FALSE(scenes_.loadNow("room"));
    EXPECT_TRUE(errorNames(folder_ / "scenes" / "room.json"));
}

TEST_F(ScenePrefetchTest, AFileThatCannotBeReadAheadIsReportedWhenTheSceneOpens) {
    // The comma before the closing brace makes the text invalid JSON.
    write("scenes/room.json", R"({"objects": [{"name": "Room",}]})");
    // Must come before prepare: with a worker, ready() could still be false on the next line.
    scenes_.setWorkerThreads(false);
    ScenePrefetch& prefetch = scenes_.prepare("room");
    EXPECT_TRUE(prefetch.ready()) << "without threads the reading is done at once";
    EXPECT_TRUE(prefetch.result()->scene.is_null());
    EXPECT_FALSE(scenes_.loadNow("room"));
    EXPECT_TRUE(errorNames(folder_ / "scenes" / "room.json"));
    EXPECT_EQ(world_.findObject("Room"), nullptr);
}

TEST_F(ScenePrefetchTest, AheadReadersHandOverBeforeTheirSceneIsBuiltAndOnlyForIt) {
    std::vector<std::string> seen;
    std::vector<std::string> handed;
    // A reader works in two parts: the body runs on the parsed files, and the function it returns
    // runs when that scene is loaded. The name is copied into that function so it does not depend
    // on `parsed` still being alive by then.
    scenes_.addAheadReader([&seen, &handed](const ParsedScene& parsed) -> std::function<void()> {
        forEachString(parsed, [&seen](const std::string& text) { seen.push_back(text); });
        return [&handed, name = parsed.name] { handed.push_back(name); };
    });
    write("scenes/other.json", R"({"objects": [{"name": "Garden"}]})");

    scenes_.prepare("other").result();
    ASSERT_TRUE(scenes_.loadNow("room"));
    EXPECT_TRUE(handed.empty()) << "what was read for another scene is dropped";

    // Reading "other" has already filled the list, so it is emptied before the reading that is
    // checked.
    seen.clear();
    scenes_.prepare("room").result();
    // Sorting makes the check independent of the order of visiting; capitals sort before small
    // letters. The six entries are string values from the room, shelf and cup files, while keys
    // such as "name" are not visited.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"Cup", "Label", "Room", "Shelf", "cup", "shelf"}));
    ASSERT_TRUE(scenes_.loadNow("room"));
    EXPECT_EQ(handed, (std::vector<std::string>{"room"}));
}

}  // namespace
}  // namespace sprout
