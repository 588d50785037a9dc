// Where assets live and whether one exists: the check that scene data runs on every asset name.
#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sprout {

class AssetCatalog {
  public:
    explicit AssetCatalog(std::filesystem::path root = {});

    const std::filesystem::path& root() const { return root_; }
    void setRoot(std::filesystem::path root);

    // A kind of asset stored as files "<root>/<folder>/<name><extension>", trying the extensions in order.
    void addFileKind(std::string kind, std::string folder, std::vector<std::string> extensions);
    // A kind whose names another system knows (such as sound clips made by the synthesiser).
    void addNamedKind(std::string kind, std::function<bool(const std::string& name)> exists);

    bool hasKind(std::string_view kind) const;
    bool exists(std::string_view kind, const std::string& name) const;
    // The file of a file kind's asset, when it exists. Safe to call from any thread.
    std::optional<std::filesystem::path> fileOf(std::string_view kind, const std::string& name) const;

  private:
    struct Kind {
        std::string folder;
        std::vector<std::string> extensions;
        std::function<bool(const std::string&)> exists;
    };
    std::filesystem::path root_;
    std::unordered_map<std::string, Kind> kinds_;
    // Files found before ("kind/name"): a scene names hundreds of assets, and a look on the disk costs
    // a system call each. Assets are not taken away while the game runs.
    mutable std::mutex found_mutex_;
    mutable std::unordered_map<std::string, std::filesystem::path> found_;
};

}  // namespace sprout
