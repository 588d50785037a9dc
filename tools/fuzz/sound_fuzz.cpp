// Fuzzes the sound recipe loader: any text read as a recipe file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/audio/synth_recipe.h"
#include "engine/log/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sprout::log::setMinimumLevel(sprout::log::Level::Error);
    const sprout::audio::SoundBook book = sprout::audio::parseSoundBook(
        std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
    (void)book;
    return 0;
}
