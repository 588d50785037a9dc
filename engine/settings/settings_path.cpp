// Choosing the settings file: command-line flag, then environment, then the per-user data folder.
#include <string>
#include <string_view>

#include "engine/platform/paths.h"
#include "engine/settings/settings.h"

namespace sprout {

std::string resolveSettingsPath(std::string_view flag_path, std::string_view environment_path) {
    if (!flag_path.empty()) return std::string(flag_path);
    if (!environment_path.empty()) return std::string(environment_path);
    return platform::userDataFolder() + kSettingsFileName;
}

std::string resolveSettingsPath(std::string_view flag_path) {
    return resolveSettingsPath(flag_path, platform::environmentValue(kSettingsEnvironmentVariable));
}

}  // namespace sprout
