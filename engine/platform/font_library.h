// Text drawn through SDL2_ttf. The desktop build opens the library (with FreeType and HarfBuzz) the first
// time text needs it, not at start-up; the browser build links it.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

namespace sprout::platform::font {

// Starts the library (opening it first if need be); false with SDL_GetError() saying why, which names
// the library and its package when it cannot be opened. Nothing here logs.
bool start();
// Ends what start() began; call it once for each start() that returned true.
void stop();

// Opens the library now, if it is not yet open; false when it cannot be.
bool openLibrary();
// Opens the library on a thread of its own (on the caller's where there are no threads), so that the
// first text drawn does not wait for it while start-up does not either.
void openLibraryAhead();

// These need a successful start(); each returns nullptr (or false) with SDL_GetError() saying why.
TTF_Font* open(const char* path, int pixel_size);
void close(TTF_Font* font);
void setWrappedAlign(TTF_Font* font, int align);
SDL_Surface* renderBlendedWrapped(TTF_Font* font, const char* text, SDL_Color color, Uint32 wrap_width);
bool measure(TTF_Font* font, const char* text, int& width, int& height);

}  // namespace sprout::platform::font
