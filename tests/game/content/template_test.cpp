// Every template of the game builds in a small room and runs without a warning; what a child carries is
// big enough for a small finger in every look it can take.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/graphics/graphics.h"
#include "engine/physics/physics.h"
#include "game/characters/character_manager.h"
#include "game/characters/cloth_attacher_objects.h"
#include "game/core/interactable.h"
#include "tests/game/content/content_fixture.h"

namespace sprout::test {
namespace {

// The least a carried thing may measure across, in world units (a small finger must find it).
constexpr float kRounding = 1e-3F;

// What the game needs around a template: a camera, the touch root with its background, a floor, sounds.
const char* const kTemplateRoom = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
  {"name": "Game", "components": [
     {"type": "MainScript", "bgTransform": "Wall"},
     {"type": "ItemMover", "interactableLayer": ["InteractableObject"]}],
   "children": [{"name": "Sounds", "components": [{"type": "SoundManager", "effectSource": "Game/Sounds"},
                                                  {"type": "AudioSource"}]}]},
  {"name": "Wall", "components": [{"type": "SpriteRenderer", "sprite": "playground/wall_tile", "sortingOrder": -100}]},
  {"name": "Floor", "tag": "Ground", "position": [0, -3.6, 0],
   "components": [{"type": "BoxCollider2D", "size": [10, 2.5]}]},
  {"name": "Holder"}
]})";

class TemplateTest : public ContentFixture, public ::testing::WithParamInterface<std::string> {};

TEST_P(TemplateTest, BuildsAndRunsWithoutAWarning) {
    loadSceneText(kTemplateRoom);
    step();
    log::clearCapture();
    // The character bar rides under the camera; everything else stands in the room.
    const bool underCamera = GetParam().starts_with("ui/");
    GameObject* parent = find(underCamera ? "Main Camera" : "Holder");
    ASSERT_NE(parent, nullptr);
    GameObject* built = instantiate(world(), TemplateName{GetParam()}, &parent->transform());
    ASSERT_NE(built, nullptr) << loggedProblems();
    stepSeconds(1.0F);
    EXPECT_EQ(loggedProblems(), "");
}

INSTANTIATE_TEST_SUITE_P(EveryTemplate, TemplateTest, ::testing::ValuesIn(allTemplateNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return caseName(info.param);
                         });

class CarriedThingTest : public ContentFixture, public ::testing::WithParamInterface<std::string> {};

TEST_P(CarriedThingTest, IsAtLeastOneAndAHalfUnitsAcrossInEveryLook) {
    loadSceneText(kTemplateRoom);
    GameObject* built = instantiate(world(), TemplateName{GetParam()}, &find("Holder")->transform());
    ASSERT_NE(built, nullptr) << loggedProblems();
    const auto* carried = built->getComponent<game::Interactable>();
    ASSERT_NE(carried, nullptr) << GetParam() << " is not carried";
    const auto* picture = built->getComponent<SpriteRenderer>();
    ASSERT_NE(picture, nullptr) << "a carried thing shows its own sprite";
    EXPECT_GE(picture->bounds().size.x, kSmallestCarried - kRounding) << picture->sprite.name;
    // A finger finds the thing by its touch area, which may be larger than the picture: both sides count,
    // or a flat thing (a plate, a folded shirt) slips between fingertips.
    stepSeconds(0.1F);
    const auto* touch = built->getComponent<Collider2D>();
    ASSERT_NE(touch, nullptr) << GetParam() << " has no touch area";
    const Vec2 area = touch->bounds().size;
    EXPECT_GE(std::min(area.x, area.y), kSmallestCarried - kRounding)
        << GetParam() << " touch area " << area.x << " x " << area.y;

    // Clothes change their picture as they are folded and unfolded: every look counts.
    if (const auto* cloth = built->getComponent<game::ClothAttacherObjects>()) {
        const float scale = built->transform().lossyScale().x;
        std::vector<SpriteName> looks = cloth->arrayOfFoldedTextures;
        looks.insert(looks.end(), cloth->arrayofUnFoldedTexture.begin(), cloth->arrayofUnFoldedTexture.end());
        for (const SpriteName& look : looks) {
            const SpriteInfo* info = sprites().find(look);
            ASSERT_NE(info, nullptr) << look.name;
            // The garment's touch area is refitted to each look it shows.
            const Vec2 size = info->worldSize() * scale;
            EXPECT_GE(std::min(size.x, size.y), kSmallestCarried - kRounding) << look.name;
        }
    }
}

// Templates whose root a child carries about: a draggable kind other than a character.
std::vector<std::string> carriedThingNames() {
    std::vector<std::string> names;
    for (const std::string& name : allTemplateNames()) {
        std::ifstream file(assetFolder() / "templates" / (name + ".json"));
        const nlohmann::json root = nlohmann::json::parse(file, nullptr, false);
        if (root.is_discarded() || !root.contains("components")) continue;
        for (const auto& component : root["components"]) {
            const std::string type = component.value("type", "");
            if (type == "Interactable" || type == "ClothAttacherObjects" || type == "AttacherObjects") {
                names.push_back(name);
                break;
            }
        }
    }
    return names;
}

INSTANTIATE_TEST_SUITE_P(EveryCarriedThing, CarriedThingTest, ::testing::ValuesIn(carriedThingNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return caseName(info.param);
                         });

}  // namespace
}  // namespace sprout::test
