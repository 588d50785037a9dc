// The yardstick for the engine: a bare SDL2 program doing the street workload by hand. 500 sprites of
// one texture, depth-sorted by an insertion sort of an index array kept from the last frame, one of
// them dragged across the others, the camera panning, all drawn with one geometry call.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace sprout::bench {

// Builds a repeatable street of sprites and draws it with plain SDL. The movement functions depend
// on the frame number alone and makeStreet on a fixed seed, so another program can replay the same
// workload. BareStreet keeps the sprites and a draw order of indices between frames. Each frame it
// moves sprite 0, passes over the order, turns the sprites in view into quads from back to front,
// and submits them in one call.
constexpr int kStreetSprites = 500;
constexpr float kPixelsPerUnit = 108.0F;  // 10 units of 1080 pixels, as the game's camera shows
constexpr float kStreetHalfWidth = 17.0F;
constexpr float kStreetHalfHeight = 4.5F;

struct StreetSprite {
    float x = 0.0F;  // world units
    float y = 0.0F;
    float size = 1.0F;
    int layer = 0;  // 1 while dragged
    int order = 0;
};

// Where everything stands in frame `frame`: the same in the bare program and in the engine's scene.
inline float cameraX(int frame) {
    return 8.0F * std::sin(static_cast<float>(frame) * 0.01F);
}
// Crosses from x = -12 to 11.96 in 600 frames, then jumps back to the left: frame 300 gives x = 0,
// frame 600 gives -12 again.
inline SDL_FPoint draggedPosition(int frame) {
    return {-12.0F + static_cast<float>(frame % 600) * 0.04F,
            2.0F * std::sin(static_cast<float>(frame) * 0.05F)};
}

inline std::vector<StreetSprite> makeStreet() {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-kStreetHalfWidth, kStreetHalfWidth);
    std::uniform_real_distribution<float> down(-kStreetHalfHeight, kStreetHalfHeight);
    std::uniform_real_distribution<float> size(0.45F, 1.35F);
    std::uniform_int_distribution<int> order(0, 9);
    std::vector<StreetSprite> sprites(kStreetSprites);
    // Braces evaluate their items from left to right, so the random draws fall to the same fields
    // in every run.
    for (StreetSprite& sprite : sprites)
        sprite = {across(random), down(random), size(random), 0, order(random)};
    // Sprite 0 is the one that frame() drags; layer 1 puts it in front of the others whatever its
    // order.
    sprites[0].layer = 1;
    return sprites;
}

// A soft round blob of `side` pixels, as RGBA bytes.
inline SDL_Texture* makeBlobTexture(SDL_Renderer* renderer, int side) {
    std::vector<Uint32> pixels(static_cast<size_t>(side) * side);
    const float radius = static_cast<float>(side) * 0.5F;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const float distance =
                std::hypot(static_cast<float>(x) + 0.5F - radius, static_cast<float>(y) + 0.5F - radius);
            // The edge fades over the last pixel: 1 or more inside the radius gives 255, half a
            // pixel inside gives 127, outside gives 0.
            const auto alpha = static_cast<Uint32>(255.0F * std::clamp(radius - distance, 0.0F, 1.0F));
            pixels[static_cast<size_t>(y) * side + x] = (alpha << 24) | 0x40A0F0U;
        }
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, side, side);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), side * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

// Owns its texture but only borrows the renderer, which must outlive it. Copying is deleted
// because two copies would destroy one texture twice.
class BareStreet {
  public:
    BareStreet(SDL_Renderer* renderer, int width, int height)
        : renderer_(renderer),
          width_(width),
          height_(height),
          sprites_(makeStreet()),
          texture_(makeBlobTexture(renderer, 128)) {
        order_.resize(sprites_.size());
        for (size_t index = 0; index < order_.size(); ++index) order_[index] = static_cast<int>(index);
        // behind() reads sprites_, which is filled before this body runs. Sorting here gives
        // frame() an ordered array from the start.
        std::sort(order_.begin(), order_.end(), [this](int a, int b) { return behind(a, b); });
    }
    ~BareStreet() { SDL_DestroyTexture(texture_); }
    BareStreet(const BareStreet&) = delete;
    BareStreet& operator=(const BareStreet&) = delete;

    // One frame; returns the CPU milliseconds spent inside SDL's clear, geometry and present, as
    // read by `cpu_clock`.
    template <typename CpuClock>
    double frame(int frame, CpuClock cpu_clock) {
        const SDL_FPoint dragged = draggedPosition(frame);
        sprites_[0].x = dragged.x;
        sprites_[0].y = dragged.y;
        // Insertion sort: larger entries shift right until `moving` fits. The keys are layer,
        // order and index, which frame() leaves alone, so each sprite costs one comparison and
        // nothing shifts.
        for (size_t index = 1; index < order_.size(); ++index) {
            const int moving = order_[index];
            size_t place = index;
            for (; place > 0 && behind(moving, order_[place - 1]); --place) order_[place] = order_[place - 1];
            order_[place] = moving;
        }
        vertices_.clear();
        indices_.clear();
        const float camera = cameraX(frame);
        const SDL_Color white{255, 255, 255, 255};
        for (const int index : order_) {
            const StreetSprite& sprite = sprites_[static_cast<size_t>(index)];
            const float half = sprite.size * 0.5F * kPixelsPerUnit;
            const float x = (sprite.x - camera) * kPixelsPerUnit + static_cast<float>(width_) * 0.5F;
            // World y points up and screen y down, hence the minus: at a height of 1080, y = 4.5
            // lands on pixel 54.
            const float y = static_cast<float>(height_) * 0.5F - sprite.y * kPixelsPerUnit;
            // Only the left and right sides are tested; a sprite above or below the window is
            // still submitted.
            if (x + half < 0 || x - half > static_cast<float>(width_)) continue;
            const int first = static_cast<int>(vertices_.size());
            vertices_.push_back({{x - half, y - half}, white, {0, 0}});
            vertices_.push_back({{x + half, y - half}, white, {1, 0}});
            vertices_.push_back({{x + half, y + half}, white, {1, 1}});
            vertices_.push_back({{x - half, y + half}, white, {0, 1}});
            // Two triangles share the diagonal from corner 0 to corner 2, counted from this
            // sprite's first vertex.
            for (const int corner : {0, 1, 2, 0, 2, 3}) indices_.push_back(first + corner);
        }
        const double start = cpu_clock();
        SDL_SetRenderDrawColor(renderer_, 140, 200, 240, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
        SDL_RenderPresent(renderer_);
        return cpu_clock() - start;
    }

  private:
    // The index breaks ties, so no two sprites compare equal and overlapping ones cannot swap
    // places between frames.
    bool behind(int a, int b) const {
        const StreetSprite& first = sprites_[static_cast<size_t>(a)];
        const StreetSprite& second = sprites_[static_cast<size_t>(b)];
        if (first.layer != second.layer) return first.layer < second.layer;
        if (first.order != second.order) return first.order < second.order;
        return a < b;
    }

    SDL_Renderer* renderer_;
    int width_;
    int height_;
    std::vector<StreetSprite> sprites_;
    SDL_Texture* texture_;
    std::vector<int> order_;
    // Cleared each frame but not freed, so later frames reuse the memory.
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace sprout::bench
