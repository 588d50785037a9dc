// Triangles for quads, nine-slices, line strips, rectangles and circles.
//
// Line strips and circles get a one-pixel rim that fades to transparent, centred on their true edge, so
// they look smooth without multisampling and a pixel counts as covered exactly when it is over half in.
#include "engine/render/geometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sprout::render::detail {
namespace {

// Shapes become triangles here by appending vertices and indices to a Mesh that the caller owns.
// Each shape notes the vertex count before adding its own and offsets its indices by it, so many
// shapes can share one mesh without disturbing earlier ones. Quads and nine-slices interpolate
// between four corners and may therefore be turned or skewed. Strips and circles are built
// outwards from a centre line or point, with solid vertices inside and transparent ones outside.
constexpr float kRim = 0.5F;         // half the width of the fading rim, in pixels
constexpr float kMitreLimit = 4.0F;  // joins sharper than this many half-widths are cut short

SDL_Vertex vertexAt(Vec2 position, SDL_Color color, Vec2 uv = {}) {
    return SDL_Vertex{SDL_FPoint{position.x, position.y}, color, SDL_FPoint{uv.x, uv.y}};
}

// Only alpha changes: with straight alpha, a rim that also faded to black would show as a dark
// outline.
SDL_Color transparent(SDL_Color color) {
    color.a = 0;
    return color;
}

// A zero vector stays zero instead of dividing by zero; appendLineStrip relies on this to notice a
// line that doubles back.
Vec2 normalized(Vec2 value) {
    const float length = value.length();
    return length > 0.0F ? value / length : Vec2{};
}

// A quarter turn: (1, 0) becomes (0, 1), which points down the screen as y grows downwards.
Vec2 perpendicular(Vec2 direction) {
    return {-direction.y, direction.x};
}

// A cut across one axis of a quad: a fraction of the way from its start side, or from its end side.
// Measuring the far cuts from the far side keeps a 4-pixel border exactly 4 pixels at any quad size.
struct Cut {
    float fraction = 0.0F;
    bool from_end = false;
};

Vec2 alongEdge(Vec2 start, Vec2 end, Cut cut) {
    // On an edge from 0 to 16, a cut of 0.25 lands at 4, or at 16 - 4 = 12 when taken from the
    // end.
    return cut.from_end ? end + (start - end) * cut.fraction : start + (end - start) * cut.fraction;
}

// The point of the quad at column cut `across` and row cut `down`.
Vec2 pointInQuad(const Corners& corners, Cut across, Cut down) {
    const Vec2 top = alongEdge(corners[0], corners[1], across);
    // Corners run round the quad, so the bottom edge goes from 3 to 2 to run left to right like
    // the top one.
    const Vec2 bottom = alongEdge(corners[3], corners[2], across);
    return alongEdge(top, bottom, down);
}

void appendQuadIndices(Mesh& mesh, int top_left, int top_right, int bottom_right, int bottom_left) {
    // Two triangles share the diagonal from top left to bottom right. The indices are absolute
    // positions in the mesh.
    mesh.indices.insert(mesh.indices.end(),
                        {top_left, top_right, bottom_right, top_left, bottom_right, bottom_left});
}

// Cuts along one axis of a nine-slice: positions 0..1 across the drawn quad and the matching uvs.
struct SliceCuts {
    // Entry i of both arrays describes the same cut, and slice i lies between entries i and i + 1.
    std::array<Cut, 4> along{};
    std::array<float, 4> uv{};
};

SliceCuts cutSlices(float drawn_length, float first_border, float second_border, float scale, float uv_min,
                    float uv_max, float texture_length, bool flip) {
    if (flip) std::swap(first_border, second_border);
    float first_drawn = first_border * scale;
    float second_drawn = second_border * scale;
    const float borders_drawn = first_drawn + second_drawn;
    if (borders_drawn > drawn_length && borders_drawn > 0.0F) {
        const float shrink = drawn_length / borders_drawn;
        first_drawn *= shrink;
        second_drawn *= shrink;
    }
    SliceCuts cuts;
    cuts.along = {Cut{0.0F, false}, Cut{first_drawn / drawn_length, false},
                  Cut{second_drawn / drawn_length, true}, Cut{0.0F, true}};
    const float first_uv = texture_length > 0.0F ? first_border / texture_length : 0.0F;
    const float second_uv = texture_length > 0.0F ? second_border / texture_length : 0.0F;
    float first_inner = uv_min + first_uv;
    float second_inner = uv_max - second_uv;
    // Borders that meet leave the middle band no texture of its own; a band of no height or width is
    // sampled wrongly by the software renderer, so it stretches the one texel row or column there.
    if (second_inner - first_inner < 1.0F / std::max(texture_length, 1.0F) && texture_length > 0.0F) {
        const float middle = (first_inner + second_inner) * 0.5F;
        const float half_texel = 0.5F / texture_length;
        first_inner = middle - half_texel;
        second_inner = middle + half_texel;
    }
    if (flip) {
        cuts.uv = {uv_max, uv_max + uv_min - first_inner, uv_max + uv_min - second_inner, uv_min};
    } else {
        cuts.uv = {uv_min, first_inner, second_inner, uv_max};
    }
    return cuts;
}

}  // namespace

SDL_Color toSdlColor(Color color) {
    // Most sprites are drawn untinted.
    if (color.r == 1.0F && color.g == 1.0F && color.b == 1.0F && color.a == 1.0F) return {255, 255, 255, 255};
    const auto channel = [](float value) {
        const float clamped = value > 0.0F ? std::min(value, 1.0F) : 0.0F;  // not a number reads as 0
        return static_cast<Uint8>(roundHalfAway(clamped * 255.0F));
    };
    return SDL_Color{channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

void appendQuad(Mesh& mesh, const Corners& corners, const Rect& uv, bool flip_x, bool flip_y, Color tint) {
    float u0 = uv.min.x;
    float u1 = uv.max().x;
    float v0 = uv.min.y;
    float v1 = uv.max().y;
    if (flip_x) std::swap(u0, u1);
    if (flip_y) std::swap(v0, v1);
    const SDL_Color color = toSdlColor(tint);
    // Sprites are most of what is drawn: written in place rather than pushed one by one.
    const size_t first = mesh.vertices.size();
    const int top_left = mesh.nextIndex();
    mesh.vertices.resize(first + 4);
    SDL_Vertex* vertex = mesh.vertices.data() + first;
    vertex[0] = vertexAt(corners[0], color, {u0, v0});
    vertex[1] = vertexAt(corners[1], color, {u1, v0});
    vertex[2] = vertexAt(corners[2], color, {u1, v1});
    vertex[3] = vertexAt(corners[3], color, {u0, v1});
    const size_t first_index = mesh.indices.size();
    mesh.indices.resize(first_index + 6);
    int* index = mesh.indices.data() + first_index;
    index[0] = top_left;
    index[1] = top_left + 1;
    index[2] = top_left + 2;
    index[3] = top_left;
    index[4] = top_left + 2;
    index[5] = top_left + 3;
}

void appendSlicedQuad(Mesh& mesh, const SlicedQuad& quad, Vec2 texture_size) {
    const Corners& corners = quad.corners;
    const float width = (corners[1] - corners[0]).length();
    const float height = (corners[3] - corners[0]).length();
    if (width <= 0.0F || height <= 0.0F) return;
    const SliceCuts columns = cutSlices(width, quad.borders.left, quad.borders.right, quad.border_scale,
                                        quad.uv.min.x, quad.uv.max().x, texture_size.x, quad.flip_x);
    const SliceCuts rows = cutSlices(height, quad.borders.top, quad.borders.bottom, quad.border_scale,
                                     quad.uv.min.y, quad.uv.max().y, texture_size.y, quad.flip_y);
    const SDL_Color color = toSdlColor(quad.tint);
    const int first = mesh.nextIndex();
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            const Vec2 position = pointInQuad(corners, columns.along[column], rows.along[row]);
            mesh.vertices.push_back(vertexAt(position, color, {columns.uv[column], rows.uv[row]}));
        }
    }
    // Empty slices (no border, or borders filling the quad) get no triangles.
    const auto empty = [](const SliceCuts& cuts, int slice) {
        const auto position = [](Cut cut) { return cut.from_end ? 1.0F - cut.fraction : cut.fraction; };
        return position(cuts.along[slice + 1]) - position(cuts.along[slice]) <= 1e-6F;
    };
    for (int row = 0; row < 3; ++row) {
        if (empty(rows, row)) continue;
        for (int column = 0; column < 3; ++column) {
            if (empty(columns, column)) continue;
            const int top_left = first + row * 4 + column;
            appendQuadIndices(mesh, top_left, top_left + 1, top_left + 5, top_left + 4);
        }
    }
}

void appendLineStrip(Mesh& mesh, const LineStrip& strip) {
    std::vector<Vec2> points;
    points.reserve(strip.points.size());
    for (const Vec2 point : strip.points) {
        if (points.empty() || (point - points.back()).length() > 1e-4F) points.push_back(point);
    }
    if (points.size() < 2) return;

    std::vector<float> distances(points.size(), 0.0F);
    for (size_t i = 1; i < points.size(); ++i) {
        distances[i] = distances[i - 1] + (points[i] - points[i - 1]).length();
    }
    const float total = distances.back();

    const int first = mesh.nextIndex();
    for (size_t i = 0; i < points.size(); ++i) {
        const float t = distances[i] / total;
        const float width = lerp(strip.start_width, strip.end_width, t);
        Color color = lerp(strip.start_color, strip.end_color, t);
        // A line thinner than a pixel keeps a pixel-wide rim and fades instead.
        if (width < 1.0F) color.a *= std::max(width, 0.0F);
        const float half = std::max(width, 0.0F) * 0.5F;

        const Vec2 incoming =
            i > 0 ? normalized(points[i] - points[i - 1]) : normalized(points[1] - points[0]);
        const Vec2 outgoing = i + 1 < points.size() ? normalized(points[i + 1] - points[i]) : incoming;
        Vec2 normal = perpendicular(incoming);
        float mitre = 1.0F;
        const Vec2 tangent = normalized(incoming + outgoing);
        if (tangent.length() > 0.0F) {
            normal = perpendicular(tangent);
            mitre = std::min(1.0F / std::max(normal.dot(perpendicular(incoming)), 1e-3F), kMitreLimit);
        }
        const float inner = std::max(half - kRim, 0.0F) * mitre;
        const float outer = (half + kRim) * mitre;
        const SDL_Color solid = toSdlColor(color);
        mesh.vertices.push_back(vertexAt(points[i] + normal * outer, transparent(solid)));
        mesh.vertices.push_back(vertexAt(points[i] + normal * inner, solid));
        mesh.vertices.push_back(vertexAt(points[i] - normal * inner, solid));
        mesh.vertices.push_back(vertexAt(points[i] - normal * outer, transparent(solid)));
    }
    for (int segment = 0; segment + 1 < static_cast<int>(points.size()); ++segment) {
        const int here = first + segment * 4;
        const int next = here + 4;
        for (int lane = 0; lane < 3; ++lane) {
            appendQuadIndices(mesh, here + lane, here + lane + 1, next + lane + 1, next + lane);
        }
    }
}

void appendFilledRect(Mesh& mesh, const FilledRect& rect) {
    appendQuad(mesh, cornersOf(rect.rect), Rect{{0, 0}, {1, 1}}, false, false, rect.color);
}

void appendFilledCircle(Mesh& mesh, const FilledCircle& circle) {
    if (circle.radius <= 0.0F) return;
    // Segments grow with the square root of the radius, keeping the polygon within ~0.15 px of a circle.
    const int segments = std::clamp(static_cast<int>(std::ceil(std::sqrt(circle.radius) * 6.0F)), 12, 128);
    const SDL_Color solid = toSdlColor(circle.color);
    const float inner = std::max(circle.radius - kRim, 0.0F);
    const float outer = circle.radius + kRim;
    const int center = mesh.nextIndex();
    mesh.vertices.push_back(vertexAt(circle.center, solid));
    for (int i = 0; i < segments; ++i) {
        const float angle = 2.0F * kPi * static_cast<float>(i) / static_cast<float>(segments);
        const Vec2 direction{std::cos(angle), std::sin(angle)};
        mesh.vertices.push_back(vertexAt(circle.center + direction * inner, solid));
        mesh.vertices.push_back(vertexAt(circle.center + direction * outer, transparent(solid)));
    }
    for (int i = 0; i < segments; ++i) {
        const int here = center + 1 + i * 2;
        const int next = center + 1 + ((i + 1) % segments) * 2;
        mesh.indices.insert(mesh.indices.end(), {center, here, next});
        appendQuadIndices(mesh, here, next, next + 1, here + 1);
    }
}

}  // namespace sprout::render::detail
