// Turning draw commands into triangles: vertices in screen pixels with colours and normalised uvs.
//
// Internal to the render area. These functions only append to a Mesh, so they can be checked without
// any renderer.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/render/render.h"

namespace sprout::render::detail {

struct Mesh {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    // Indices count from this vertex: a renderer that hands a mesh to SDL in runs starts each run's
    // indices at its own first vertex as they are written, rather than rebasing them afterwards.
    size_t index_base = 0;

    void clear() {
        vertices.clear();
        indices.clear();
        index_base = 0;
    }
    // The index the next vertex appended will have.
    int nextIndex() const { return static_cast<int>(vertices.size() - index_base); }
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
};

// std::round without the library call: halves away from zero, exact for every float below 2^31.
inline float roundHalfAway(float value) {
    if (!(value > -2147483648.0F && value < 2147483648.0F)) return value;  // whole already, or not a number
    const auto whole = static_cast<float>(static_cast<int64_t>(value));
    const float rest = value - whole;  // exact, as a float less its whole part always is
    // Selected rather than branched on: which way a corner's fraction falls is as good as random, and a
    // frame rounds thousands of them.
    const float up = rest >= 0.5F ? 1.0F : 0.0F;
    const float down = rest <= -0.5F ? 1.0F : 0.0F;
    return whole + up - down;
}

SDL_Color toSdlColor(Color color);

void appendQuad(Mesh& mesh, const Corners& corners, const Rect& uv, bool flip_x, bool flip_y, Color tint);
// `texture_size` converts the borders from texture pixels to uv.
void appendSlicedQuad(Mesh& mesh, const SlicedQuad& quad, Vec2 texture_size);
void appendLineStrip(Mesh& mesh, const LineStrip& strip);
void appendFilledRect(Mesh& mesh, const FilledRect& rect);
void appendFilledCircle(Mesh& mesh, const FilledCircle& circle);

}  // namespace sprout::render::detail
