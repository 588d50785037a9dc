// PNG images read and written and SVG drawings rasterised through SDL2_image. The desktop build opens
// the library (and the image formats it brings) the first time an image needs it, not at start-up; the
// browser build links it.
#pragma once

#include <SDL.h>

namespace sprout::platform::image {

// Whether the stream starts with a PNG signature; the stream is left where it was. Needs no library,
// so a file can be checked before any image is decoded.
bool isPng(SDL_RWops* stream);

// Each returns nullptr (or false) with SDL_GetError() saying why; when SDL2_image cannot be opened, that
// names the library and its package. Nothing here logs, so any thread may call these.
SDL_Surface* loadPng(SDL_RWops* stream);
SDL_Surface* loadSizedSvg(SDL_RWops* stream, int width, int height);
bool savePng(SDL_Surface* surface, const char* path);

// Opens the library now, if it is not yet open; false when it cannot be.
bool openLibrary();

}  // namespace sprout::platform::image
