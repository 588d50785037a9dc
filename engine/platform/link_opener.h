// Opens the app store's page of an application, named only by a well-formed package name: never a
// link taken from data. On a desktop the system's opener shows the page; headless runs only record it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sprout::platform {

// Dot-separated parts of letters, digits and underscores, each starting with a letter ("com.kids.app").
bool isWellFormedPackageName(std::string_view packageName);

// The store's page address for a package name.
std::string storePageAddress(std::string_view packageName);

class LinkOpener {
  public:
    enum class Mode { SystemOpener, RecordOnly };
    explicit LinkOpener(Mode mode = Mode::RecordOnly) : mode_(mode) {}

    // False (logged) for a package name that is not well formed; nothing is opened then.
    bool openStorePage(std::string_view packageName);

    // Every address opened (or, headless, that would have been), oldest first.
    const std::vector<std::string>& opened() const { return opened_; }
    Mode mode() const { return mode_; }

  private:
    Mode mode_;
    std::vector<std::string> opened_;
};

}  // namespace sprout::platform
