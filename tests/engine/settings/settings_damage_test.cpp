// A settings file the game cannot read: one warning, empty settings, the file kept beside at the first write.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/settings/settings.h"
#include "tests/engine/settings/temp_folder.h"

namespace sprout {
namespace {

// Which file is at a path and whether anyone changed it: rename keeps the inode, any write moves mtime.
struct FileIdentity {
    ino_t inode = 0;
    off_t size = 0;
    // Seconds and nanoseconds joined into one number, so two writes within the same second can
    // still be told apart.
    long long modified_ns = 0;
    bool is_folder = false;
    // Compares all four fields. A copy with the same bytes is therefore not equal to the original,
    // because it has another inode.
    bool operator==(const FileIdentity&) const = default;
};

// Gives nothing when the path cannot be examined, for example when no file is there. lstat needs
// no read permission on the file itself, so this also works for a file whose mode allows nothing.
std::optional<FileIdentity> identify(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return std::nullopt;
    return FileIdentity{info.st_ino, info.st_size,
                        info.st_mtim.tv_sec * 1'000'000'000LL + info.st_mtim.tv_nsec, S_ISDIR(info.st_mode)};
}

// Collects every captured line that is not Information, so an error counts against the expected
// single warning too.
std::vector<std::string> warnings() {
    std::vector<std::string> lines;
    for (const log::Line& line : log::capturedLines()) {
        if (line.level != log::Level::Information) lines.push_back(line.text);
    }
    return lines;
}

// Creates the database when the path has none, so a case can start from an empty folder. A failed
// ASSERT leaves only this helper; the caller carries on.
void runSql(const std::string& path, const char* sql) {
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &database), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(database, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(database);
    sqlite3_close(database);
}

// A real store spanning many pages, so cutting it loses rows and not just the header.
void writeLargeStore(const std::string& path) {
    SettingsStore store = SettingsStore::open(path);
    SettingsBatch batch;
    for (int index = 0; index < 400; ++index) {
        batch.setInt("sticker.collected.on.the.long.street." + std::to_string(index), index);
    }
    ASSERT_TRUE(store.apply(batch));
}

// Keeps the leading part of the file and rounds down: 0.5 of 20481 bytes leaves 10240.
void truncateTo(const std::string& path, double fraction) {
    const auto size = std::filesystem::file_size(path);
    std::filesystem::resize_file(path, static_cast<std::uintmax_t>(static_cast<double>(size) * fraction));
}

// Runs `body` as an ordinary user. Root reads any file whatever its mode, so under root (as in CI) the
// body runs in a child that has given root up; its gtest failures print there and fail its exit code.
void runWithoutRoot(const std::filesystem::path& folder, const std::function<void()>& body) {
    if (geteuid() != 0) {
        body();
        return;
    }
    // The child runs as another user but must create and rename files in this folder, which
    // depends on the folder's mode.
    std::filesystem::permissions(folder, std::filesystem::perms::all);
    // Text still buffered at the fork would exist in both processes and be printed twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        // The group goes first: once setuid has given root up, the process may no longer change
        // its group.
        if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(3);
        body();
        // _exit does not flush stdio, so the failure text must be written out here. It also skips
        // destructors and exit handlers, which leaves the temporary folder to the parent.
        std::fflush(nullptr);
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit code, so the comparison below would mean nothing.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the unprivileged part failed (3: could not drop root)";
}

// One way to spoil the settings path. `name` becomes part of the test's name, so it must be unique
// and made of characters gtest accepts there; `damage` starts from a path with nothing at it.
struct DamageCase {
    const char* name;
    std::function<void(const std::string& path)> damage;
    const char* problem;  // what the warning must say was wrong
    // Set for a case that relies on file permissions, which root would bypass; the check then goes
    // through runWithoutRoot.
    bool unreadable = false;
};

const DamageCase kDamageCases[] = {
    {"Garbage", [](const std::string& path) { test_files::writeBytes(path, std::string(3000, '\x5a')); },
     "file is not a database"},
    {"TruncatedInTheMiddle",
     [](const std::string& path) {
         writeLargeStore(path);
         truncateTo(path, 0.5);
     },
     "malformed"},
    {"TruncatedInsideTheHeader",
     [](const std::string& path) {
         writeLargeStore(path);
         // An SQLite header takes 100 bytes, so 60 cuts into it.
         std::filesystem::resize_file(path, 60);
     },
     "malformed"},
    {"AnotherProgramsDatabase",
     [](const std::string& path) { runSql(path, "CREATE TABLE scores (name TEXT, points INTEGER)"); },
     "another program"},
    {"OurMarkButWrongTable",
     [](const std::string& path) {
         runSql(path,
                "PRAGMA application_id = 1399878260; PRAGMA user_version = 1; CREATE TABLE settings (name)");
     },
     "wrong settings table"},
    {"NewerFormat",
     [](const std::string& path) {
         // The table has a single column here as well, but the warning must be about the version:
         // 2 where 1 is expected.
         runSql(path,
                "PRAGMA application_id = 1399878260; PRAGMA user_version = 2; CREATE TABLE settings (key)");
     },
     "settings format 2, expected 1"},
    {"FolderInPlaceOfTheFile", [](const std::string& path) { std::filesystem::create_directory(path); },
     "it is a folder"},
    {"NoPermission",
     [](const std::string& path) {
         // Leaves a valid store with x = 1, so finding no "x" later shows that the file was not
         // read, not that it was empty.
         SettingsStore::open(path).setInt("x", 1);
         std::filesystem::permissions(path, std::filesystem::perms::none);
     },
     "Permission denied", true},
};

class SettingsDamageTest : public ::testing::TestWithParam<DamageCase> {
  protected:
    void SetUp() override { log::clearCapture(); }

    test_files::TempFolder folder_;
    const std::string path_ = folder_.file("settings.sqlite");
};

TEST_P(SettingsDamageTest, WarnsOnceReadsEmptyAndKeepsTheFileBesideAtTheFirstWrite) {
    const DamageCase& damage = GetParam();
    damage.damage(path_);
    const std::optional<FileIdentity> original = identify(path_);
    ASSERT_TRUE(original);
    // Preparing the damage may use the store and log lines of its own; only those from the check
    // may count.
    log::clearCapture();

    // Kept as a lambda so that it can run here or in the child without root. An ASSERT inside ends
    // only the lambda.
    const auto check = [&] {
        SettingsStore store = SettingsStore::open(path_);
        EXPECT_TRUE(store.isDamaged());
        EXPECT_FALSE(store.hasKey("x"));
        EXPECT_EQ(store.getInt("x"), 0);
        EXPECT_EQ(store.getFloat("x", 0.5f), 0.5f);
        // The truncated cases held this key before the cut. Rows that survive in the remaining
        // part must not show through.
        EXPECT_FALSE(store.hasKey("sticker.collected.on.the.long.street.1"));

        const std::vector<std::string> lines = warnings();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("'" + path_ + "'"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(damage.problem), std::string::npos) << lines[0];

        // Reading leaves the damaged file exactly as it was found.
        EXPECT_EQ(identify(path_), original);
        EXPECT_FALSE(std::filesystem::exists(path_ + ".damaged-1"));

        // The first write moves the unreadable file aside and starts a new store; the second goes
        // into that store. The equal inode at ".damaged-1" proves a rename, not a copy.
        ASSERT_TRUE(store.setInt("x", 5));
        ASSERT_TRUE(store.setFloat("y", 1.5f));
        EXPECT_FALSE(store.isDamaged());
        EXPECT_EQ(store.getInt("x"), 5);
        EXPECT_EQ(identify(path_ + ".damaged-1"), original);
        EXPECT_EQ(warnings().size(), 1u);

        log::clearCapture();
        const SettingsStore reopened = SettingsStore::open(path_);
        EXPECT_FALSE(reopened.isDamaged());
        EXPECT_EQ(reopened.getInt("x"), 5);
        EXPECT_EQ(reopened.getFloat("y"), 1.5f);
        EXPECT_TRUE(warnings().empty());
    };
    if (damage.unreadable) {
        runWithoutRoot(folder_.path(), check);
    } else {
        check();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsDamageTest, ::testing::ValuesIn(kDamageCases),
                         [](const ::testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

class SettingsDamageAsideTest : public ::testing::Test {
  protected:
    void SetUp() override { log::clearCapture(); }

    test_files::TempFolder folder_;
    // Built from folder_, so it must stay declared after it.
    const std::string path_ = folder_.file("settings.sqlite");
};

TEST_F(SettingsDamageAsideTest, OlderDamagedCopiesAreNeverReplaced) {
    test_files::writeBytes(path_ + ".damaged-1", "first");
    test_files::writeBytes(path_ + ".damaged-2", "second");
    test_files::writeBytes(path_, "third, not a database at all, long enough to be looked at");
    // Numbers 1 and 2 are taken, so the file goes to ".damaged-3". It is the write that moves it,
    // not the opening.
    ASSERT_TRUE(SettingsStore::open(path_).setInt("x", 1));
    EXPECT_EQ(test_files::readBytes(path_ + ".damaged-1"), "first");
    EXPECT_EQ(test_files::readBytes(path_ + ".damaged-2"), "second");
    EXPECT_EQ(test_files::readBytes(path_ + ".damaged-3"),
              "third, not a database at all, long enough to be looked at");
    EXPECT_EQ(SettingsStore::open(path_).getInt("x"), 1);
}

TEST_F(SettingsDamageAsideTest, ReadOnlyStoreReadsAndRefusesWritesWithOneWarning) {
    ASSERT_TRUE(SettingsStore::open(path_).setInt("x", 1));
    // Everyone gets read access because under root the check runs as a user who does not own the
    // file.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_read |
                                            std::filesystem::perms::group_read |
                                            std::filesystem::perms::others_read);
    const std::optional<FileIdentity> original = identify(path_);
    runWithoutRoot(folder_.path(), [&] {
        SettingsStore store = SettingsStore::open(path_);
        EXPECT_FALSE(store.isDamaged());
        EXPECT_EQ(store.getInt("x"), 1);
        EXPECT_FALSE(store.setInt("x", 2));
        // A second refused write, of another kind, must not add a second warning.
        EXPECT_FALSE(store.deleteAll());
        EXPECT_EQ(store.getInt("x"), 1);
        const std::vector<std::string> lines = warnings();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("Settings not saved to '" + path_ + "'"), std::string::npos) << lines[0];
        EXPECT_EQ(identify(path_), original);
    });
}

}  // namespace
}  // namespace sprout
