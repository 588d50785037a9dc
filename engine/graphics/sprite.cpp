// Sprite facts from SVG headers, cached by name.
#include "engine/graphics/sprite.h"

#include <SDL_image.h>

#include <cstdio>
#include <regex>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scene/scene_loader.h"

namespace sprout {
namespace {

std::optional<std::string> attribute(const std::string& element, const char* name) {
    const std::regex pattern(std::string("\\s") + name + "\\s*=\\s*[\"']([^\"']*)[\"']");
    std::smatch match;
    if (std::regex_search(element, match, pattern)) return match[1].str();
    return std::nullopt;
}

std::vector<float> numbers(const std::string& text) {
    std::vector<float> values;
    const std::regex number(R"([-+]?[0-9]*\.?[0-9]+(?:[eE][-+]?[0-9]+)?)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator();
         ++it) {
        values.push_back(std::stof(it->str()));
    }
    return values;
}

}  // namespace

bool readSvgFacts(const std::string& text, SpriteInfo& info, std::string& error) {
    const size_t start = text.find("<svg");
    if (start == std::string::npos) return error = "no <svg> element", false;
    const size_t end = text.find('>', start);
    if (end == std::string::npos) return error = "the <svg> element is not closed", false;
    const std::string element = text.substr(start, end - start);
    if (const auto box = attribute(element, "viewBox")) {
        const auto values = numbers(*box);
        if (values.size() != 4 || values[2] <= 0 || values[3] <= 0) {
            return error = "viewBox must be \"x y width height\" with a positive size", false;
        }
        info.pixel_size = {values[2], values[3]};
    } else {
        const auto width = attribute(element, "width");
        const auto height = attribute(element, "height");
        if (!width || !height)
            return error = "the <svg> element has neither a viewBox nor width and height", false;
        const auto w = numbers(*width);
        const auto h = numbers(*height);
        if (w.empty() || h.empty() || w[0] <= 0 || h[0] <= 0)
            return error = "width and height must be positive", false;
        info.pixel_size = {w[0], h[0]};
    }
    if (const auto pivot = attribute(element, "data-pivot")) {
        const auto values = numbers(*pivot);
        if (values.size() != 2) return error = "data-pivot must be \"x y\" in 0..1", false;
        info.pivot = {values[0], values[1]};
    }
    if (const auto slice = attribute(element, "data-slice")) {
        const auto values = numbers(*slice);
        if (values.size() != 4)
            return error = "data-slice must be \"left top right bottom\" in pixels", false;
        info.border_left = values[0];
        info.border_top = values[1];
        info.border_right = values[2];
        info.border_bottom = values[3];
    }
    if (const auto density = attribute(element, "data-pixels-per-unit")) {
        const auto values = numbers(*density);
        if (values.size() != 1 || values[0] <= 0)
            return error = "data-pixels-per-unit must be a positive number", false;
        info.pixels_per_unit = values[0];
    }
    return true;
}

const SpriteInfo* SpriteLookup::find(World& world, const SpriteName& sprite) {
    if (sprite.name.empty()) return nullptr;
    if (name_ != sprite.name) {
        name_ = sprite.name;
        SpriteLibrary* library = world.findService<SpriteLibrary>();
        info_ = library != nullptr ? library->find(sprite) : nullptr;
    }
    return info_;
}

const SpriteInfo* SpriteLibrary::find(const SpriteName& sprite) {
    if (sprite.name.empty()) return nullptr;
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
            if (readTextFile(*file, text, error) && readSvgFacts(text, info, error)) {
                loaded = info;
            } else {
                log::error(file->string() + ": " + error);
            }
        } else if (SDL_Surface* surface = IMG_Load(file->string().c_str())) {
            info.pixel_size = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
            SDL_FreeSurface(surface);
            loaded = info;
        } else {
            log::error(file->string() + ": cannot be read as an image (" + IMG_GetError() + ")");
        }
    }
    const auto inserted = sprites_.emplace(sprite.name, std::move(loaded)).first;
    return inserted->second ? &*inserted->second : nullptr;
}

}  // namespace sprout
