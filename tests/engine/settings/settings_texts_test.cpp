// Texts in the settings store and its writing thread: texts live apart from the numbers, come back whole
// after a reopen, a store made before texts existed takes them at its next write, and the writer's
// batches land in order, joined but never split.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>

#include "engine/log/log.h"
#include "engine/settings/settings.h"
#include "tests/engine/settings/temp_folder.h"

namespace sprout {
namespace {

class SettingsTextsTest : public ::testing::Test {
  protected:
    void SetUp() override { log::clearCapture(); }

    test_files::TempFolder folder_;
    const std::string path_ = folder_.file("settings.sqlite");
};

TEST_F(SettingsTextsTest, TextsRoundTripApartFromNumbers) {
    const std::string large(300'000, 'x');
    {
        SettingsStore store = SettingsStore::open(path_);
        EXPECT_FALSE(store.getText("place.home").has_value());
        ASSERT_TRUE(store.setText("place.home", large));
        ASSERT_TRUE(store.setText("place.school", "{\"quote\": \"it's\"}"));
        ASSERT_TRUE(store.setInt("place.home", 3));  // a number of the same name is another value
        ASSERT_TRUE(store.setText("other", ""));
    }
    SettingsStore store = SettingsStore::open(path_);
    EXPECT_EQ(store.getText("place.home"), large);
    EXPECT_EQ(store.getText("place.school"), "{\"quote\": \"it's\"}");
    EXPECT_EQ(store.getText("other"), "");
    EXPECT_EQ(store.getInt("place.home"), 3);
    EXPECT_EQ(store.textKeys("place."), (std::vector<std::string>{"place.home", "place.school"}));
    ASSERT_TRUE(store.deleteText("place.home"));
    EXPECT_FALSE(store.getText("place.home").has_value());
    EXPECT_EQ(store.getInt("place.home"), 3);
    ASSERT_TRUE(store.deleteAll());
    EXPECT_TRUE(store.textKeys("").empty());
    EXPECT_TRUE(log::capturedLines().empty());
}

TEST_F(SettingsTextsTest, AStoreMadeBeforeTextsTakesThemAtItsNextWrite) {
    // The first stores had only the numbers' table.
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &database), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(database,
                           "PRAGMA application_id = 1399878260; PRAGMA user_version = 1;"
                           "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK "
                           "(kind IN ('int', 'float')), value NOT NULL);"
                           "INSERT INTO settings VALUES ('music_volume', 'float', 0.5);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(database);

    SettingsStore store = SettingsStore::open(path_);
    EXPECT_FALSE(store.isDamaged());
    EXPECT_FALSE(store.getText("place.home").has_value());
    EXPECT_TRUE(store.textKeys("").empty());
    ASSERT_TRUE(store.setText("place.home", "kept"));
    EXPECT_EQ(SettingsStore::open(path_).getText("place.home"), "kept");
    EXPECT_EQ(store.getFloat("music_volume"), 0.5F);
    EXPECT_TRUE(log::capturedLines().empty());
}

TEST_F(SettingsTextsTest, TheWriterLandsEveryBatchInOrder) {
    {
        SettingsWriter writer(path_);
        for (int number = 0; number < 50; ++number) {
            SettingsBatch batch;
            batch.setText("place.home", "home " + std::to_string(number));
            batch.setInt("saves", number);
            if (number == 20) batch.deleteText("place.school");
            if (number == 10) batch.setText("place.school", "school");
            writer.post(batch);
        }
        writer.flush();
        const SettingsStore store = SettingsStore::open(path_);
        EXPECT_EQ(store.getText("place.home"), "home 49");
        EXPECT_EQ(store.getInt("saves"), 49);
        EXPECT_FALSE(store.getText("place.school").has_value()) << "the later delete wins";

        SettingsBatch last;
        last.setText("place.bedroom", "bedroom");
        writer.post(last);
        writer.post(SettingsBatch());  // an empty batch waits for nothing
    }
    // The writer's end writes what still waits.
    EXPECT_EQ(SettingsStore::open(path_).getText("place.bedroom"), "bedroom");
    EXPECT_TRUE(log::capturedLines().empty());
}

}  // namespace
}  // namespace sprout
