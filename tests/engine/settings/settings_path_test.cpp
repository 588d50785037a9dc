// Choosing the settings file: the --settings flag, then SPROUT_SETTINGS, then the per-user data folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "engine/settings/settings.h"
#include "tests/engine/settings/temp_folder.h"

namespace sprout {
namespace {

TEST(SettingsPathTest, FlagThenEnvironmentThenUserFolder) {
    EXPECT_EQ(resolveSettingsPath("/from/flag.sqlite", "/from/environment.sqlite"), "/from/flag.sqlite");
    EXPECT_EQ(resolveSettingsPath("", "/from/environment.sqlite"), "/from/environment.sqlite");

    // SDL puts the per-user folder under XDG_DATA_HOME on Linux; point it at a scratch folder.
    test_files::TempFolder folder;
    const char* const previous = getenv("XDG_DATA_HOME");
    const std::string saved = previous == nullptr ? "" : previous;
    setenv("XDG_DATA_HOME", folder.path().c_str(), 1);
    const std::string fallback = resolveSettingsPath("", "");
    previous == nullptr ? unsetenv("XDG_DATA_HOME") : setenv("XDG_DATA_HOME", saved.c_str(), 1);

    EXPECT_EQ(fallback, (folder.path() / "SproutStreet" / "SproutStreet" / "settings.sqlite").string());
}

TEST(SettingsPathTest, EnvironmentVariableIsRead) {
    setenv(kSettingsEnvironmentVariable, "/from/environment.sqlite", 1);
    const std::string chosen = resolveSettingsPath("");
    const std::string flag_wins = resolveSettingsPath("/from/flag.sqlite");
    unsetenv(kSettingsEnvironmentVariable);
    EXPECT_EQ(chosen, "/from/environment.sqlite");
    EXPECT_EQ(flag_wins, "/from/flag.sqlite");
}

}  // namespace
}  // namespace sprout
