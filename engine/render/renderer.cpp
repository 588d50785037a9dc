// The renderer: frames, batching of command geometry by texture, read-back and screenshots.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/log/log.h"
#include "engine/platform/image_library.h"
#include "engine/platform/process_measures.h"
#include "engine/platform/window.h"
#include "engine/render/geometry.h"
#include "engine/render/render.h"
#include "engine/render/text_cache.h"
#include "engine/render/texture_store.h"

namespace sprout::render {
namespace {

// Draw commands are gathered into one mesh and handed to SDL whenever the texture changes. A frame
// runs from beginFrame, which clears the target and the counts, through any number of draw calls,
// each ending in a flush, to endFrame, which shows the result and publishes the counts. The shared
// state lives in Renderer::State, whose SDL renderer pointer is null while closed and so doubles
// as the open flag. Texture and text stores are opened on that SDL renderer and must be closed
// before it goes away.
static_assert(sizeof(Pixel) == 4, "Image pixels are read and written as packed RGBA bytes");

// About two seconds at 60 frames per second: long enough for a label blinking on and off to stay.
constexpr uint64_t kTextFramesKept = 120;
// Rasters not drawn for about five seconds go; a pan back across the room asks for them again.
constexpr uint64_t kRasterFramesKept = 300;
// Frames a new scene draws before the rasters it has not drawn are let go: its first frame asks for
// all it shows, and those just off screen come while it pans.
constexpr uint64_t kSceneSettlingFrames = 30;
// Rasters kept, in screens of pixels (and at least the bytes below, for small windows).
constexpr size_t kRasterBudgetScreens = 7;
// Rasters readied ahead for the next scene and not drawn yet, in screens of pixels: with the rasters
// drawn, the peak of a loading pass stays within a phone's means.
constexpr size_t kReadiedRasterBudgetScreens = 5;
constexpr size_t kLeastRasterBudget = size_t{24} << 20;
// Finished rasters turned into textures in one frame: about a millisecond, as 12 MB of copying or one
// 2 MB tile made and filled.
constexpr size_t kUploadBytesPerFrame = size_t{12} << 20;
// A scene's first frame makes rasters up to this size at once; larger ones show a stand-in first.
constexpr size_t kWholeOnFirstFrameBytes = size_t{1} << 20;

// The largest raster asked for keeps the drawing's shape and fits one texture in height.
std::pair<int, int> rasterExtent(Vec2 pixel_size) {
    int width = rasterSizeFor(pixel_size.x);
    int height = rasterSizeFor(pixel_size.y);
    if (height > detail::kLargestTextureSide) {
        width = std::max(1, width * detail::kLargestTextureSide / height);
        height = detail::kLargestTextureSide;
    }
    return {width, height};
}

Vec2 alignedTextPosition(const TextBox& text, Vec2 size) {
    Vec2 position = text.box.min;
    // Room is negative when the text is larger than its box, so centred text overflows both sides
    // equally. With a box at x = 10, 100 wide, and text 41 wide, the room is 59 and x becomes
    // 39.5, rounded to 40.
    const Vec2 room = text.box.size - size;
    if (text.align == HorizontalAlign::Center) position.x += room.x * 0.5F;
    if (text.align == HorizontalAlign::Right) position.x += room.x;
    if (text.vertical_align == VerticalAlign::Middle) position.y += room.y * 0.5F;
    if (text.vertical_align == VerticalAlign::Bottom) position.y += room.y;
    // Whole pixels keep glyphs as sharp as they were rasterised.
    return {std::round(position.x), std::round(position.y)};
}

// A quad's two triangles, counted from its top-left vertex as the quad's four corners run clockwise.
void appendQuadTriangles(std::vector<int>& indices, int top_left) {
    const std::array<int, 6> quad = {top_left, top_left + 1, top_left + 2,
                                     top_left, top_left + 2, top_left + 3};
    indices.insert(indices.end(), quad.begin(), quad.end());
}

}  // namespace

Corners cornersOf(const Rect& rect) {
    const Vec2 low = rect.min;
    const Vec2 high = rect.max();
    // The same order in which appendQuad hands out its uvs, so the image comes out upright.
    return {Vec2{low.x, low.y}, Vec2{high.x, low.y}, Vec2{high.x, high.y}, Vec2{low.x, high.y}};
}

Corners cornersOf(Vec2 center, Vec2 size, float degrees) {
    const float radians = degrees * kDegreesToRadians;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    const auto place = [&](float x, float y) {
        // With y pointing down this rotation looks clockwise: at 90 degrees, the top-left corner
        // of a 4x2 box goes from (-2, -1) to (1, -2), the upper right.
        return center + Vec2{x * cosine - y * sine, x * sine + y * cosine};
    };
    const Vec2 half = size * 0.5F;
    return {place(-half.x, -half.y), place(half.x, -half.y), place(half.x, half.y), place(-half.x, half.y)};
}

// CPU time rather than wall time: a GPU's driver may wait inside these calls, which costs no CPU.
static double cpuMillisecondsSince(double start) {
    return platform::threadCpuMilliseconds() - start;
}

struct Renderer::State {
    // Borrowed from the window or from the offscreen canvas; close only forgets it.
    SDL_Renderer* sdl = nullptr;
    platform::Window* window = nullptr;
    platform::OffscreenCanvas offscreen;
    detail::TextureStore textures;
    detail::TextCache text;

    // The frame's geometry since the last submission, cut into runs that share a texture. The runs go to
    // SDL together with the frame's clear, so the pixel work can be timed as one stretch, and the arrays
    // are reused every frame.
    struct Batch {
        SDL_Texture* texture = nullptr;
        int first_vertex = 0;
        int vertex_count = 0;
        int first_index = 0;
        int index_count = 0;
        bool quad_indices = false;  // the indices are the start of quad_indices, not the mesh's
    };
    detail::Mesh batch;
    // A run of nothing but sprites' quads needs no indices of its own: every quad's are the same six
    // counted from its first vertex, kept here once for as many quads as a run has had. A run's own
    // indices are written out as soon as anything else joins it.
    std::vector<int> quad_indices;
    bool run_only_quads = true;
    int run_quads = 0;
    std::vector<Batch> batches;
    SDL_Texture* batch_texture = nullptr;
    // The current run's texture size in texels, which the software renderer's snapping needs.
    int batch_width = 0;
    int batch_height = 0;
    size_t open_first_vertex = 0;
    size_t open_first_index = 0;
    // The clear waits for the frame's first submission, so that it and the geometry are one stretch.
    bool clear_pending = false;
    SDL_Color clear_color{0, 0, 0, 255};

    // What the renderer last found behind a handle. Copied rather than pointed to, as a texture made
    // while a frame is drawn (a sprite's first raster) may move the slots; kept until a texture may
    // have gone (the start and end of a frame, an unload, rasters finished).
    struct KnownTexture {
        TextureHandle handle;
        bool found = false;  // false: a plain-colour quad
        SDL_Texture* texture = nullptr;
        int width = 1;
        int height = 1;
        bool blank = false;
        bool tiled = false;
    };
    KnownTexture known;
    DrawCounts counts;
    DrawCounts last_counts;
    RasterStats raster_stats;
    uint64_t frame = 0;
    uint64_t scene_start_frame = 0;
    bool software = false;
    bool measure_fill = false;
    bool whole_rasters = false;
    // Keeps a failure that repeats every frame from filling the log; it stays set after close.
    bool geometry_failure_reported = false;

    bool start(SDL_Renderer* renderer) {
        sdl = renderer;
        SDL_RendererInfo info;
        // The flags are read only if the query succeeded, as info is uninitialised otherwise. A
        // failed query counts as hardware, so nothing is snapped.
        software = SDL_GetRendererInfo(sdl, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        // SDL blends untextured geometry by the renderer's own mode, so translucent shapes and
        // soft rims need this.
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        textures.open(sdl);
        text.open(sdl);
        return true;
    }

    // Reading the thread's CPU clock is a system call: it is read only while someone looks at the figures.
    double fillClock() const { return measure_fill ? platform::threadCpuMilliseconds() : 0.0; }
    void addFill(double start) {
        if (measure_fill) counts.fill_milliseconds += cpuMillisecondsSince(start);
    }

    // The run's texture, with its size in texels (zero for none).
    void useTexture(SDL_Texture* texture, int width, int height) {
        if (texture != batch_texture) startRun(texture, width, height);
    }
    // The same for anything but a sprite's quad, whose run then writes out its own indices.
    void useShapeTexture(SDL_Texture* texture, int width, int height) {
        useTexture(texture, width, height);
        writeRunIndices();
    }
    void startRun(SDL_Texture* texture, int width, int height) {
        closeBatch();
        batch_texture = texture;
        batch_width = texture != nullptr ? width : 0;
        batch_height = texture != nullptr ? height : 0;
    }

    // Something other than a sprite's quad joins the run: the quads before it get their own indices.
    void writeRunIndices() {
        if (!run_only_quads) return;
        run_only_quads = false;
        for (int quad = 0; quad < run_quads; ++quad) appendQuadTriangles(batch.indices, quad * 4);
    }

    // Ends the run of geometry drawn with the current texture; its indices count from its own first vertex,
    // as the mesh's index base is moved to the next run's.
    void closeBatch() {
        const size_t vertex_end = batch.vertices.size();
        const size_t index_end = batch.indices.size();
        const int base = static_cast<int>(open_first_vertex);
        const int vertex_count = static_cast<int>(vertex_end - open_first_vertex);
        if (run_only_quads && run_quads > 0) {
            const int wanted = run_quads * 6;
            for (auto quad = static_cast<int>(quad_indices.size() / 6); quad < run_quads; ++quad)
                appendQuadTriangles(quad_indices, quad * 4);
            batches.push_back({batch_texture, base, vertex_count, 0, wanted, true});
        } else if (index_end > open_first_index) {
            batches.push_back({batch_texture, base, vertex_count, static_cast<int>(open_first_index),
                               static_cast<int>(index_end - open_first_index), false});
        }
        open_first_vertex = vertex_end;
        open_first_index = index_end;
        batch.index_base = vertex_end;
        run_only_quads = true;
        run_quads = 0;
    }

    // Hands the clear and the geometry so far to SDL, untimed.
    void submit() {
        closeBatch();
        if (clear_pending) {
            SDL_SetRenderDrawColor(sdl, clear_color.r, clear_color.g, clear_color.b, clear_color.a);
            SDL_RenderClear(sdl);
            clear_pending = false;
        }
        int triangles = 0;
        for (const Batch& run : batches) {
            const int* indices =
                (run.quad_indices ? quad_indices.data() : batch.indices.data()) + run.first_index;
            triangles += run.index_count / 3;
            const int result = SDL_RenderGeometry(sdl, run.texture, batch.vertices.data() + run.first_vertex,
                                                  run.vertex_count, indices, run.index_count);
            if (result != 0 && !geometry_failure_reported) {
                log::error(std::string("Renderer: drawing triangles failed: ") + SDL_GetError());
                geometry_failure_reported = true;
            }
        }
        counts.batches += static_cast<int>(batches.size());
        counts.triangles += triangles;
        discardGeometry();
    }
    void flush() {
        if (!clear_pending && batches.empty() && batch.indices.size() == open_first_index && run_quads == 0)
            return;
        const double start = fillClock();
        submit();
        addFill(start);
    }
    void discardGeometry() {
        batches.clear();
        batch.clear();
        open_first_vertex = 0;
        open_first_index = 0;
        run_only_quads = true;
        run_quads = 0;
    }

    // SDL's software renderer truncates every position to whole pixels and every uv to whole texels
    // (u * width), so an edge at 57.9999 lands a pixel early and a uv meant as texel 8 that comes out as
    // 7.99999 samples texel 7. Rounding positions, and nudging uvs that sit on a texel boundary just
    // past it, makes it draw what the hardware renderers draw. Done as each command is written, with
    // the texture of the run it is in.
    void snapForSoftware(size_t first_vertex) {
        if (!software) return;
        const auto snap_texel = [](float uv, int size) {
            // The texture's own edges, which most sprites' corners are, are exact already.
            if (uv <= 0.0F) return 0.0F;
            if (uv >= 1.0F) return 1.0F;
            const float texel = uv * static_cast<float>(size);
            const float boundary = detail::roundHalfAway(texel);
            // SDL refuses uvs outside 0..1.
            if (boundary <= 0.0F || boundary >= static_cast<float>(size)) return std::clamp(uv, 0.0F, 1.0F);
            return std::abs(texel - boundary) < 0.01F ? (boundary + 0.01F) / static_cast<float>(size) : uv;
        };
        const size_t vertex_end = batch.vertices.size();
        for (size_t index = first_vertex; index < vertex_end; ++index) {
            SDL_Vertex& vertex = batch.vertices[index];
            vertex.position.x = detail::roundHalfAway(vertex.position.x);
            vertex.position.y = detail::roundHalfAway(vertex.position.y);
            if (batch_width > 0) vertex.tex_coord.x = snap_texel(vertex.tex_coord.x, batch_width);
            if (batch_height > 0) vertex.tex_coord.y = snap_texel(vertex.tex_coord.y, batch_height);
        }
    }

    // A quad over a tiled raster: one quad per tile its uv range reaches, cut along the image's width.
    void appendTiledQuad(const Quad& quad, const detail::TextureSlot& slot) {
        const float u0 = quad.uv.min.x;
        const float u1 = quad.uv.max().x;
        if (!(u1 > u0)) return;
        const auto along = [&](float u) {
            const float t = (u - u0) / (u1 - u0);
            return quad.flip_x ? 1.0F - t : t;
        };
        const auto lerp = [](Vec2 a, Vec2 b, float t) { return a + (b - a) * t; };
        const float whole = static_cast<float>(slot.width);
        for (const detail::TextureTile& tile : slot.tiles) {
            const float tile_u0 = static_cast<float>(tile.first_column) / whole;
            const float tile_u1 = static_cast<float>(tile.first_column + tile.width) / whole;
            const float from = std::max(u0, tile_u0);
            const float to = std::min(u1, tile_u1);
            if (!(to > from)) continue;
            const float start = along(from);
            const float end = along(to);
            const Corners corners = {
                lerp(quad.corners[0], quad.corners[1], start), lerp(quad.corners[0], quad.corners[1], end),
                lerp(quad.corners[3], quad.corners[2], end), lerp(quad.corners[3], quad.corners[2], start)};
            const float scale = whole / static_cast<float>(tile.width);
            const Rect uv = Rect::fromMinMax({(from - tile_u0) * scale, quad.uv.min.y},
                                             {(to - tile_u0) * scale, quad.uv.max().y});
            useShapeTexture(tile.texture, tile.width, slot.height);
            const size_t first = batch.vertices.size();
            detail::appendQuad(batch, corners, uv, false, quad.flip_y, quad.tint);
            snapForSoftware(first);
        }
    }

    // What a quad draws with (the fallback for a stale handle), marked as used this frame. Runs of quads
    // share a texture, so the last one found is kept: no texture is let go while a frame is drawn.
    const KnownTexture& textureFor(TextureHandle handle) {
        if (handle == known.handle && !handle.isNone()) return known;
        return findTexture(handle);
    }
    const KnownTexture& findTexture(TextureHandle handle) {
        known = {};
        known.handle = handle;
        const detail::TextureSlot* slot = textures.resolve(handle);
        if (slot == nullptr) return known;
        textures.markUsed(handle, frame);
        known.found = true;
        known.texture = slot->texture;
        known.width = slot->width;
        known.height = slot->height;
        known.blank = slot->blank;
        known.tiled = !slot->tiles.empty();
        return known;
    }
    void forgetKnownTexture() { known = {}; }

    // A sprite's quad over its whole texture, written straight into the geometry: four vertices, already
    // snapped for the software renderer, whose uvs (the texture's edges) need no snapping.
    void drawSprite(TextureHandle handle, const Corners& corners, Color tint, bool flip_x, bool flip_y) {
        const KnownTexture& texture = textureFor(handle);
        if (!texture.found || texture.tiled) {
            Quad quad;
            quad.corners = corners;
            quad.texture = handle;
            quad.tint = tint;
            quad.flip_x = flip_x;
            quad.flip_y = flip_y;
            drawCommand(DrawCommand{quad});
            return;
        }
        ++counts.commands;
        if (texture.blank) return;
        useTexture(texture.texture, texture.width, texture.height);
        // Most sprites are drawn untinted.
        const SDL_Color color = tint.r == 1.0F && tint.g == 1.0F && tint.b == 1.0F && tint.a == 1.0F
                                    ? SDL_Color{255, 255, 255, 255}
                                    : detail::toSdlColor(tint);
        const float u0 = flip_x ? 1.0F : 0.0F;
        const float v0 = flip_y ? 1.0F : 0.0F;
        const float u1 = 1.0F - u0;
        const float v1 = 1.0F - v0;
        Corners placed = corners;
        if (software) {
            // An upright quad has two columns and two rows: four roundings rather than eight.
            if (corners[0].x == corners[3].x && corners[1].x == corners[2].x &&
                corners[0].y == corners[1].y && corners[2].y == corners[3].y) {
                const float left = detail::roundHalfAway(corners[0].x);
                const float right = detail::roundHalfAway(corners[1].x);
                const float top = detail::roundHalfAway(corners[0].y);
                const float bottom = detail::roundHalfAway(corners[2].y);
                placed = {Vec2{left, top}, Vec2{right, top}, Vec2{right, bottom}, Vec2{left, bottom}};
            } else {
                for (Vec2& corner : placed)
                    corner = {detail::roundHalfAway(corner.x), detail::roundHalfAway(corner.y)};
            }
        }
        const int top_left = batch.nextIndex();
        // Appended whole: one check of the array's room, not one per vertex.
        const std::array<SDL_Vertex, 4> vertices = {SDL_Vertex{{placed[0].x, placed[0].y}, color, {u0, v0}},
                                                    SDL_Vertex{{placed[1].x, placed[1].y}, color, {u1, v0}},
                                                    SDL_Vertex{{placed[2].x, placed[2].y}, color, {u1, v1}},
                                                    SDL_Vertex{{placed[3].x, placed[3].y}, color, {u0, v1}}};
        batch.vertices.insert(batch.vertices.end(), vertices.begin(), vertices.end());
        if (run_only_quads) {
            ++run_quads;
            return;
        }
        appendQuadTriangles(batch.indices, top_left);
    }

    void drawCommand(const DrawCommand& command) {
        ++counts.commands;
        std::visit(
            [this](const auto& item) {
                using Item = std::decay_t<decltype(item)>;
                const size_t first = batch.vertices.size();
                if constexpr (std::is_same_v<Item, Quad> || std::is_same_v<Item, SlicedQuad>) {
                    const KnownTexture& texture = textureFor(item.texture);
                    if (texture.blank) return;
                    useShapeTexture(texture.texture, texture.width, texture.height);
                    const Vec2 texture_size{static_cast<float>(texture.width),
                                            static_cast<float>(texture.height)};
                    if constexpr (std::is_same_v<Item, Quad>) {
                        if (texture.tiled) {
                            if (const detail::TextureSlot* slot = textures.resolve(item.texture))
                                appendTiledQuad(item, *slot);
                            return;
                        }
                        detail::appendQuad(batch, item.corners, item.uv, item.flip_x, item.flip_y, item.tint);
                    } else {
                        detail::appendSlicedQuad(batch, item, texture_size);
                    }
                } else if constexpr (std::is_same_v<Item, LineStrip>) {
                    useShapeTexture(nullptr, 0, 0);
                    detail::appendLineStrip(batch, item);
                } else if constexpr (std::is_same_v<Item, FilledRect>) {
                    useShapeTexture(nullptr, 0, 0);
                    detail::appendFilledRect(batch, item);
                } else if constexpr (std::is_same_v<Item, FilledCircle>) {
                    useShapeTexture(nullptr, 0, 0);
                    detail::appendFilledCircle(batch, item);
                } else if constexpr (std::is_same_v<Item, TextBox>) {
                    const detail::RenderedText rendered = text.render(item, frame);
                    if (rendered.texture == nullptr) return;
                    const Vec2 size{static_cast<float>(rendered.width), static_cast<float>(rendered.height)};
                    useShapeTexture(rendered.texture, rendered.width, rendered.height);
                    detail::appendQuad(batch, cornersOf(Rect{alignedTextPosition(item, size), size}),
                                       Rect{{0, 0}, {1, 1}}, false, false, item.color);
                }
                snapForSoftware(first);
            },
            command);
    }
};

Renderer::Renderer() : state_(std::make_unique<State>()) {}
Renderer::~Renderer() {
    // Textures are released through the SDL renderer, which for a window target must still exist
    // at this point.
    close();
}

bool Renderer::openWindow(platform::Window& window) {
    // Closing first means a failed open leaves the renderer closed, not still drawing to its
    // earlier target.
    close();
    if (!window.isOpen()) {
        log::error("Renderer: the window is not open; open it before the renderer");
        return false;
    }
    // A set window is also what makes endFrame present; it stays null for an offscreen target.
    state_->window = &window;
    return state_->start(window.sdlRenderer());
}

bool Renderer::openOffscreen(int width, int height) {
    close();
    if (!state_->offscreen.open(width, height)) return false;
    return state_->start(state_->offscreen.sdlRenderer());
}

void Renderer::close() {
    // Textures belong to the SDL renderer, so they go first.
    state_->text.close();
    state_->textures.close();
    state_->offscreen.close();
    state_->window = nullptr;
    state_->sdl = nullptr;
    state_->discardGeometry();
    state_->batch_texture = nullptr;
    state_->clear_pending = false;
    state_->forgetKnownTexture();
    state_->counts = {};
    state_->last_counts = {};
}

void Renderer::setMeasuringFill(bool measuring) {
    state_->measure_fill = measuring;
}

bool Renderer::isOpen() const {
    return state_->sdl != nullptr;
}

void Renderer::beginFrame(Color clear_color) {
    if (!isOpen()) return;
    ++state_->frame;
    state_->counts = {};
    // What an earlier frame left unshown is cleared away by this one's clear.
    state_->discardGeometry();
    state_->forgetKnownTexture();
    state_->textures.setFrame(state_->frame);
    state_->textures.collectFinished(kUploadBytesPerFrame);
    state_->clear_color = detail::toSdlColor(clear_color);
    state_->clear_pending = true;
}

void Renderer::draw(const DrawList& commands) {
    if (!isOpen()) return;
    for (const DrawCommand& command : commands) state_->drawCommand(command);
}

void Renderer::drawSprite(TextureHandle texture, const Corners& corners, Color tint, bool flip_x,
                          bool flip_y) {
    if (!isOpen()) return;
    state_->drawSprite(texture, corners, tint, flip_x, flip_y);
}

uint64_t Renderer::textureLosses() const {
    return state_->textures.losses();
}

void Renderer::endFrame() {
    if (!isOpen()) return;
    // The clear, the geometry and the present, timed as one stretch.
    const double start = state_->fillClock();
    state_->submit();
    if (state_->window != nullptr) {
        state_->window->present();
    } else {
        SDL_RenderFlush(state_->sdl);
    }
    state_->addFill(start);
    state_->forgetKnownTexture();
    state_->text.dropUnused(state_->frame, kTextFramesKept);
    // A scene's first frames ask for everything they show; what the scene before drew goes after them.
    const bool scene_settled = state_->scene_start_frame + kSceneSettlingFrames <= state_->frame;
    state_->textures.evictUnused(state_->frame, kRasterFramesKept,
                                 scene_settled ? state_->scene_start_frame : 0);
    {
        // What a scene shows and what lies just off screen takes a few screens of pixels; more is a
        // room readied whole or panned end to end, and the longest unseen rasters go.
        int width = 0;
        int height = 0;
        SDL_GetRendererOutputSize(state_->sdl, &width, &height);
        const size_t screen_bytes =
            static_cast<size_t>(std::max(width, 1)) * static_cast<size_t>(std::max(height, 1)) * 4;
        state_->textures.evictOverBudget(
            state_->frame, std::max(kRasterBudgetScreens * screen_bytes, kLeastRasterBudget),
            std::max(kReadiedRasterBudgetScreens * screen_bytes, kLeastRasterBudget));
    }
    state_->last_counts = state_->counts;
}

int Renderer::pixelWidth() const {
    int width = 0;
    // The output size is in real pixels, which can exceed the window's size on a high-density
    // display. A closed renderer reports 0.
    if (isOpen()) SDL_GetRendererOutputSize(state_->sdl, &width, nullptr);
    return width;
}

int Renderer::pixelHeight() const {
    int height = 0;
    if (isOpen()) SDL_GetRendererOutputSize(state_->sdl, nullptr, &height);
    return height;
}

const DrawCounts& Renderer::lastFrameCounts() const {
    // The reference stays tied to the renderer: its figures change at the next endFrame and return
    // to zero on close.
    return state_->last_counts;
}

Image Renderer::readPixels() const {
    Image image;
    if (!isOpen()) return image;
    state_->flush();
    image.width = pixelWidth();
    image.height = pixelHeight();
    image.pixels.resize(static_cast<size_t>(image.width) * image.height);
    if (SDL_RenderReadPixels(state_->sdl, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                             image.width * 4) != 0) {
        log::error(std::string("Renderer: cannot read back the pixels: ") + SDL_GetError());
        return {};
    }
    return image;
}

bool Renderer::savePng(const std::string& path) const {
    Image image = readPixels();
    if (image.pixels.empty()) {
        log::error("Screenshot '" + path + "': nothing to save; the renderer is not open");
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), image.width, image.height,
                                                              32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    const bool saved = surface != nullptr && platform::image::savePng(surface, path.c_str());
    if (!saved) log::error("Screenshot '" + path + "': cannot write the PNG file (" + SDL_GetError() + ")");
    SDL_FreeSurface(surface);
    return saved;
}

TextureHandle Renderer::loadSvg(const std::string& path, Vec2 pixel_size) {
    if (!isOpen()) return {};
    const auto [width, height] = rasterExtent(pixel_size);
    return state_->textures.loadSvg(path, width, height);
}

TextureHandle Renderer::requestSvg(const std::string& path, Vec2 pixel_size, bool urgent, bool one_texture) {
    if (!isOpen()) return {};
    const auto [width, height] = rasterExtent(pixel_size);
    const TextureHandle texture = state_->textures.requestSvg(path, width, height, urgent, one_texture);
    state_->textures.markUsed(texture, state_->frame);
    return texture;
}

void Renderer::startRasterWorkers(int threads, const std::filesystem::path& cache_folder) {
    state_->textures.startWorkers(threads, cache_folder);
}

void Renderer::beginScene() {
    state_->scene_start_frame = state_->frame + 1;
}

void Renderer::finishRasters() {
    // Stand-ins may go as their rasters come up: what was drawn with them is drawn first.
    state_->flush();
    state_->forgetKnownTexture();
    state_->textures.finishAll(state_->whole_rasters ? SIZE_MAX : kWholeOnFirstFrameBytes);
}

void Renderer::setWholeRasters(bool whole) {
    state_->whole_rasters = whole;
}

const RasterStats& Renderer::rasterStats() const {
    const detail::RasterCounters& counters = state_->textures.counters();
    state_->raster_stats = {counters.made, counters.from_disk, counters.upload_milliseconds,
                            state_->textures.pendingRasters()};
    return state_->raster_stats;
}

bool Renderer::isLoaded(TextureHandle texture) const {
    return state_->textures.find(texture) != nullptr;
}

TextureHandle Renderer::loadImage(const std::string& path) {
    if (!isOpen()) return {};
    return state_->textures.loadImage(path);
}

TextureHandle Renderer::createTexture(const Image& image) {
    if (!isOpen()) return {};
    return state_->textures.createTexture(image);
}

void Renderer::unloadTexture(TextureHandle texture) {
    if (isOpen()) state_->flush();
    state_->forgetKnownTexture();
    state_->textures.unloadTexture(texture);
}

Vec2 Renderer::textureSize(TextureHandle texture) const {
    const detail::TextureSlot* slot = state_->textures.find(texture);
    // Falls back in two steps: the asked texture, then the checker, and a zero size if the store
    // has neither.
    if (slot == nullptr) slot = state_->textures.find(state_->textures.fallback());
    if (slot == nullptr) return {};
    return {static_cast<float>(slot->width), static_cast<float>(slot->height)};
}

TextureHandle Renderer::fallbackTexture() const {
    return state_->textures.fallback();
}

Vec2 Renderer::measureText(std::string_view text, float size) {
    // Closed gives zero, the same answer as having no font.
    if (!isOpen()) return {};
    return state_->text.measure(text, size);
}

}  // namespace sprout::render
