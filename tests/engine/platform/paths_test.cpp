// The per-user data folder: created on demand, ending in a separator so file names append directly.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/platform/paths.h"
#include "tests/engine/settings/temp_folder.h"

namespace sprout {
namespace {

TEST(PlatformPathsTest, UserDataFolderIsCreatedUnderTheUsersDataHome) {
    test_files::TempFolder home;
    const char* const previous = getenv("XDG_DATA_HOME");
    const std::string saved = previous == nullptr ? "" : previous;
    setenv("XDG_DATA_HOME", home.path().c_str(), 1);
    const std::string folder = platform::userDataFolder();
    previous == nullptr ? unsetenv("XDG_DATA_HOME") : setenv("XDG_DATA_HOME", saved.c_str(), 1);

    EXPECT_EQ(folder, (home.path() / "SproutStreet" / "SproutStreet").string() + "/");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

}  // namespace
}  // namespace sprout
