// Turning draw commands into triangles: vertices in screen pixels with colours and normalised uvs.
//
// Internal to the render area. These functions only append to a Mesh, so they can be checked without
// any renderer.
#pragma once

#include <SDL.h>

#include <vector>

#include "engine/render/render.h"

namespace sprout::render::detail {

struct Mesh {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    void clear() {
        vertices.clear();
        indices.clear();
    }
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
};

SDL_Color toSdlColor(Color color);

void appendQuad(Mesh& mesh, const Corners& corners, const Rect& uv, bool flip_x, bool flip_y, Color tint);
// `texture_size` converts the borders from texture pixels to uv.
void appendSlicedQuad(Mesh& mesh, const SlicedQuad& quad, Vec2 texture_size);
void appendLineStrip(Mesh& mesh, const LineStrip& strip);
void appendFilledRect(Mesh& mesh, const FilledRect& rect);
void appendFilledCircle(Mesh& mesh, const FilledCircle& circle);

}  // namespace sprout::render::detail
