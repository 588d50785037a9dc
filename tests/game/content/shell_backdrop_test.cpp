// The sky behind the first screen, the loading scene, the main menu and the town map fills every shape of
// screen from 4:3 to 21:9: no band of the camera's plain colour shows at the sides, on the map not even
// when it is scrolled as far as it goes either way.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/graphics/graphics.h"
#include "tests/game/shell/shell_fixture.h"

namespace sprout::test {
namespace {

struct BackdropCase {
    const char* scene;
    const char* backdrop;  // the object whose sprite is the sky
};
void PrintTo(const BackdropCase& backdrop, std::ostream* out) {
    *out << backdrop.scene;
}

const BackdropCase kBackdrops[] = {
    {"first_screen", "Backdrop"},
    {"loading", "Backdrop"},
    {"main_menu", "Backdrop"},
    {"town_map", "Map/Street"},
};

class ShellBackdropTest : public ShellFixture, public ::testing::WithParamInterface<BackdropCase> {
  protected:
    void SetUp() override {
        open(GetParam().scene);
        step();
    }

    void expectTheSkyFillsTheView(const std::string& when) {
        const Camera& camera = *Camera::main(world());
        const Vec3 middle = camera.transform().worldPosition();
        const float halfHeight = camera.orthographicSize;
        const float halfWidth = halfHeight * camera.aspect();
        const GameObject* sky = find(GetParam().backdrop);
        ASSERT_NE(sky, nullptr);
        const Rect drawn = sky->getComponent<SpriteRenderer>()->bounds();
        constexpr float kSlack = 1e-3F;
        EXPECT_LE(drawn.min.x, middle.x - halfWidth + kSlack) << when << ": a band shows at the left";
        EXPECT_GE(drawn.max().x, middle.x + halfWidth - kSlack) << when << ": a band shows at the right";
        EXPECT_LE(drawn.min.y, middle.y - halfHeight + kSlack) << when << ": a band shows at the bottom";
        EXPECT_GE(drawn.max().y, middle.y + halfHeight - kSlack) << when << ": a band shows at the top";
    }
};

TEST_P(ShellBackdropTest, TheSkyFillsTheViewAtEveryShape) {
    // The widest last: the map is swept there.
    for (const ScreenShape& shape : kScreenShapes) {
        useScreen(shape.width, shape.height);
        step();
        expectTheSkyFillsTheView(std::string("at ") + shape.name);
    }
    if (std::string(GetParam().scene) != "town_map") return;
    // A finger sweeping along the road one way and then the other, further than the map scrolls.
    const GameObject* map = find("Map");
    ASSERT_NE(map, nullptr);
    for (const float direction : {-1.0F, 1.0F}) {
        const float before = map->transform().worldPosition().x;
        press({-5.0F * direction, -4.3F});
        step();
        for (int frame = 1; frame <= 90; ++frame) {
            moveTo({-5.0F * direction + 0.1F * direction * static_cast<float>(frame), -4.3F});
            step();
        }
        release();
        step();
        EXPECT_GT(std::abs(map->transform().worldPosition().x - before), 10.0F)
            << "the sweep scrolled the map";
        expectTheSkyFillsTheView(direction < 0.0F ? "scrolled left" : "scrolled right");
    }
}

INSTANTIATE_TEST_SUITE_P(Shell, ShellBackdropTest, ::testing::ValuesIn(kBackdrops),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace sprout::test
