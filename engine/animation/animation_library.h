// The animation files of the game: controllers and clips loaded by name from the animations folder,
// each loaded once and shared by every animator that plays it.
//
// Names are paths inside the folder without the extension: the controller "characters/girl" is the file
// "<folder>/characters/girl.controller.json", the clip file "characters/girl_wave" is
// "<folder>/characters/girl_wave.clip.json" and makes the clip "girl_wave".
// A file that cannot be loaded logs one error naming the file, the place and what was expected; the
// failure is remembered, so asking again returns nullptr without a second line.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/animation/animation_data.h"

namespace sprout {

class AnimationLibrary {
  public:
    // Reads a whole file; false with `error` naming the file when it cannot.
    using FileReader =
        std::function<bool(const std::filesystem::path& file, std::string& text, std::string& error)>;

    explicit AnimationLibrary(std::filesystem::path folder = {});

    const std::filesystem::path& folder() const { return folder_; }
    void setFolder(std::filesystem::path folder);
    // Replaces how files are read (a port whose files are not on a plain file system).
    void setFileReader(FileReader reader) { reader_ = std::move(reader); }

    std::shared_ptr<const AnimatorController> loadController(const std::string& name);
    // Reads a controller file without keeping or logging it: nullptr with `error` when it cannot. Reads
    // only files, so a library of its own on a worker thread may read ahead for this one.
    std::shared_ptr<const AnimatorController> loadController(const std::string& name, std::string& error);
    // Keeps a controller read ahead elsewhere (see above) under its name, unless one is kept already.
    void adoptController(const std::string& name, std::shared_ptr<const AnimatorController> controller);
    std::shared_ptr<const AnimationClip> loadClip(const std::string& name);
    // Forgets every loaded file; animators keep what they already hold.
    void unloadAll();

    // Reads a controller from text; clips named by file come from this library's folder. nullptr with
    // `error` on failure (nothing is logged).
    std::shared_ptr<const AnimatorController> parseController(std::string_view text,
                                                              std::string_view sourceName,
                                                              std::string& error);

    // Asset checks for scene data: a controller file, or a clip of that name in any clip file or inside
    // any controller of the folder.
    bool hasController(const std::string& name) const;
    bool hasClip(const std::string& clipName);

  private:
    std::filesystem::path fileOf(const std::string& name, const char* extension) const;
    std::shared_ptr<const AnimationClip> loadClip(const std::string& name, std::string& error);
    void indexClipNames();

    std::filesystem::path folder_;
    FileReader reader_;
    std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> controllers_;  // null: failed
    std::unordered_map<std::string, std::shared_ptr<const AnimationClip>> clips_;
    std::unordered_set<std::string> clip_names_;
    std::set<std::string> unread_controllers_;  // not yet looked into for their clips' names
    bool clip_names_indexed_ = false;
};

}  // namespace sprout
