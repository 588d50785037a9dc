// Depth sorting and the frame's draw list.
#include "engine/graphics/draw_system.h"

#include <algorithm>
#include <cstddef>

#include "engine/graphics/camera.h"

namespace sprout {
namespace {

// Drawables lie all over the heap, and the frame's pixel work before has pushed them out of the caches:
// asking for the next few while one is read hides most of the wait, as a plain array's reads would.
constexpr size_t kPrefetchAhead = 4;
// The component a drawable is part of starts a little before it, so a line before it is asked for too.
void prefetchDrawable(const Drawable* drawable) {
    constexpr std::ptrdiff_t kLine = 64;
    const auto* start = reinterpret_cast<const char*>(drawable);
    for (std::ptrdiff_t line = -1; line < 6; ++line) __builtin_prefetch(start + line * kLine);
}

}  // namespace

const std::vector<DrawSystem::Sorted>& DrawSystem::sortedDrawables() {
    const auto behind = [](const Sorted& a, const Sorted& b) { return a.key.isBehind(b.key); };
    if (order_changed_) {
        sorted_.clear();
        for (Drawable* drawable : drawables_) sorted_.push_back({drawable->sortKey(), drawable});
        std::sort(sorted_.begin(), sorted_.end(), behind);
        order_changed_ = false;
        return sorted_;
    }
    for (size_t index = 0; index < sorted_.size(); ++index) {
        if (index + kPrefetchAhead < sorted_.size())
            prefetchDrawable(sorted_[index + kPrefetchAhead].drawable);
        sorted_[index].key = sorted_[index].drawable->sortKey();
    }
    for (size_t index = 1; index < sorted_.size(); ++index) {
        if (!behind(sorted_[index], sorted_[index - 1])) continue;
        const Sorted moving = sorted_[index];
        size_t place = index;
        for (; place > 0 && behind(moving, sorted_[place - 1]); --place) sorted_[place] = sorted_[place - 1];
        sorted_[place] = moving;
    }
    return sorted_;
}

int DrawSystem::appendWorld(const Camera& camera, render::Renderer* renderer, render::DrawList& list) {
    DrawContext context{renderer, camera, screen_, sprites_, list};
    const std::vector<Sorted>& sorted = sortedDrawables();
    for (const Sorted& entry : sorted) entry.drawable->appendDrawCommands(context);
    return static_cast<int>(sorted.size());
}

int DrawSystem::drawFrame(World& world, render::Renderer& renderer, bool complete) {
    screen_.width = renderer.pixelWidth();
    screen_.height = renderer.pixelHeight();
    Camera* camera = Camera::main(world);
    renderer.beginFrame(camera != nullptr ? camera->backgroundColor : Color{0, 0, 0, 1});
    list_.clear();
    int drawn = 0;
    if (camera != nullptr) {
        DrawContext context{&renderer, *camera, screen_, sprites_, list_};
        context.rasterAheadOfNeed = !complete;
        context.spritesToRenderer = true;
        const std::vector<Sorted>& sorted = sortedDrawables();
        if (complete) {
            // A first look asks for every raster on screen; the frame is drawn once they are all made.
            context.drawing = false;
            for (const Sorted& entry : sorted) entry.drawable->appendDrawCommands(context);
            list_.clear();
            if (renderer.rasterStats().pending > 0) renderer.finishRasters();
            context.forgetTextureLosses();
            context.drawing = true;
        }
        for (size_t index = 0; index < sorted.size(); ++index) {
            if (index + kPrefetchAhead < sorted.size())
                prefetchDrawable(sorted[index + kPrefetchAhead].drawable);
            sorted[index].drawable->appendDrawCommands(context);
            // What a drawable lists is drawn at once, between the sprites before and after it.
            if (!list_.empty()) {
                renderer.draw(list_);
                list_.clear();
            }
        }
        drawn = static_cast<int>(sorted.size());
    }
    if (overlay_) overlay_(renderer, list_);
    renderer.draw(list_);
    return drawn;
}

DrawSystem* drawSystemOf(World& world) {
    return world.findService<DrawSystem>();
}
SpriteLibrary* spriteLibraryOf(World& world) {
    return world.findService<SpriteLibrary>();
}

}  // namespace sprout
