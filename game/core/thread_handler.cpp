// Sorting the scene's threads behind the object being pressed and released.
#include "game/core/thread_handler.h"

#include "engine/graphics/line_renderer.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/log/log.h"
#include "game/core/interactable.h"

namespace sprout::game {

namespace {

// Long enough for the release to have moved the object onto its place and given it its order.
constexpr float kAfterReleaseSeconds = 0.25F;

}  // namespace

void ThreadHandler::onPointerDown() {
    sortThreads(kDragSortingLayer);
}

void ThreadHandler::onPointerUp() {
    sortThreads(kDefaultSortingLayer);
    startRoutine(sortThreadsAfterRelease());
}

Routine ThreadHandler::sortThreadsAfterRelease() {
    co_await waitSeconds(kAfterReleaseSeconds);
    sortThreads(kDefaultSortingLayer);
}

void ThreadHandler::sortThreads(const char* layer) const {
    const auto* own = gameObject().getComponent<SpriteRenderer>();
    if (own == nullptr) {
        log::error("ThreadHandler on " + transform().path() +
                   ": expected a sprite renderer on the object to sort the threads behind, found none");
        return;
    }
    for (GameObject* thread : world().findObjectsWithTag("Thread")) {
        auto* line = thread->getComponent<LineRenderer>();
        if (line == nullptr) continue;
        line->sortingLayerName = layer;
        line->sortingOrder = own->sortingOrder - 1;
    }
}

}  // namespace sprout::game
