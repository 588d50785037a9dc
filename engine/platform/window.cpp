// Window and offscreen canvas creation over SDL, and the font search.
#include "engine/platform/window.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "engine/log/log.h"

namespace sprout::platform {

// ---- Window

Window::~Window() {
    close();
}

// The source is left empty, so its destructor finds nothing to destroy; otherwise both objects
// would free the same window.
Window::Window(Window&& other) noexcept
    : window_(std::exchange(other.window_, nullptr)),
      renderer_(std::exchange(other.renderer_, nullptr)),
      accelerated_(std::exchange(other.accelerated_, false)) {}

Window& Window::operator=(Window&& other) noexcept {
    // Moving a window onto itself must not reach close(), which would destroy the very window
    // being kept.
    if (this != &other) {
        close();
        window_ = std::exchange(other.window_, nullptr);
        renderer_ = std::exchange(other.renderer_, nullptr);
        accelerated_ = std::exchange(other.accelerated_, false);
    }
    return *this;
}

// Shrinks a size to fit the room, keeping its proportions, and never enlarges it. If either size
// is not positive, nothing changes.
void fitInside(int room_width, int room_height, int& width, int& height) {
    if (room_width <= 0 || room_height <= 0 || width <= 0 || height <= 0) return;
    if (width <= room_width && height <= room_height) return;
    // The tighter of the two ratios decides: 1920x1080 in a room of 960x1000 gives 0.5 and 0.93,
    // so the result is 960x540. The lower bound of 1 keeps a very thin shape from vanishing.
    const double scale =
        std::min(static_cast<double>(room_width) / width, static_cast<double>(room_height) / height);
    width = std::max(1, static_cast<int>(width * scale));
    height = std::max(1, static_cast<int>(height * scale));
}

namespace {

// The first accelerated render driver and the window flag it needs, so the window is made for it
// at once (SDL would otherwise destroy and make the window again when the renderer is created).
std::pair<int, Uint32> acceleratedDriver() {
    const int count = SDL_GetNumRenderDrivers();
    for (int index = 0; index < count; ++index) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(index, &info) != 0 || (info.flags & SDL_RENDERER_ACCELERATED) == 0)
            continue;
        const std::string_view name = info.name;
        // A prefix test, so the OpenGL ES drivers, whose names also begin with "opengl", get the
        // same window flag.
        if (name.rfind("opengl", 0) == 0) return {index, SDL_WINDOW_OPENGL};
        if (name == "metal") return {index, SDL_WINDOW_METAL};
        return {index, 0};
    }
    // The index -1 sends open() straight to the software renderer.
    return {-1, 0};
}

}  // namespace

// On failure the object is left closed and the video system released, so open() may be tried
// again. An already open window is closed first.
bool Window::open(const WindowDefinition& definition) {
    close();
    // SDL counts these starts, so each success needs one SDL_QuitSubSystem: on the failure paths
    // below, or in close() once a window exists.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log::error(std::string("Window: cannot start the video system: ") + SDL_GetError());
        return false;
    }
    const auto [driver, driver_flags] = acceleratedDriver();
    Uint32 flags = SDL_WINDOW_SHOWN | driver_flags;
    if (definition.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (definition.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (definition.high_density) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    int width = definition.width;
    int height = definition.height;
    SDL_Rect usable{};
    // If the first display's bounds cannot be read, the requested size is used as it is.
    // Fullscreen skips this, since the desktop's size applies there.
    if (definition.fit_to_screen && !definition.fullscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        // The title bar and borders take a little of the usable area.
        fitInside(usable.w, usable.h * 94 / 100, width, height);
        if (width != definition.width) {
            log::info("Window: " + std::to_string(definition.width) + "x" +
                      std::to_string(definition.height) + " is larger than the screen; opening it at " +
                      std::to_string(width) + "x" + std::to_string(height));
        }
    }
    window_ = SDL_CreateWindow(definition.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               width, height, flags);
    // The window may have failed only because of the driver's own flag, so it is tried once more
    // without it. The accelerated renderer is still attempted afterwards, with software as the
    // fallback.
    if (window_ == nullptr && driver_flags != 0) {
        window_ = SDL_CreateWindow(definition.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   width, height, flags & ~driver_flags);
    }
    if (window_ == nullptr) {
        log::error(std::string("Window: cannot open a ") + std::to_string(width) + "x" +
                   std::to_string(height) + " window: " + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // Resizable, but never so small that a finger cannot find its way around.
    SDL_SetWindowMinimumSize(window_, std::min(width, std::max(1, 320 * width / std::max(height, 1))),
                             std::min(height, 320));
    const Uint32 vsync = definition.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    // Uses the same driver the window's flags were chosen for; another one could make SDL create
    // the window again.
    renderer_ = driver >= 0 ? SDL_CreateRenderer(window_, driver, SDL_RENDERER_ACCELERATED | vsync) : nullptr;
    accelerated_ = renderer_ != nullptr;
    if (renderer_ == nullptr) {
        log::warning(std::string("Window: no accelerated renderer (") +
                     (driver >= 0 ? SDL_GetError() : "none on this system") + "); drawing in software");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer_ == nullptr) {
        log::error(std::string("Window: cannot create any renderer: ") + SDL_GetError());
        // close() is not used here, so the window and the video system are given back by hand, and
        // window_ is cleared to keep the destructor from doing it twice.
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        // The renderer's own report replaces the assumption made above from which creation call
        // succeeded.
        accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
        log::info(std::string("Window: drawing with the ") + info.name + " renderer");
    }
    return true;
}

void Window::close() {
    // The renderer goes before the window it draws into.
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        // Tied to the window: a failed open() has already released the video system and left
        // window_ null, so a repeated close() cannot release it twice.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    renderer_ = nullptr;
    window_ = nullptr;
    accelerated_ = false;
}

void Window::present() {
    if (renderer_ != nullptr) SDL_RenderPresent(renderer_);
}

// Measured in the renderer's pixels, which on a high-density screen can outnumber the window's own
// units; 0 without a renderer.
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

float Window::displayDensity() const {
    if (window_ == nullptr) return 1.0F;
    int points = 0;
    SDL_GetWindowSize(window_, &points, nullptr);
    // A window 1280 units wide with an output of 2560 pixels has a density of 2. The result is 1
    // when there is no window or its width is unknown.
    return points > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(points) : 1.0F;
}

// ---- Offscreen canvas

OffscreenCanvas::~OffscreenCanvas() {
    close();
}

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

// The canvas is ordinary memory with a software renderer, so no window is needed. A failure at
// either step leaves it closed.
bool OffscreenCanvas::open(int width, int height) {
    close();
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
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (renderer_ == nullptr) {
        log::error(std::string("Offscreen canvas: cannot create the software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
        return false;
    }
    return true;
}

void OffscreenCanvas::close() {
    // The software renderer draws into the surface but does not own it, so both are freed here,
    // the renderer first.
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = nullptr;
}

int OffscreenCanvas::pixelWidth() const {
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
    // Keeps the order of the candidates, so Comic Neue comes before DejaVu and bold before
    // regular. The list is empty when none is installed.
    std::vector<std::string> found;
    for (const char* candidate : kCandidates) {
        std::error_code error;
        // With the error code argument a path that cannot be examined counts as absent instead of
        // throwing.
        if (std::filesystem::is_regular_file(candidate, error)) found.emplace_back(candidate);
    }
    return found;
}

}  // namespace sprout::platform
