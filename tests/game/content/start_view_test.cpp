// Every play place at every shape of screen: the view it opens with, and the view after the screen turns,
// stays within the room's pan limits and shows nothing past the room's edges.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "engine/graphics/graphics.h"
#include "game/core/camera_controller.h"
#include "game/core/main_script.h"
#include "tests/game/content/content_fixture.h"

namespace sprout::test {
namespace {

constexpr const char* kPlayPlaces[] = {"home",       "bedroom", "birthday_room", "supermarket",
                                       "restaurant", "school",  "playground"};

class PlaceStartViewTest : public ContentFixture,
                           public ::testing::WithParamInterface<std::tuple<const char*, ScreenShape>> {
  protected:
    void SetUp() override {
        const ScreenShape shape = std::get<1>(GetParam());
        useScreen(shape.width, shape.height);
        loadSceneFile(std::get<0>(GetParam()));
        stepSeconds(1.5F);
    }

    // The camera lies within its limits and its view within the room's background.
    void expectTheViewInsideTheRoom(const std::string& when) {
        const Camera& camera = *Camera::main(world());
        const game::CameraController& pan = *game::CameraController::instance;
        const float x = camera.transform().worldPosition().x;
        const float halfWidth = camera.orthographicSize * camera.aspect();
        const GameObject* background = game::MainScript::instance->bgTransform.get();
        ASSERT_NE(background, nullptr);
        const Rect room = background->getComponent<SpriteRenderer>()->bounds();
        ASSERT_GE(room.size.x, 2.0F * halfWidth) << "the room is at least a screen across";
        EXPECT_GE(x, pan.minimum_CameraX - 1e-3F) << when;
        EXPECT_LE(x, pan.maximum_CameraX + 1e-3F) << when;
        EXPECT_GE(x - halfWidth, room.min.x - 1e-3F) << when << ": the view shows past the room's left edge";
        EXPECT_LE(x + halfWidth, room.max().x + 1e-3F)
            << when << ": the view shows past the room's right edge";
    }
};

TEST_P(PlaceStartViewTest, TheViewStartsInsideTheRoomAndStaysThereWhenTheScreenTurns) {
    expectTheViewInsideTheRoom("at the start");
    const float start = Camera::main(world())->transform().worldPosition().x;
    // A camera inside the limits is left where the scene puts it: only one past them is moved.
    stepSeconds(0.5F);
    EXPECT_FLOAT_EQ(Camera::main(world())->transform().worldPosition().x, start);

    // Every other shape, then back: the view follows the screen without a drag.
    for (const ScreenShape& other : kScreenShapes) {
        useScreen(other.width, other.height);
        step();
        expectTheViewInsideTheRoom(std::string("turned to ") + other.name);
    }
}

INSTANTIATE_TEST_SUITE_P(Places, PlaceStartViewTest,
                         ::testing::Combine(::testing::ValuesIn(kPlayPlaces),
                                            ::testing::ValuesIn(kScreenShapes)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace sprout::test
