// The browser build links SDL2_ttf into the page, so its functions are called directly.
#include "engine/platform/font_library.h"

namespace sprout::platform::font {

// Passes font calls straight to SDL2_ttf, turning its zero-on-success results into true; start()
// has to succeed before a font is opened, and fonts are closed before stop().
bool start() {
    return TTF_Init() == 0;
}

void stop() {
    TTF_Quit();
}

TTF_Font* open(const char* path, int pixel_size) {
    return TTF_OpenFont(path, pixel_size);
}

void close(TTF_Font* font) {
    if (font != nullptr) TTF_CloseFont(font);
}

void setWrappedAlign(TTF_Font* font, int align) {
    TTF_SetFontWrappedAlign(font, align);
}

SDL_Surface* renderBlendedWrapped(TTF_Font* font, const char* text, SDL_Color color, Uint32 wrap_width) {
    return TTF_RenderUTF8_Blended_Wrapped(font, text, color, wrap_width);
}

bool measure(TTF_Font* font, const char* text, int& width, int& height) {
    return TTF_SizeUTF8(font, text, &width, &height) == 0;
}

// True at once, as there is nothing to open at run time; openLibraryAhead() is empty likewise.
bool openLibrary() {
    return true;
}

void openLibraryAhead() {}

}  // namespace sprout::platform::font
