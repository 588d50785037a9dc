// The settings store's everyday behaviour: values round-trip, survive a reopen, and missing keys read 0.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>

#include "engine/log/log.h"
#include "engine/settings/settings.h"
#include "tests/engine/settings/temp_folder.h"

namespace sprout {
namespace {

// Every test opens stores on one file in a fresh temporary folder, writes through single setters
// or a batch, and reads back through the same store or another one opened on the same path.
// Reading through a second store is how the tests tell values that reached the file from values
// merely held in memory. SetUp empties the log capture first, so a test that checks logged lines
// sees just its own. The path is built from the folder member, so the folder has to stay declared
// above it.
class SettingsStoreTest : public ::testing::Test {
  protected:
    void SetUp() override { log::clearCapture(); }

    test_files::TempFolder folder_;
    const std::string path_ = folder_.file("settings.sqlite");
};

TEST_F(SettingsStoreTest, ValuesRoundTripAndSurviveReopen) {
    // The comparisons below are exact, so each value must come back as the very same float. 0.1f
    // is not a round number in binary, and 1e-30f, the maximum and infinity would show a loss of
    // range.
    const float kFloats[] = {0.1f, -3.75f, 1e-30f, std::numeric_limits<float>::max(),
                             std::numeric_limits<float>::infinity()};
    // Both arrays hold five entries, matching the loop bound of 5.
    const int kInts[] = {0, -1, 7, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    {
        // The inner scope destroys this store before the file is opened again, so the later reads
        // cannot lean on it.
        SettingsStore store = SettingsStore::open(path_);
        for (int index = 0; index < 5; ++index) {
            const std::string suffix = std::to_string(index);
            ASSERT_TRUE(store.setInt("int." + suffix, kInts[index]));
            ASSERT_TRUE(store.setFloat("float." + suffix, kFloats[index]));
            EXPECT_EQ(store.getInt("int." + suffix), kInts[index]);
            EXPECT_EQ(store.getFloat("float." + suffix), kFloats[index]);
        }
        // This is why the loop after the reopen starts at index 1 and int.0 is checked on its own
        // against 42.
        ASSERT_TRUE(store.setInt("int.0", 42));  // overwrite
    }
    const SettingsStore reopened = SettingsStore::open(path_);
    EXPECT_EQ(reopened.getInt("int.0"), 42);
    for (int index = 1; index < 5; ++index) {
        const std::string suffix = std::to_string(index);
        EXPECT_EQ(reopened.getInt("int." + suffix), kInts[index]) << index;
        EXPECT_EQ(reopened.getFloat("float." + suffix), kFloats[index]) << index;
    }
    // Ordinary writes, reads and a reopen must leave no log line behind.
    EXPECT_TRUE(log::capturedLines().empty());
}

TEST_F(SettingsStoreTest, HasKeyTellsAMissingKeyFromAZero) {
    SettingsStore store = SettingsStore::open(path_);
    EXPECT_FALSE(store.hasKey("volume"));
    EXPECT_EQ(store.getInt("volume"), 0);
    EXPECT_EQ(store.getFloat("volume"), 0.0f);
    // The second argument is what a missing key reads as; without it the result is 0.
    EXPECT_EQ(store.getInt("volume", 5), 5);
    EXPECT_EQ(store.getFloat("volume", 0.5f), 0.5f);

    ASSERT_TRUE(store.setInt("volume", 0));
    EXPECT_TRUE(store.hasKey("volume"));
    // A stored 0 wins over the fallback of 5, because the key exists.
    EXPECT_EQ(store.getInt("volume", 5), 0);
    EXPECT_FALSE(store.hasKey("Volume"));  // keys are exact
}

TEST_F(SettingsStoreTest, IntsAndFloatsAreKeptApart) {
    SettingsStore store = SettingsStore::open(path_);
    ASSERT_TRUE(store.setInt("stickers", 3));
    ASSERT_TRUE(store.setFloat("music", 0.25f));
    // A read of the wrong type is not converted: the stored 3 stays hidden and the fallback -1.0f
    // comes back.
    EXPECT_EQ(store.getFloat("stickers", -1.0f), -1.0f);
    EXPECT_EQ(store.getInt("music", -1), -1);

    // Writing the other type replaces the key rather than adding a second value.
    ASSERT_TRUE(store.setFloat("stickers", 2.5f));
    EXPECT_EQ(store.getInt("stickers", -1), -1);
    EXPECT_EQ(store.getFloat("stickers"), 2.5f);
    // A whole float is still a float: SQLite must not turn 4.0 into the integer 4.
    ASSERT_TRUE(store.setFloat("music", 4.0f));
    // Reading through a newly opened store shows that the type was kept in the file as well.
    EXPECT_EQ(SettingsStore::open(path_).getInt("music", -1), -1);
}

TEST_F(SettingsStoreTest, DeletesAreDurable) {
    {
        SettingsStore store = SettingsStore::open(path_);
        ASSERT_TRUE(store.setInt("a", 1));
        ASSERT_TRUE(store.setInt("b", 2));
        ASSERT_TRUE(store.setFloat("c", 3.0f));
        ASSERT_TRUE(store.deleteKey("a"));
        // Deleting a key that does not exist counts as success.
        ASSERT_TRUE(store.deleteKey("never-written"));
        EXPECT_FALSE(store.hasKey("a"));
    }
    {
        // The second store sees the single delete from the file, then does the wipe that the third
        // store checks.
        SettingsStore store = SettingsStore::open(path_);
        EXPECT_FALSE(store.hasKey("a"));
        EXPECT_EQ(store.getInt("b"), 2);
        ASSERT_TRUE(store.deleteAll());
        EXPECT_FALSE(store.hasKey("b"));
        EXPECT_FALSE(store.hasKey("c"));
        ASSERT_TRUE(store.setInt("after", 1));  // the store still works after a wipe
    }
    const SettingsStore store = SettingsStore::open(path_);
    EXPECT_FALSE(store.hasKey("b"));
    EXPECT_EQ(store.getInt("after"), 1);
}

TEST_F(SettingsStoreTest, BatchAppliesInOrder) {
    SettingsStore store = SettingsStore::open(path_);
    SettingsBatch batch;
    // Later entries win: street is set to 1, then 2, and reads 2, while gone is set and then
    // deleted within the same batch.
    batch.setInt("street", 1);
    batch.setInt("street", 2);
    batch.setFloat("gone", 1.0f);
    batch.deleteKey("gone");
    ASSERT_TRUE(store.apply(batch));
    EXPECT_EQ(store.getInt("street"), 2);
    EXPECT_FALSE(store.hasKey("gone"));
}

TEST_F(SettingsStoreTest, NaNIsRefusedAndTheBatchWithIt) {
    SettingsStore store = SettingsStore::open(path_);
    ASSERT_TRUE(store.setInt("kept", 1));
    SettingsBatch batch;
    // The valid change comes before the NaN, so kept still reading 1 shows that a refused batch
    // applies none of its entries.
    batch.setInt("kept", 2);
    batch.setFloat("broken", std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(store.apply(batch));
    EXPECT_EQ(store.getInt("kept"), 1);
    EXPECT_FALSE(store.hasKey("broken"));
    // The refusal is reported once, not once per entry.
    EXPECT_EQ(log::capturedLines().size(), 1u);
}

TEST_F(SettingsStoreTest, MissingFileIsCreatedOnlyAtTheFirstWrite) {
    // Neither folder level exists yet, so the first write has to create both as well as the file.
    const std::string nested = folder_.file("new/folder/settings.sqlite");
    SettingsStore store = SettingsStore::open(nested);
    EXPECT_FALSE(store.hasKey("x"));
    EXPECT_FALSE(store.isDamaged());
    // Opening the store and asking for a key must not touch the disk.
    EXPECT_FALSE(std::filesystem::exists(nested));
    ASSERT_TRUE(store.setInt("x", 9));
    EXPECT_EQ(SettingsStore::open(nested).getInt("x"), 9);
    EXPECT_EQ(store.path(), nested);
    EXPECT_TRUE(log::capturedLines().empty());
}

TEST_F(SettingsStoreTest, EmptyFileIsAFreshStore) {
    test_files::writeBytes(path_, "");
    SettingsStore store = SettingsStore::open(path_);
    EXPECT_FALSE(store.isDamaged());
    ASSERT_TRUE(store.setInt("x", 1));
    EXPECT_EQ(SettingsStore::open(path_).getInt("x"), 1);
    // A file of zero bytes is not taken for a damaged one, so no numbered copy appears beside it.
    EXPECT_FALSE(std::filesystem::exists(path_ + ".damaged-1"));
    EXPECT_TRUE(log::capturedLines().empty());
}

TEST_F(SettingsStoreTest, TwoStoresOnOneFileSeeEachOthersWrites) {
    SettingsStore first = SettingsStore::open(path_);
    ASSERT_TRUE(first.setInt("x", 1));
    SettingsStore second = SettingsStore::open(path_);
    ASSERT_TRUE(second.setInt("x", 2));
    // The first store wrote 1 itself but must return 2, so it may not answer from a remembered
    // value that the other store has since replaced.
    EXPECT_EQ(first.getInt("x"), 2);
}

TEST_F(SettingsStoreTest, MovedStoreKeepsWorking) {
    SettingsStore store = SettingsStore::open(path_);
    ASSERT_TRUE(store.setInt("x", 1));
    // From here on just the new object is used; it takes over both the path and the ability to
    // write.
    SettingsStore moved = std::move(store);
    EXPECT_EQ(moved.getInt("x"), 1);
    ASSERT_TRUE(moved.setInt("x", 2));
    EXPECT_EQ(moved.path(), path_);
}

}  // namespace
}  // namespace sprout
