// Loading and caching controller and clip files.
#include "engine/animation/animation_library.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "engine/animation/animation_format.h"
#include "engine/log/log.h"

namespace sprout {
namespace {

// Both endings finish in ".json", so the full ending is needed to tell the two kinds of file
// apart.
constexpr const char* kControllerExtension = ".controller.json";
constexpr const char* kClipExtension = ".clip.json";

// The default for reader_. An empty file counts as read and gives an empty text; it is left to the
// parser to refuse that.
bool readWholeFile(const std::filesystem::path& file, std::string& text, std::string& error) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        error = file.string() + ": cannot be opened";
        return false;
    }
    std::ostringstream contents;
    contents << stream.rdbuf();
    text = contents.str();
    return true;
}

// Names stay inside the folder: no climbing out, no absolute paths.
bool isSafeName(const std::string& name) {
    return !name.empty() && name.find("..") == std::string::npos && name.front() != '/' &&
           name.front() != '\\';
}

// "shell/curtain" gives "curtain"; a name without a slash comes back whole. It looks for "/"
// alone, so paths from the disk have to be in generic form first.
std::string lastPart(const std::string& name) {
    const size_t slash = name.find_last_of('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// The size test must come first: the subtraction is unsigned and would wrap around for a text
// shorter than the ending.
bool endsWith(const std::string& text, std::string_view ending) {
    return text.size() >= ending.size() &&
           text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

}  // namespace

AnimationLibrary::AnimationLibrary(std::filesystem::path folder)
    : folder_(std::move(folder)), reader_(readWholeFile) {}

// Cached entries are keyed by names relative to the folder, so they would mean other files after
// the change and have to go.
void AnimationLibrary::setFolder(std::filesystem::path folder) {
    folder_ = std::move(folder);
    unloadAll();
}

// Clips and controllers still held elsewhere live on through their shared pointers. Clearing the
// flag makes the next hasClip walk the folder again.
void AnimationLibrary::unloadAll() {
    controllers_.clear();
    clips_.clear();
    clip_names_.clear();
    unread_controllers_.clear();
    clip_names_indexed_ = false;
}

// The extension is appended as text. With replace_extension a name that contains a dot, such as
// "walk.fast", would lose its last part.
std::filesystem::path AnimationLibrary::fileOf(const std::string& name, const char* extension) const {
    return folder_ / (name + extension);
}

// The cache is keyed by the full name, while the clip is named by its last part: "hero/walk" and
// "enemy/walk" are two entries whose clips are both called "walk".
std::shared_ptr<const AnimationClip> AnimationLibrary::loadClip(const std::string& name, std::string& error) {
    if (const auto it = clips_.find(name); it != clips_.end() && it->second) return it->second;
    if (!isSafeName(name)) {
        error = "expected a clip file name inside the animations folder, found \"" + name + "\"";
        return nullptr;
    }
    const std::filesystem::path file = fileOf(name, kClipExtension);
    std::string text;
    nlohmann::json document;
    auto clip = std::make_shared<AnimationClip>();
    if (!reader_(file, text, error) ||
        !animation_format::parseDocument(text, file.string(), document, error) ||
        !animation_format::readClipFile(document, file.string(), lastPart(name), *clip, error)) {
        return nullptr;
    }
    // Stored after the last check has passed, so a failed clip is not cached and the next call
    // reads the file again.
    clips_[name] = clip;
    return clip;
}

std::shared_ptr<const AnimationClip> AnimationLibrary::loadClip(const std::string& name) {
    std::string error;
    auto clip = loadClip(name, error);
    if (!clip) log::error(error);
    return clip;
}

std::shared_ptr<const AnimatorController> AnimationLibrary::parseController(std::string_view text,
                                                                            std::string_view sourceName,
                                                                            std::string& error) {
    nlohmann::json document;
    if (!animation_format::parseDocument(text, sourceName, document, error)) return nullptr;
    auto controller = std::make_shared<AnimatorController>();
    // Clips named by a controller go through the clip cache, so states and controllers that name
    // the same file share one clip. The call with an error string does not log; the message
    // travels up as part of the controller's error.
    const auto load_clip = [this](const std::string& clipName, std::string& clipError) {
        return loadClip(clipName, clipError);
    };
    if (!animation_format::readController(document, sourceName, load_clip, *controller, error))
        return nullptr;
    return controller;
}

// Reads the file afresh and leaves the controller cache alone; the overload without an error
// string does the caching and the logging.
std::shared_ptr<const AnimatorController> AnimationLibrary::loadController(const std::string& name,
                                                                           std::string& error) {
    if (!isSafeName(name)) {
        error = "expected a controller name inside the animations folder, found \"" + name + "\"";
        return nullptr;
    }
    const std::filesystem::path file = fileOf(name, kControllerExtension);
    std::string text;
    if (!reader_(file, text, error)) return nullptr;
    auto parsed = parseController(text, file.string(), error);
    if (!parsed) return nullptr;
    // Casting const away is allowed here because parseController creates the object as non-const
    // and nobody else holds it yet. The name has to be set before the pointer is handed out.
    auto controller = std::const_pointer_cast<AnimatorController>(parsed);
    controller->name = name;
    return controller;
}

std::shared_ptr<const AnimatorController> AnimationLibrary::loadController(const std::string& name) {
    if (const auto it = controllers_.find(name); it != controllers_.end()) return it->second;
    std::string error;
    auto controller = loadController(name, error);
    if (!controller) log::error(error);
    // A failure is stored as null too, so a broken controller is read and logged once, not on each
    // request, until unloadAll.
    controllers_[name] = controller;
    return controller;
}

void AnimationLibrary::adoptController(const std::string& name,
                                       std::shared_ptr<const AnimatorController> controller) {
    // try_emplace leaves an existing entry in place, so an adopted controller does not replace a
    // cached one. Null is ignored.
    if (controller) controllers_.try_emplace(name, std::move(controller));
}

// Tests that the file is there, not that it can be parsed. The error_code overload makes a file
// system error count as "no" instead of throwing.
bool AnimationLibrary::hasController(const std::string& name) const {
    if (!isSafeName(name)) return false;
    std::error_code error;
    return std::filesystem::is_regular_file(fileOf(name, kControllerExtension), error);
}

bool AnimationLibrary::hasClip(const std::string& clipName) {
    if (!clip_names_indexed_) indexClipNames();
    if (clip_names_.contains(clipName)) return true;
    // Clips inside controllers are found by reading controllers, which costs a parse of each with its
    // clips: the likeliest first (the curtain's "curtain_open" lives in "shell/curtain"), and each once.
    // The name is a copy: its own entry leaves the set first.
    const auto read = [this, &clipName](const std::string controllerName) {
        unread_controllers_.erase(controllerName);
        // A controller that fails to load adds no names. It has already left the unread set, so
        // the search goes on and does not come back to it.
        if (const auto controller = loadController(controllerName)) {
            for (const AnimatorState& state : controller->states) clip_names_.insert(state.clip->name);
        }
        return clip_names_.contains(clipName);
    };
    // Collected before reading, because read() erases from the set and would break a loop running
    // over it.
    std::vector<std::string> likely;
    for (const std::string& name : unread_controllers_) {
        const std::string own = lastPart(name);
        if (clipName.starts_with(own) || own.starts_with(clipName)) likely.push_back(name);
    }
    for (const std::string& name : likely) {
        if (read(name)) return true;
    }
    // Ends because read() removes the name it is given, whether or not the controller loads.
    while (!unread_controllers_.empty()) {
        if (read(*unread_controllers_.begin())) return true;
    }
    return false;
}

void AnimationLibrary::indexClipNames() {
    // Set before the folder is looked at, so a missing folder is not searched again on every
    // hasClip until unloadAll.
    clip_names_indexed_ = true;
    std::error_code error;
    if (!std::filesystem::is_directory(folder_, error)) return;
    for (auto it = std::filesystem::recursive_directory_iterator(folder_, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        // generic_string() joins with "/" on every platform, which lastPart and the controller
        // names rely on.
        const std::string relative = std::filesystem::relative(it->path(), folder_, error).generic_string();
        if (endsWith(relative, kClipExtension)) {
            clip_names_.insert(
                lastPart(relative.substr(0, relative.size() - std::string_view(kClipExtension).size())));
        } else if (endsWith(relative, kControllerExtension)) {
            // Keeps the folder part, because loadController needs it to find the file:
            // "shell/curtain.controller.json" becomes "shell/curtain". Clip names above drop it,
            // as hasClip asks for the bare clip name.
            unread_controllers_.insert(
                relative.substr(0, relative.size() - std::string_view(kControllerExtension).size()));
        }
    }
}

}  // namespace sprout
