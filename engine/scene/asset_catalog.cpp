// Asset look-up by kind and name.
#include "engine/scene/asset_catalog.h"

namespace sprout {

AssetCatalog::AssetCatalog(std::filesystem::path root) : root_(std::move(root)) {
    addFileKind("template", "templates", {".json"});
    addFileKind("scene", "scenes", {".json"});
}

void AssetCatalog::setRoot(std::filesystem::path root) {
    root_ = std::move(root);
    const std::lock_guard lock(found_mutex_);
    // The remembered paths start with the old root, so keeping them would go on giving files of
    // the old place.
    found_.clear();
}

void AssetCatalog::addFileKind(std::string kind, std::string folder, std::vector<std::string> extensions) {
    const std::lock_guard lock(found_mutex_);
    // Keys start with the kind, so a kind added again with another folder would otherwise still be
    // answered from the old one.
    found_.clear();
    kinds_[std::move(kind)] = Kind{std::move(folder), std::move(extensions), {}};
}

void AssetCatalog::addNamedKind(std::string kind, std::function<bool(const std::string&)> exists) {
    kinds_[std::move(kind)] = Kind{{}, {}, std::move(exists)};
}

bool AssetCatalog::hasKind(std::string_view kind) const {
    return kinds_.contains(std::string(kind));
}

std::optional<std::filesystem::path> AssetCatalog::fileOf(std::string_view kind,
                                                          const std::string& name) const {
    const auto it = kinds_.find(std::string(kind));
    // A named kind has no file, so this gives none for it even when exists() says yes to the name.
    if (it == kinds_.end() || it->second.exists) return std::nullopt;
    // Names are relative paths inside the kind's folder; climbing out of it is refused.
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') return std::nullopt;
    std::string key = it->first + "/" + name;
    {
        const std::lock_guard lock(found_mutex_);
        if (const auto found = found_.find(key); found != found_.end()) return found->second;
    }
    // The first extension with a regular file wins: "door" of kind "template" is looked for at
    // templates/door.json under the root.
    for (const auto& extension : it->second.extensions) {
        std::filesystem::path candidate = root_ / it->second.folder / (name + extension);
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) {
            // The lock is not held while looking on the disk, so two threads may find the same
            // file; emplace then keeps the first entry. Only hits are remembered: a missing name
            // is looked for again on the next call.
            const std::lock_guard lock(found_mutex_);
            found_.emplace(std::move(key), candidate);
            return candidate;
        }
    }
    return std::nullopt;
}

bool AssetCatalog::exists(std::string_view kind, const std::string& name) const {
    const auto it = kinds_.find(std::string(kind));
    if (it == kinds_.end()) return false;
    if (it->second.exists) return it->second.exists(name);
    return fileOf(kind, name).has_value();
}

}  // namespace sprout
