// Drawing and rubbing out the sheet's picture.
#include "game/mechanisms/for_paper_collision.h"

#include "engine/graphics/sprite_renderer.h"
#include "engine/physics/physics.h"

namespace sprout::game {

namespace {

constexpr float kPencilDrawRate = 0.25F;
constexpr float kEraserRubRate = 0.5F;

// A tool is tagged on its root or on the part that touches: every collider of a pencil draws.
bool isPartOfTool(const GameObject& object, std::string_view tag) {
    for (const Transform* walk = &object.transform(); walk != nullptr; walk = walk->parent()) {
        if (walk->gameObject().compareTag(tag)) return true;
    }
    return false;
}

}  // namespace

void ForPaperCollision::start() {
    myRenderer = gameObject().getComponent<SpriteRenderer>();
    showRandomPicture();
}

void ForPaperCollision::showRandomPicture() {
    SpriteRenderer* renderer = myRenderer.get();
    // A sheet without pictures keeps the one it shows.
    if (renderer == nullptr || myChangingImages.empty()) return;
    const int pick = world().random().range(0, static_cast<int>(myChangingImages.size()));
    renderer->sprite = myChangingImages[static_cast<size_t>(pick)];
}

void ForPaperCollision::onTriggerStay2D(Collider2D& other) {
    SpriteRenderer* renderer = myRenderer.get();
    if (renderer == nullptr) return;
    const PhysicsWorld* physics = world().findService<PhysicsWorld>();
    const float dt = physics != nullptr ? physics->stepSeconds() : world().time().deltaTime;
    const GameObject& tool = other.gameObject();
    if (isPartOfTool(tool, "Pencile") && renderer->color.a < 1.0F) {
        renderer->color = {1.0F, 1.0F, 1.0F, renderer->color.a + dt * kPencilDrawRate};
    }
    if (isPartOfTool(tool, "Eraser")) {
        if (renderer->color.a > 0.0F) {
            renderer->color = {1.0F, 1.0F, 1.0F, renderer->color.a - dt * kEraserRubRate};
        } else {
            showRandomPicture();
        }
    }
}

void ForPaperCollision::describe(TypeBuilder<ForPaperCollision>& type) {
    type.field("myChangingImages", &ForPaperCollision::myChangingImages);
}

}  // namespace sprout::game
