// Window and offscreen canvas creation over SDL, and the font search.
#include "engine/platform/window.h"

#include <SDL.h>

#include <array>
#include <filesystem>
#include <string>
#include <utility>

#include "engine/log/log.h"

namespace sprout::platform {

// ---- Window

Window::~Window() {
    // Does nothing for a window that was never opened or has been moved from, since its pointers
    // are null.
    close();
}

// Takes over the handles and nulls them in `other`, so that only one object ever destroys them.
// The video subsystem start goes along with the window pointer.
Window::Window(Window&& other) noexcept
    : window_(std::exchange(other.window_, nullptr)),
      renderer_(std::exchange(other.renderer_, nullptr)),
      accelerated_(std::exchange(other.accelerated_, false)) {}

Window& Window::operator=(Window&& other) noexcept {
    // Without this check, assigning a window to itself would close it before its handles were
    // copied.
    if (this != &other) {
        close();
        window_ = std::exchange(other.window_, nullptr);
        renderer_ = std::exchange(other.renderer_, nullptr);
        accelerated_ = std::exchange(other.accelerated_, false);
    }
    return *this;
}

bool Window::open(const WindowDefinition& definition) {
    // Reopening releases the earlier window first, along with its renderer and its hold on the
    // video subsystem.
    close();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log::error(std::string("Window: cannot start the video system: ") + SDL_GetError());
        return false;
    }
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (definition.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (definition.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (definition.high_density) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    window_ = SDL_CreateWindow(definition.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               definition.width, definition.height, flags);
    if (window_ == nullptr) {
        log::error(std::string("Window: cannot open a ") + std::to_string(definition.width) + "x" +
                   std::to_string(definition.height) + " window: " + SDL_GetError());
        // SDL counts subsystem starts, so each successful start needs one quit. close() quits only
        // when a window exists, so this path has to do it here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    const Uint32 vsync = definition.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    // The index -1 lets SDL pick the first driver that supports the requested flags.
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsync);
    // A provisional answer, which stands if the renderer's details cannot be read below.
    accelerated_ = renderer_ != nullptr;
    if (renderer_ == nullptr) {
        log::warning(std::string("Window: no accelerated renderer (") + SDL_GetError() +
                     "); drawing in software");
        // The fallback does not ask for vsync, whatever the definition says.
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer_ == nullptr) {
        log::error(std::string("Window: cannot create any renderer: ") + SDL_GetError());
        // Undone by hand in reverse order of creation. Nulling the pointer keeps a later close()
        // from destroying the window and quitting the subsystem a second time.
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        // The driver's own flags have the last word on acceleration.
        accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
        log::info(std::string("Window: drawing with the ") + info.name + " renderer");
    }
    return true;
}

// The renderer goes before the window it draws to. A non-null window also stands for one video
// subsystem start, so the quit is tied to it. With the pointers nulled, calling this again does
// nothing.
void Window::close() {
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    renderer_ = nullptr;
    window_ = nullptr;
    accelerated_ = false;
}

void Window::present() {
    if (renderer_ != nullptr) SDL_RenderPresent(renderer_);
}

// Asks the renderer each time, so a resize shows at once. The result is 0 while the window is
// closed.
int Window::pixelWidth() const {
    int width = 0;
    if (renderer_ != nullptr) SDL_GetRendererOutputSize(renderer_, &width, nullptr);
    return width;
}

int Window::pixelHeight() const {
    int height = 0;
    if (renderer_ != nullptr) SDL_GetRendererOutputSize(renderer_, nullptr, &height);
    return height;
}

// Compares widths only: 2560 pixels across 1280 points gives 2. A closed window or a zero width
// gives 1, so callers can always scale by it.
float Window::displayDensity() const {
    if (window_ == nullptr) return 1.0F;
    int points = 0;
    SDL_GetWindowSize(window_, &points, nullptr);
    return points > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(points) : 1.0F;
}

// ---- Offscreen canvas

OffscreenCanvas::~OffscreenCanvas() {
    close();
}

// As with Window, the source is left empty so the surface and renderer are freed once.
OffscreenCanvas::OffscreenCanvas(OffscreenCanvas&& other) noexcept
    : surface_(std::exchange(other.surface_, nullptr)), renderer_(std::exchange(other.renderer_, nullptr)) {}

OffscreenCanvas& OffscreenCanvas::operator=(OffscreenCanvas&& other) noexcept {
    if (this != &other) {
        close();
        surface_ = std::exchange(other.surface_, nullptr);
        renderer_ = std::exchange(other.renderer_, nullptr);
    }
    return *this;
}

bool OffscreenCanvas::open(int width, int height) {
    close();
    // Checked after close(), so a refused size still drops the earlier canvas.
    if (width < 1 || height < 1) {
        log::error("Offscreen canvas: size " + std::to_string(width) + "x" + std::to_string(height) +
                   " is empty; expected at least 1x1 pixels");
        return false;
    }
    // Opaque like a screen, so a screenshot never comes out partly see-through; XRGB8888 is also a
    // format SDL's software blitters have fast paths for.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (surface_ == nullptr) {
        log::error("Offscreen canvas: cannot allocate " + std::to_string(width) + "x" +
                   std::to_string(height) + " pixels: " + SDL_GetError());
        return false;
    }
    // The renderer draws straight into the surface's memory, so the surface must outlive it.
    // Neither step starts the video subsystem, and close() has nothing to quit.
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (renderer_ == nullptr) {
        log::error(std::string("Offscreen canvas: cannot create the software renderer: ") + SDL_GetError());
        // Freed here so that a failed open leaves the canvas fully closed, with both pointers
        // null.
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
        return false;
    }
    return true;
}

void OffscreenCanvas::close() {
    // Destroyed first, because it still refers to the surface freed next.
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = nullptr;
}

int OffscreenCanvas::pixelWidth() const {
    // Read from the surface itself, so the size is the allocated one, and 0 when closed.
    return surface_ != nullptr ? surface_->w : 0;
}
int OffscreenCanvas::pixelHeight() const {
    return surface_ != nullptr ? surface_->h : 0;
}

// ---- Fonts

std::vector<std::string> findFontFiles() {
    // Debian's fonts-comic-neue and fonts-dejavu-core; other systems keep these under similar names.
    static constexpr std::array kCandidates = {
        "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf",
        "/usr/share/fonts/truetype/comic-neue/ComicNeue-Bold.ttf",
        "/usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf",
        "/usr/share/fonts/truetype/comic-neue/ComicNeue-Regular.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    };
    std::vector<std::string> found;
    // Walks the list in order, so the result keeps its order of preference. It is empty when none
    // of the fonts is installed.
    for (const char* candidate : kCandidates) {
        std::error_code error;
        // The overload taking an error code does not throw on file system errors; a path that is
        // missing or cannot be examined is simply skipped.
        if (std::filesystem::is_regular_file(candidate, error)) found.emplace_back(candidate);
    }
    return found;
}

}  // namespace sprout::platform
