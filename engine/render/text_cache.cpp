// Font opening per size and the rendered-text cache.
#include "engine/render/text_cache.h"

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"
#include "engine/platform/font_library.h"
#include "engine/platform/window.h"

namespace sprout::render::detail {
namespace {

// Rounds halves away from zero, then clamps to 1..512. 15.6 and 16.4 both give 16, so they share
// one font and one set of cached textures, while 0.2 rounds to 0 and becomes 1.
int pixelSizeOf(float size) {
    return std::clamp(static_cast<int>(std::lround(size)), 1, 512);
}

int wrappedAlignOf(HorizontalAlign align) {
    switch (align) {
        case HorizontalAlign::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case HorizontalAlign::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case HorizontalAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
    }
    // Reached only when the value matches no enumerator.
    return TTF_WRAPPED_ALIGN_LEFT;
}

}  // namespace

TextCache::~TextCache() {
    close();
}

void TextCache::open(SDL_Renderer* renderer) {
    // Textures belong to the renderer that made them, so those of the previous one go before the
    // pointer changes.
    close();
    renderer_ = renderer;
}

// Textures go first, then the fonts, and the font library stops last, as the fonts come from it.
// Clearing the flags lets a later open() start the library and search for a font again.
void TextCache::close() {
    for (auto& [key, entry] : entries_) {
        if (entry.rendered.texture != nullptr) SDL_DestroyTexture(entry.rendered.texture);
    }
    entries_.clear();
    for (auto& [size, font] : fonts_) platform::font::close(font);
    fonts_.clear();
    if (ttf_started_) platform::font::stop();
    ttf_started_ = false;
    ttf_tried_ = false;
    font_searched_ = false;
    font_path_.clear();
    renderer_ = nullptr;
}

// Returns nullptr before open() or when no font can be had. Starting the library and searching for
// a font are each tried once until close(), so a failure is neither repeated nor logged again by
// later calls.
TTF_Font* TextCache::fontFor(int pixel_size) {
    // The font library starts with the first text, so a scene without any never opens it.
    if (!ttf_tried_ && renderer_ != nullptr) {
        ttf_tried_ = true;
        ttf_started_ = platform::font::start();
        if (!ttf_started_) log::error(std::string("Text: cannot start SDL_ttf: ") + SDL_GetError());
    }
    if (!ttf_started_) return nullptr;
    if (const auto found = fonts_.find(pixel_size); found != fonts_.end()) return found->second;
    if (!font_searched_) {
        font_searched_ = true;
        for (const std::string& candidate : platform::findFontFiles()) {
            // The first candidate that opens settles the path for every later size.
            if (TTF_Font* font = platform::font::open(candidate.c_str(), pixel_size)) {
                font_path_ = candidate;
                fonts_[pixel_size] = font;
                return font;
            }
            log::warning("Text: cannot open font '" + candidate + "' (" + SDL_GetError() +
                         "); trying the next");
        }
        log::error(
            "Text: no font found; expected Comic Neue (fonts-comic-neue) or DejaVu Sans "
            "(fonts-dejavu-core). Text will not be drawn.");
    }
    if (font_path_.empty()) return nullptr;
    TTF_Font* font = platform::font::open(font_path_.c_str(), pixel_size);
    if (font == nullptr) return nullptr;
    fonts_[pixel_size] = font;
    return font;
}

RenderedText TextCache::render(const TextBox& text, uint64_t frame) {
    if (text.text.empty()) return {};
    const int pixel_size = pixelSizeOf(text.size);
    // 0 means no wrap width, so a box narrower than a pixel is raised to 1: a width of 0.6 would
    // otherwise truncate to 0 and turn wrapping off.
    const int wrap_width = text.wrap ? std::max(static_cast<int>(text.box.size.x), 1) : 0;
    // The text comes last, so digits or spaces in it cannot be mistaken for the numbers: unwrapped
    // "5 lives" at 24 px starts with "24 0 ", then the alignment, then the words.
    std::string key = std::to_string(pixel_size) + " " + std::to_string(wrap_width) + " " +
                      std::to_string(static_cast<int>(text.align)) + " " + text.text;
    if (auto found = entries_.find(key); found != entries_.end()) {
        found->second.last_used_frame = frame;
        // The cache keeps ownership of the texture; the copy is good until dropUnused() or close()
        // destroys it.
        return found->second.rendered;
    }

    Entry entry;
    entry.last_used_frame = frame;
    if (TTF_Font* font = fontFor(pixel_size)) {
        // Alignment is set on the font, which all text of this size shares, so it is set again
        // before each rasterising.
        platform::font::setWrappedAlign(font, wrappedAlignOf(text.align));
        SDL_Surface* surface = platform::font::renderBlendedWrapped(
            font, text.text.c_str(), SDL_Color{255, 255, 255, 255}, wrap_width);
        if (surface != nullptr) {
            entry.rendered.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            entry.rendered.width = surface->w;
            entry.rendered.height = surface->h;
            SDL_FreeSurface(surface);
        }
        // Covers both a failed surface and a failed texture. A missing font skips this block and
        // still leaves an empty entry.
        if (entry.rendered.texture == nullptr) {
            log::error("Text: cannot draw \"" + text.text + "\" at " + std::to_string(pixel_size) + " px (" +
                       SDL_GetError() + ")");
        } else {
            SDL_SetTextureBlendMode(entry.rendered.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(entry.rendered.texture, SDL_ScaleModeLinear);
        }
    }
    // Failures are kept too, so a broken string logs once rather than every frame.
    return entries_.emplace(std::move(key), entry).first->second.rendered;
}

// Rounds the size as render() does, but takes no wrap width and caches nothing.
Vec2 TextCache::measure(std::string_view text, float size) {
    TTF_Font* font = fontFor(pixelSizeOf(size));
    if (font == nullptr || text.empty()) return {};
    int width = 0;
    int height = 0;
    // A string_view need not end in a null, hence the copy.
    if (!platform::font::measure(font, std::string(text).c_str(), width, height)) return {};
    return {static_cast<float>(width), static_cast<float>(height)};
}

// With frame 100 and 60 kept, text last used in frame 40 stays and 39 goes. The subtraction is
// unsigned, so `frame` must not be behind an entry's last use, or the difference wraps and the
// entry is dropped.
void TextCache::dropUnused(uint64_t frame, uint64_t frames_kept) {
    for (auto entry = entries_.begin(); entry != entries_.end();) {
        if (frame - entry->second.last_used_frame > frames_kept) {
            if (entry->second.rendered.texture != nullptr) SDL_DestroyTexture(entry->second.rendered.texture);
            // erase() returns the next entry, so the loop steps forward only when nothing was
            // erased.
            entry = entries_.erase(entry);
        } else {
            ++entry;
        }
    }
}

}  // namespace sprout::render::detail
