// Text rasterised by SDL2_ttf into textures, kept while it is drawn and dropped a while after.
//
// Internal to the render area. Text is rasterised in white and tinted when drawn, so one texture serves
// every colour of the same words at the same size.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/render.h"

namespace sprout::render::detail {

struct RenderedText {
    SDL_Texture* texture = nullptr;  // nullptr: nothing to draw
    int width = 0;
    int height = 0;
};

class TextCache {
  public:
    TextCache() = default;
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    void open(SDL_Renderer* renderer);
    void close();

    RenderedText render(const TextBox& text, uint64_t frame);
    Vec2 measure(std::string_view text, float size);
    // Drops text not drawn during the last `frames_kept` frames: counters and timers change every frame.
    void dropUnused(uint64_t frame, uint64_t frames_kept);

  private:
    struct Entry {
        RenderedText rendered;
        uint64_t last_used_frame = 0;
    };

    TTF_Font* fontFor(int pixel_size);

    SDL_Renderer* renderer_ = nullptr;
    bool ttf_tried_ = false;
    bool ttf_started_ = false;
    bool font_searched_ = false;
    std::string font_path_;
    std::map<int, TTF_Font*> fonts_;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace sprout::render::detail
