// The game's named clips, rendered from the recipes of the sound library files.
#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/audio/synth_recipe.h"
#include "engine/audio/synth_render.h"
#include "engine/log/log.h"

namespace sprout::audio {

bool SoundLibrary::load(const std::string& soundsFolder, const SoundLibraryDefinition& definition) {
    unload();
    bool complete = true;
    for (const std::string& file : definition.files) {
        const std::string path = soundsFolder.empty() || soundsFolder.back() == '/' ? soundsFolder + file
                                                                                     : soundsFolder + "/" + file;
        std::string text;
        std::string error;
        if (!platform::readAudioAsset(path, text, error)) {
            errors_.push_back("Audio: sound library file missing: " + error);
            log::error(errors_.back());
            complete = false;
            continue;
        }
        complete = addBook(text, path) && complete;
    }
    return complete;
}

bool SoundLibrary::loadText(std::string_view jsonText, std::string_view fileName) {
    unload();
    return addBook(jsonText, fileName);
}

bool SoundLibrary::addBook(std::string_view jsonText, std::string_view fileName) {
    SoundBook book = parseSoundBook(jsonText, fileName);
    for (const std::string& error : book.errors) {
        errors_.push_back("Audio: " + error);
        log::error(errors_.back());
    }
    for (const ClipDefinition& definition : book.clips) {
        Clip clip;
        clip.name = definition.name;
        clip.loops = definition.loop;
        clip.samples = renderClipSamples(definition);
        clips_[definition.name] = std::make_shared<const Clip>(std::move(clip));
    }
    return book.errors.empty();
}

void SoundLibrary::unload() {
    clips_.clear();
    errors_.clear();
    missing_.clear();
}

ClipPointer SoundLibrary::find(std::string_view name) const {
    const std::string key(name);
    if (const auto found = clips_.find(key); found != clips_.end()) return found->second;
    if (const auto known = missing_.find(key); known != missing_.end()) return known->second;
    log::error("Audio: no clip named \"" + key + "\" in the sound library; using silence");
    ClipPointer silence = makeSilentClip(key);
    missing_[key] = silence;
    return silence;
}

bool SoundLibrary::contains(std::string_view name) const { return clips_.count(std::string(name)) != 0; }

std::vector<std::string> SoundLibrary::names() const {
    std::vector<std::string> names;
    names.reserve(clips_.size());
    for (const auto& [name, clip] : clips_) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace sprout::audio
