// A headless scene for dragging and placing: a camera, the placing types registered, the game-wide
// hold flags cleared, and short ways to reach objects, their sprites and their draggable component.
#pragma once

#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/physics/physics.h"
#include "game/core/interactable.h"
#include "game/core/item_mover.h"
#include "game/core/main_script.h"
#include "game/core/placing_object_data.h"
#include "game/core/register_placing.h"
#include "game/core/register_touch.h"
#include "tests/game/game_fixture.h"

namespace sprout::test {

class PlacingFixture : public GameFixture {
  protected:
    ~PlacingFixture() override {
        // A scene of these tests is sound: any warning or error is a fault the test did not look for.
        for (const log::Line& line : log::capturedLines()) {
            if (line.level != log::Level::Information) ADD_FAILURE() << "logged: " << line.text;
        }
    }

    // A scene of a camera and the given objects (a JSON list without its brackets), started.
    void loadObjects(const std::string& objects) {
        loadScene(R"({"objects": [
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
             "components": [{"type": "Camera"}]},
            )" + objects +
                  "]}");
        step();
    }

    // Objects change paths as they move, so tests hold them and these take the object itself.
    static game::Interactable& draggable(GameObject& object) {
        game::Interactable* found = object.getComponent<game::Interactable>();
        EXPECT_NE(found, nullptr) << object.transform().path() << " has no Interactable";
        return *found;
    }
    game::Interactable& draggable(const std::string& path) { return draggable(*find(path)); }
    game::PlacingObjectData& area(const std::string& path) {
        GameObject* object = find(path);
        game::PlacingObjectData* found =
            object != nullptr ? object->getComponent<game::PlacingObjectData>() : nullptr;
        EXPECT_NE(found, nullptr) << path << " has no PlacingObjectData";
        return *found;
    }
    SpriteRenderer& sprite(const std::string& path) {
        GameObject* object = find(path);
        SpriteRenderer* found = object != nullptr ? object->getComponent<SpriteRenderer>() : nullptr;
        EXPECT_NE(found, nullptr) << path << " has no SpriteRenderer";
        return *found;
    }
    static std::vector<int> ordersOf(GameObject& object) {
        std::vector<int> orders;
        for (const SpriteRenderer* renderer : draggable(object).sortingRenderers())
            orders.push_back(renderer->sortingOrder);
        return orders;
    }
    std::vector<int> ordersOf(const std::string& path) { return ordersOf(*find(path)); }
    static std::vector<std::string> layersOf(GameObject& object) {
        std::vector<std::string> layers;
        for (const SpriteRenderer* renderer : draggable(object).sortingRenderers()) {
            layers.push_back(renderer->sortingLayerName);
        }
        return layers;
    }
    std::vector<std::string> layersOf(const std::string& path) { return layersOf(*find(path)); }
    static GameObject* parentOf(const GameObject& object) {
        const Transform* parent = object.transform().parent();
        return parent != nullptr ? &parent->gameObject() : nullptr;
    }
    // Puts the object where the finger let it go, as the item mover leaves it: a root, on the drag layer.
    static void holdAt(GameObject& object, Vec2 point) {
        object.transform().detach();
        object.transform().setWorldPosition({point.x, point.y, 0});
        for (SpriteRenderer* renderer : draggable(object).sortingRenderers())
            renderer->sortingLayerName = "Drag_Layer";
    }
    // Lets it go there, as the item mover does after the finger lifts.
    static void releaseAt(GameObject& object, Vec2 point) {
        holdAt(object, point);
        draggable(object).InteractedWith();
    }
    static Vec3 worldPositionOf(const GameObject& object) { return object.transform().worldPosition(); }
    Vec3 worldPositionOf(const std::string& path) { return worldPositionOf(*find(path)); }

    // An animator on the object playing a controller of the named states (the first is where it starts).
    Animator& addAnimator(const std::string& path, const std::vector<std::string>& states) {
        auto controller = std::make_shared<AnimatorController>();
        controller->name = path + " poses";
        for (const std::string& state : states) {
            auto clip = std::make_shared<AnimationClip>();
            clip->name = state;
            controller->states.push_back({state, clip, 1.0F});
        }
        Animator& animator = find(path)->addComponent<Animator>();
        animator.setController(controller);
        return animator;
    }
    GameObject& takePoint(const std::string& pointPath) {
        return world().createObject("Something already there", &find(pointPath)->transform());
    }
};

}  // namespace sprout::test
