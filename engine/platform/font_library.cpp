// SDL2_ttf opened by its soname the first time text needs it.
#include "engine/platform/font_library.h"

#include <string>
#include <thread>

#include "engine/platform/shared_library.h"

namespace sprout::platform::font {
namespace {

struct Functions {
    int (*init)() = nullptr;
    void (*quit)() = nullptr;
    TTF_Font* (*openFont)(const char*, int) = nullptr;
    void (*closeFont)(TTF_Font*) = nullptr;
    void (*setFontWrappedAlign)(TTF_Font*, int) = nullptr;
    SDL_Surface* (*renderBlendedWrapped)(TTF_Font*, const char*, SDL_Color, Uint32) = nullptr;
    int (*sizeUtf8)(TTF_Font*, const char*, int*, int*) = nullptr;
    std::string failure;  // empty when every function above is there
};

Functions openFunctions() {
    SharedLibrary library("SDL2_ttf", "libSDL2_ttf-2.0.so.0", "libsdl2-ttf-2.0-0");
    Functions functions;
    functions.init = library.find<int()>("TTF_Init");
    functions.quit = library.find<void()>("TTF_Quit");
    functions.openFont = library.find<TTF_Font*(const char*, int)>("TTF_OpenFont");
    functions.closeFont = library.find<void(TTF_Font*)>("TTF_CloseFont");
    functions.setFontWrappedAlign = library.find<void(TTF_Font*, int)>("TTF_SetFontWrappedAlign");
    functions.renderBlendedWrapped = library.find<SDL_Surface*(TTF_Font*, const char*, SDL_Color, Uint32)>(
        "TTF_RenderUTF8_Blended_Wrapped");
    functions.sizeUtf8 = library.find<int(TTF_Font*, const char*, int*, int*)>("TTF_SizeUTF8");
    // Not logged here: this runs on the thread that opens the library ahead, and the log is written
    // from one. start() says why through SDL_GetError, which its caller logs.
    if (!library.failure().empty()) functions = Functions{.failure = library.failure()};
    return functions;
}

// Thread-safe on first use.
const Functions& functions() {
    static const Functions opened = openFunctions();
    return opened;
}

const Functions* available() {
    return availableOrSetError(functions());
}

}  // namespace

bool start() {
    const Functions* library = available();
    return library != nullptr && library->init() == 0;
}

void stop() {
    if (const Functions* library = available()) library->quit();
}

TTF_Font* open(const char* path, int pixel_size) {
    const Functions* library = available();
    return library != nullptr ? library->openFont(path, pixel_size) : nullptr;
}

void close(TTF_Font* font) {
    if (const Functions* library = available(); library != nullptr && font != nullptr)
        library->closeFont(font);
}

void setWrappedAlign(TTF_Font* font, int align) {
    if (const Functions* library = available()) library->setFontWrappedAlign(font, align);
}

SDL_Surface* renderBlendedWrapped(TTF_Font* font, const char* text, SDL_Color color, Uint32 wrap_width) {
    const Functions* library = available();
    return library != nullptr ? library->renderBlendedWrapped(font, text, color, wrap_width) : nullptr;
}

bool measure(TTF_Font* font, const char* text, int& width, int& height) {
    const Functions* library = available();
    return library != nullptr && library->sizeUtf8(font, text, &width, &height) == 0;
}

bool openLibrary() {
    return functions().failure.empty();
}

void openLibraryAhead() {
    // Detached: the thread only fills functions(), whose first use from elsewhere waits for it, and a
    // process that ends meanwhile waits for the dynamic loader to finish.
    std::thread([] { openLibrary(); }).detach();
}

}  // namespace sprout::platform::font
