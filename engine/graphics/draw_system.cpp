// Depth sorting and the frame's draw list.
#include "engine/graphics/draw_system.h"

#include <algorithm>

#include "engine/graphics/camera.h"

namespace sprout {

std::vector<Drawable*> DrawSystem::sortedDrawables() const {
    std::vector<std::pair<SortKey, Drawable*>> keyed;
    keyed.reserve(drawables_.size());
    for (Drawable* drawable : drawables_) keyed.emplace_back(drawable->sortKey(), drawable);
    std::sort(keyed.begin(), keyed.end(),
              [](const auto& a, const auto& b) { return a.first.isBehind(b.first); });
    std::vector<Drawable*> sorted;
    sorted.reserve(keyed.size());
    for (const auto& [key, drawable] : keyed) sorted.push_back(drawable);
    return sorted;
}

int DrawSystem::appendWorld(const Camera& camera, render::Renderer* renderer, render::DrawList& list) {
    DrawContext context{renderer, camera, screen_, sprites_, list};
    const std::vector<Drawable*> sorted = sortedDrawables();
    for (Drawable* drawable : sorted) drawable->appendDrawCommands(context);
    return static_cast<int>(sorted.size());
}

int DrawSystem::drawFrame(World& world, render::Renderer& renderer) {
    screen_.width = renderer.pixelWidth();
    screen_.height = renderer.pixelHeight();
    Camera* camera = Camera::main(world);
    renderer.beginFrame(camera != nullptr ? camera->backgroundColor : Color{0, 0, 0, 1});
    render::DrawList list;
    int drawn = 0;
    if (camera != nullptr) drawn = appendWorld(*camera, &renderer, list);
    if (overlay_) overlay_(renderer, list);
    renderer.draw(list);
    return drawn;
}

DrawSystem* drawSystemOf(World& world) {
    return world.findService<DrawSystem>();
}
SpriteLibrary* spriteLibraryOf(World& world) {
    return world.findService<SpriteLibrary>();
}

}  // namespace sprout
