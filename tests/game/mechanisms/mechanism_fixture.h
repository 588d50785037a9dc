// A small play scene for the room mechanisms: the camera at the origin, the touch root, the item mover,
// a sound manager and a floor; each test adds its mechanism and taps and drags it as a child would.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/physics/physics.h"
#include "game/core/interactable.h"
#include "game/core/placing_object_data.h"
#include "game/shell/super_market_canvas_controller.h"
#include "tests/game/game_fixture.h"

namespace sprout::test {

class MechanismFixture : public GameFixture {
  protected:
    MechanismFixture() { game::super_market_canvas_controller::check_pause_is_true = false; }
    ~MechanismFixture() override { game::super_market_canvas_controller::check_pause_is_true = false; }

    void start(const std::string& objects) {
        loadScene(R"({"objects": [
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
            {"name": "Root", "components": [{"type": "MainScript"},
                {"type": "ItemMover", "interactableLayer": ["InteractableObject"], "isScalingEffectUse": false}]},
            {"name": "Sounds", "components": [{"type": "SoundManager", "effectSource": "Sounds",
                "buttonClick": "ui_click"}, {"type": "AudioSource", "playOnAwake": false}]},
            {"name": "Floor", "tag": "Ground", "position": [0, -4.5, 0],
             "components": [{"type": "BoxCollider2D", "size": [40, 0.5]}]},
            )" + objects +
                  "]}");
        step();
    }

    // A finger down and up again at a world point, a frame each.
    void tap(Vec2 point) {
        press(point);
        step();
        release();
        step();
    }

    // Effects that sound now on the scene's effect source and every other source.
    int soundsPlaying() { return audioOf(world())->mixer().playingCount(); }

    // Finds inactive objects too: closed pictures, lights that are off and hidden flaps are looked at.
    GameObject* find(const std::string& path) {
        const size_t slash = path.find('/');
        const std::string first = path.substr(0, slash);
        for (GameObject* root : world().roots()) {
            if (root->name() != first || root->isDestroyPending()) continue;
            if (slash == std::string::npos) return root;
            if (Transform* found = root->transform().find(path.substr(slash + 1)))
                return &found->gameObject();
        }
        ADD_FAILURE() << "no object " << path;
        return nullptr;
    }

    // The first object of that name anywhere in the scene, wherever a drop has put it.
    GameObject* anywhere(const std::string& name) {
        for (GameObject* root : world().roots()) {
            std::vector<Transform*> stack{&root->transform()};
            while (!stack.empty()) {
                Transform* walk = stack.back();
                stack.pop_back();
                if (walk->gameObject().name() == name && !walk->gameObject().isDestroyPending())
                    return &walk->gameObject();
                for (Transform* child : walk->children()) stack.push_back(child);
            }
        }
        ADD_FAILURE() << "no object named " << name;
        return nullptr;
    }

    template <typename T>
    T& component(const std::string& path) {
        GameObject* object = find(path);
        T* found = object != nullptr ? object->getComponent<T>() : nullptr;
        EXPECT_NE(found, nullptr) << path << " lacks the component";
        return *found;
    }
    bool draggable(const std::string& path) { return component<game::Interactable>(path).isAllowToDrag; }
    bool colliderOn(const std::string& path) { return component<Collider2D>(path).isInPhysicsWorld(); }
    GameObject* parentOf(const std::string& path) {
        const Transform* parent = find(path)->transform().parent();
        return parent != nullptr ? &parent->gameObject() : nullptr;
    }
};

// A draggable toy of 1 by 1 unit, as a JSON object; `areas` lists the areas it may be dropped on.
inline std::string toy(const std::string& name, const std::string& areas = "[]") {
    return R"({"name": ")" + name + R"(", "components": [
        {"type": "SpriteRenderer", "sprite": "items/ball"}, {"type": "BoxCollider2D", "size": [1, 1]},
        {"type": "Interactable", "arrayOfAreasToCollideWith": )" +
           areas + "}]}";
}

}  // namespace sprout::test
