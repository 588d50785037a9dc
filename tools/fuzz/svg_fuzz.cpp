// Fuzzes the SVG path: the header facts, then, for a drawing they accept, the rasteriser at a small size.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/graphics/sprite.h"
#include "engine/log/log.h"
#include "engine/platform/image_library.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sprout::log::setMinimumLevel(sprout::log::Level::Error);
    // SDL keeps one error text per thread, made at its first error and grown for longer ones; make it
    // large before the runs count, so that it is not taken for a leak of the first run that fails.
    SDL_SetError("%s", std::string(4096, '.').c_str());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    sprout::SpriteInfo info;
    std::string error;
    if (!sprout::readSvgFacts(text, info, error)) return 0;
    SDL_RWops* memory = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    if (SDL_Surface* surface = sprout::platform::image::loadSizedSvg(memory, 64, 64))
        SDL_FreeSurface(surface);
    SDL_RWclose(memory);
    return 0;
}
