// A wide play scene for the touch tests: the wall as background (57.6 by 10 units), the camera with its
// pan, the touch root, the item mover, a sound manager and a floor; items are added per test.
#pragma once

#include <string>

#include "game/core/camera_controller.h"
#include "game/core/item_mover.h"
#include "game/core/main_script.h"
#include "tests/game/game_fixture.h"

namespace sprout::test {

inline std::string touchScene(const std::string& objects) {
    return R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera"}, {"type": "CameraController"}]},
        {"name": "Wall", "components": [{"type": "SpriteRenderer", "sprite": "playground/wall_wide", "sortingOrder": -20}]},
        {"name": "Root", "components": [{"type": "MainScript", "bgTransform": "Wall", "minimumSortingOrderForScene": 1},
            {"type": "ItemMover", "interactableLayer": ["InteractableObject"]}]},
        {"name": "Sounds", "components": [{"type": "SoundManager", "effectSource": "Sounds"},
            {"type": "AudioSource", "playOnAwake": false}]},
        {"name": "Room", "children": [
            {"name": "Floor", "tag": "Ground", "position": [0, -4, 0], "components": [{"type": "BoxCollider2D", "size": [60, 0.5]}]}
            )" +
           objects + R"(]}]})";
}

// A cup of 1.5 units that may be dragged, at the given place and sorting order.
inline std::string cup(const std::string& name, float x, float y, int order = 5,
                       const std::string& layer = "Default") {
    return R"(, {"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
           R"(, 0], "components": [
            {"type": "SpriteRenderer", "sprite": "items/cup", "sortingOrder": )" +
           std::to_string(order) + R"(, "sortingLayerName": ")" + layer + R"("},
            {"type": "BoxCollider2D"}, {"type": "Interactable", "tappingSound": "pickup_glass"}]})";
}

class TouchFixture : public GameFixture {
  protected:
    TouchFixture() { clearHolds(); }
    ~TouchFixture() override { clearHolds(); }
    static void clearHolds() {
        game::ItemMover::stop = false;
        game::ItemMover::selectedItem = nullptr;
        game::CameraController::stop = false;
    }
    void start(const std::string& objects) {
        loadScene(touchScene(objects));
        step();
    }
    GameObject* held() { return game::ItemMover::selectedItem.get(); }
    Vec3 cameraPosition() { return find("Main Camera")->transform().worldPosition(); }
};

}  // namespace sprout::test
