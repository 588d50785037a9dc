// Depth sorting and the frame's draw list.
#include "engine/graphics/draw_system.h"

#include <algorithm>

#include "engine/graphics/camera.h"

namespace sprout {

const std::vector<Drawable*>& DrawSystem::sortedDrawables() {
    const auto behind = [](const auto& a, const auto& b) { return a.first.isBehind(b.first); };
    if (order_changed_) {
        keyed_.clear();
        for (Drawable* drawable : drawables_) keyed_.emplace_back(drawable->sortKey(), drawable);
        std::sort(keyed_.begin(), keyed_.end(), behind);
        order_changed_ = false;
    } else {
        for (auto& entry : keyed_) entry.first = entry.second->sortKey();
        for (size_t index = 1; index < keyed_.size(); ++index) {
            if (!behind(keyed_[index], keyed_[index - 1])) continue;
            auto moving = keyed_[index];
            size_t place = index;
            for (; place > 0 && behind(moving, keyed_[place - 1]); --place) keyed_[place] = keyed_[place - 1];
            keyed_[place] = moving;
        }
    }
    sorted_.clear();
    for (const auto& entry : keyed_) sorted_.push_back(entry.second);
    return sorted_;
}

int DrawSystem::appendWorld(const Camera& camera, render::Renderer* renderer, render::DrawList& list) {
    DrawContext context{renderer, camera, screen_, sprites_, list};
    const std::vector<Drawable*>& sorted = sortedDrawables();
    for (Drawable* drawable : sorted) drawable->appendDrawCommands(context);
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
        const std::vector<Drawable*>& sorted = sortedDrawables();
        for (Drawable* drawable : sorted) drawable->appendDrawCommands(context);
        if (complete && renderer.rasterStats().pending > 0) {
            renderer.finishRasters();
            list_.clear();
            for (Drawable* drawable : sorted) drawable->appendDrawCommands(context);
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
