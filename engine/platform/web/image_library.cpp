// The browser build links SDL2_image into the page, so its functions are called directly.
#include <SDL_image.h>

#include "engine/platform/image_library.h"

namespace sprout::platform::image {

bool isPng(SDL_RWops* stream) {
    return stream != nullptr && IMG_isPNG(stream) != 0;
}

SDL_Surface* loadPng(SDL_RWops* stream) {
    return IMG_LoadPNG_RW(stream);
}

SDL_Surface* loadSizedSvg(SDL_RWops* stream, int width, int height) {
    return IMG_LoadSizedSVG_RW(stream, width, height);
}

bool savePng(SDL_Surface* surface, const char* path) {
    return IMG_SavePNG(surface, path) == 0;
}

bool openLibrary() {
    return true;
}

}  // namespace sprout::platform::image
