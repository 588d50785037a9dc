// SDL2_image opened by its soname the first time an image needs it.
#include "engine/platform/image_library.h"

#include <string>

#include "engine/platform/shared_library.h"

namespace sprout::platform::image {
namespace {

struct Functions {
    SDL_Surface* (*loadPng)(SDL_RWops*) = nullptr;
    SDL_Surface* (*loadSizedSvg)(SDL_RWops*, int, int) = nullptr;
    int (*savePng)(SDL_Surface*, const char*) = nullptr;
    std::string failure;  // empty when every function above is there
};

Functions openFunctions() {
    SharedLibrary library("SDL2_image", "libSDL2_image-2.0.so.0", "libsdl2-image-2.0-0");
    Functions functions;
    functions.loadPng = library.find<SDL_Surface*(SDL_RWops*)>("IMG_LoadPNG_RW");
    functions.loadSizedSvg = library.find<SDL_Surface*(SDL_RWops*, int, int)>("IMG_LoadSizedSVG_RW");
    functions.savePng = library.find<int(SDL_Surface*, const char*)>("IMG_SavePNG");
    // Not logged here: this may run on any thread, and the log is written from one. Each call that
    // fails says why through SDL_GetError, which its caller logs.
    if (!functions.failure.empty()) functions = Functions{.failure = library.failure()};
    return functions;
}

// Thread-safe on first use: raster workers and the main thread may both be first.
const Functions& functions() {
    static const Functions opened = openFunctions();
    return opened;
}

const Functions* available() {
    return availableOrSetError(functions());
}

}  // namespace

bool isPng(SDL_RWops* stream) {
    if (stream == nullptr) return false;
    const Sint64 start = SDL_RWtell(stream);
    unsigned char signature[4] = {};
    const bool png = SDL_RWread(stream, signature, 1, sizeof(signature)) == sizeof(signature) &&
                     signature[0] == 0x89 && signature[1] == 'P' && signature[2] == 'N' &&
                     signature[3] == 'G';
    SDL_RWseek(stream, start, RW_SEEK_SET);
    return png;
}

SDL_Surface* loadPng(SDL_RWops* stream) {
    const Functions* library = available();
    return library != nullptr ? library->loadPng(stream) : nullptr;
}

SDL_Surface* loadSizedSvg(SDL_RWops* stream, int width, int height) {
    const Functions* library = available();
    return library != nullptr ? library->loadSizedSvg(stream, width, height) : nullptr;
}

bool savePng(SDL_Surface* surface, const char* path) {
    const Functions* library = available();
    return library != nullptr && library->savePng(surface, path) == 0;
}

bool openLibrary() {
    return functions().failure.empty();
}

}  // namespace sprout::platform::image
