// The thread's line following its points every frame.
#include "game/core/thread_renderer.h"

#include "engine/graphics/line_renderer.h"
#include "engine/log/log.h"

namespace sprout::game {

// Copies the world positions of a list of points into the vertices of a line on the same object.
// start finds the line, fixes the vertex count and calls update at once, so the vertices are
// placed before the first regular frame. Without a line, update does nothing.
void ThreadRenderer::start() {
    myThreadRenderer = gameObject().getComponent<LineRenderer>();
    length = static_cast<int>(arrayOfThreadPoints.size());
    LineRenderer* renderer = myThreadRenderer.get();
    if (renderer == nullptr) {
        log::error("ThreadRenderer on " + transform().path() +
                   ": expected a LineRenderer on the same object, found none");
        return;
    }
    if (length == 0) {
        log::error("ThreadRenderer on " + transform().path() +
                   ": arrayOfThreadPoints is empty; no thread is drawn");
    }
    renderer->setPositionCount(length);
    update();
}

void ThreadRenderer::update() {
    LineRenderer* renderer = myThreadRenderer.get();
    if (renderer == nullptr) return;
    const Transform& lineSpace = renderer->transform();
    // The count was taken at start, so the list must not become shorter afterwards; points added
    // later get no vertex.
    for (int i = 0; i < length; ++i) {
        const GameObject* point = arrayOfThreadPoints[static_cast<size_t>(i)].get();
        if (point == nullptr) continue;  // a point that is gone leaves its vertex where it was
        const Vec3 position = point->transform().worldPosition();
        // A line in local space needs the point converted through its own transform.
        renderer->setPosition(i,
                              renderer->useWorldSpace ? position : lineSpace.inverseTransformPoint(position));
    }
}

LineRenderer* ThreadRenderer::line() const {
    return myThreadRenderer.get();
}

void ThreadRenderer::describe(TypeBuilder<ThreadRenderer>& type) {
    type.field("arrayOfThreadPoints", &ThreadRenderer::arrayOfThreadPoints);
}

}  // namespace sprout::game
