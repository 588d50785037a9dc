// Sprite facts from SVG headers, cached by name.
#include "engine/graphics/sprite.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/platform/image_library.h"
#include "engine/render/svg_check.h"
#include "engine/scene/scene_loader.h"

namespace sprout {
namespace {

// The largest drawing a sprite may claim, a side; beyond it a raster would not fit in memory.
constexpr float kLargestSvgSide = 16384.0F;

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The value of attribute `name` in the element's text (a space before the name, then = and a quoted
// value); nullopt when it is absent.
std::optional<std::string> attribute(std::string_view element, std::string_view name) {
    size_t at = 0;
    while ((at = element.find(name, at)) != std::string_view::npos) {
        const size_t after_name = at + name.size();
        // Without the space test, a search for "width" would also match the end of "stroke-width".
        const bool starts_word = at > 0 && isSpace(element[at - 1]);
        // Moving past this match before any continue guarantees that the loop advances.
        at = after_name;
        if (!starts_word) continue;
        size_t i = after_name;
        while (i < element.size() && isSpace(element[i])) ++i;
        if (i >= element.size() || element[i] != '=') continue;
        ++i;
        while (i < element.size() && isSpace(element[i])) ++i;
        if (i >= element.size() || (element[i] != '"' && element[i] != '\'')) continue;
        // The value ends at the same kind of quote that opened it, so the other kind may appear
        // inside.
        const char quote = element[i];
        const size_t close = element.find(quote, i + 1);
        if (close == std::string_view::npos) return std::nullopt;
        return std::string(element.substr(i + 1, close - i - 1));
    }
    return std::nullopt;
}

// The numbers of a list separated by spaces or commas (units such as "px" after a number are
// ignored); false when a number is malformed or beyond a float.
bool numbers(const std::string& text, std::vector<float>& values) {
    // Values are appended to whatever the vector already holds, and empty text succeeds with
    // nothing added, so callers clear a reused vector and check the count themselves. "100px, 50"
    // gives 100 and 50: parsing stops at the p, the two letters are skipped one by one, then the
    // comma and the space.
    const char* at = text.c_str();
    const char* const end = at + text.size();
    while (at < end) {
        if (isSpace(*at) || *at == ',') {
            ++at;
            continue;
        }
        if (*at == '+' && at + 1 < end) ++at;  // from_chars takes no plus sign
        float value = 0.0F;
        const auto [stop, status] = std::from_chars(at, end, value);
        if (stop == at) {
            // Letters of a unit end the number before them; skip them.
            if ((*at >= 'a' && *at <= 'z') || *at == '%') {
                ++at;
                continue;
            }
            return false;
        }
        // A number too large for a float still moves `stop` forward, so only the status reveals
        // it. from_chars also accepts "inf" and "nan", which the finite test turns away.
        if (status != std::errc() || !std::isfinite(value)) return false;
        values.push_back(value);
        at = stop;
    }
    return true;
}

// A PNG image, and only that: SDL_image guesses the kind from the contents, and would hand SVG text in a
// .png file to the rasteriser unchecked.
SDL_Surface* loadPng(const std::filesystem::path& file, std::string& error) {
    // The stream is opened and closed here whatever the outcome, while the returned surface
    // belongs to the caller, who must free it. A null return comes with `error` filled in.
    SDL_RWops* stream = SDL_RWFromFile(file.string().c_str(), "rb");
    if (stream == nullptr) return error = std::string("cannot be opened (") + SDL_GetError() + ")", nullptr;
    SDL_Surface* surface = nullptr;
    if (!platform::image::isPng(stream)) {
        error = "is not a PNG image";
    } else if ((surface = platform::image::loadPng(stream)) == nullptr) {
        error = std::string("cannot be read as a PNG image (") + SDL_GetError() + ")";
    }
    // Closing comes last because the failure text above must be taken from SDL_GetError before
    // another SDL call can replace it.
    SDL_RWclose(stream);
    return surface;
}

}  // namespace

// Facts are written into `info` as they are read, so a false return can leave it partly filled and
// the caller must discard it. Optional attributes that are absent leave the values `info` came
// with.
bool readSvgFacts(const std::string& text, SpriteInfo& info, std::string& error) {
    const size_t start = text.find("<svg");
    if (start == std::string::npos) return error = "no <svg> element", false;
    const size_t end = text.find('>', start);
    if (end == std::string::npos) return error = "the <svg> element is not closed", false;
    // This is a view into `text`, not a copy, and it stops before the closing bracket, so
    // attributes of nested elements are not seen.
    const std::string_view element(text.data() + start, end - start);
    std::vector<float> values;
    if (const auto box = attribute(element, "viewBox")) {
        if (!numbers(*box, values) || values.size() != 4 || values[2] <= 0 || values[3] <= 0) {
            return error = "viewBox must be \"x y width height\" with a positive size", false;
        }
        // A viewBox settles the size alone: "0 0 200 100" gives 200 x 100, and width and height
        // are not consulted.
        info.pixel_size = {values[2], values[3]};
    } else {
        const auto width = attribute(element, "width");
        const auto height = attribute(element, "height");
        if (!width || !height)
            return error = "the <svg> element has neither a viewBox nor width and height", false;
        std::vector<float> w;
        std::vector<float> h;
        // Only the first number of each counts, so "120px" is 120. The empty tests must precede
        // the reads of element 0.
        if (!numbers(*width, w) || !numbers(*height, h) || w.empty() || h.empty() || w[0] <= 0 || h[0] <= 0)
            return error = "width and height must be positive", false;
        info.pixel_size = {w[0], h[0]};
    }
    if (info.pixel_size.x > kLargestSvgSide || info.pixel_size.y > kLargestSvgSide) {
        return error = "the drawing claims " + std::to_string(info.pixel_size.x) + " x " +
                       std::to_string(info.pixel_size.y) + " pixels; a sprite is at most " +
                       std::to_string(static_cast<int>(kLargestSvgSide)) + " pixels a side",
               false;
    }
    if (const auto pivot = attribute(element, "data-pivot")) {
        // The four viewBox numbers may still be in `values`; left there, they would make the count
        // test below reject a correct pivot.
        values.clear();
        if (!numbers(*pivot, values) || values.size() != 2)
            return error = "data-pivot must be \"x y\" in 0..1", false;
        info.pivot = {values[0], values[1]};
    }
    if (const auto slice = attribute(element, "data-slice")) {
        values.clear();
        if (!numbers(*slice, values) || values.size() != 4)
            return error = "data-slice must be \"left top right bottom\" in pixels", false;
        info.border_left = values[0];
        info.border_top = values[1];
        info.border_right = values[2];
        info.border_bottom = values[3];
    }
    if (const auto density = attribute(element, "data-pixels-per-unit")) {
        values.clear();
        if (!numbers(*density, values) || values.size() != 1 || values[0] <= 0)
            return error = "data-pixels-per-unit must be a positive number", false;
        info.pixels_per_unit = values[0];
    }
    // The check reports true for a problem, hence the negation. It runs over the whole text, not
    // just the opening element examined so far.
    return !svgDrawingProblem(text, error);
}

// Remembers the last name with its answer, so the service search and the library's lookup run only
// when the name changes. An empty name returns early and leaves the remembered pair alone.
const SpriteInfo* SpriteLookup::findAgain(World& world, const SpriteName& sprite) {
    if (sprite.name.empty()) return nullptr;
    if (name_ != sprite.name) {
        name_ = sprite.name;
        SpriteLibrary* library = world.findService<SpriteLibrary>();
        // A null answer is remembered as well, whether the library or the sprite was absent, and
        // is not retried until the name changes.
        info_ = library != nullptr ? library->find(sprite) : nullptr;
    }
    return info_;
}

const SpriteInfo* SpriteLibrary::find(const SpriteName& sprite) {
    if (sprite.name.empty()) return nullptr;
    // An entry holding nullopt marks a name that failed before: it returns null at once, without
    // touching the file or logging again.
    if (const auto it = sprites_.find(sprite.name); it != sprites_.end())
        return it->second ? &*it->second : nullptr;
    std::optional<SpriteInfo> loaded;
    const auto file = catalog_.fileOf("sprite", sprite.name);
    if (!file) {
        log::error("No sprite named \"" + sprite.name + "\" in " + (catalog_.root() / "sprites").string());
    } else {
        SpriteInfo info;
        info.file = *file;
        info.is_svg = file->extension() == ".svg";
        std::string text;
        std::string error;
        if (info.is_svg) {
            // The && order matters: facts are read only from text that loaded, and `error` then
            // describes whichever step failed. `loaded` is set only on success, so half-read facts
            // never reach the cache.
            if (readTextFile(*file, text, error) && readSvgFacts(text, info, error)) {
                loaded = info;
            } else {
                log::error(file->string() + ": " + error);
            }
        } else if (SDL_Surface* surface = loadPng(*file, error)) {
            // Only the dimensions are wanted here, so the decoded surface is freed as soon as they
            // are copied.
            info.pixel_size = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
            SDL_FreeSurface(surface);
            loaded = info;
        } else {
            log::error(file->string() + ": " + error);
        }
    }
    // Failures are stored too, which is what makes the early return above work for them. The
    // result points into the stored entry, so callers borrow it and must not free it.
    const auto inserted = sprites_.emplace(sprite.name, std::move(loaded)).first;
    return inserted->second ? &*inserted->second : nullptr;
}

}  // namespace sprout
