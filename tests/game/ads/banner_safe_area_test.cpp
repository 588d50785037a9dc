// The ad banner's strip over the first screens: at every window shape a child or a parent meets, no
// title, caption or button of the first screen, the main menu or the town map lies under it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/draw_system.h"
#include "engine/platform/ad_service.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ads/banner_safe_area.h"
#include "tests/game/shell/shell_fixture.h"

namespace sprout::test {
namespace {

struct Shape {
    const char* label;
    int width;
    int height;
};

const Shape kShapes[] = {
    {"16:9", 1920, 1080},       {"4:3", 1440, 1080},       {"21:9", 2520, 1080},
    {"phone 20:9", 2400, 1080}, {"small 16:9", 1280, 720}, {"tablet 4:3", 1024, 768},
};

class BannerStripTest : public ShellFixture, public ::testing::WithParamInterface<std::string> {};

TEST_P(BannerStripTest, CoversNoTitleCaptionOrButtonAtAnyWindowShape) {
    auto* draw = world().findService<DrawSystem>();
    const auto* ads = world().findService<platform::AdService>();
    ASSERT_NE(draw, nullptr);
    ASSERT_NE(ads, nullptr);
    for (const Shape& shape : kShapes) {
        draw->setScreen({shape.width, shape.height, 1.0F});
        open(GetParam());
        step(3);
        const float strip =
            ads->bannerHeight(platform::AdSize::SmartBanner,
                              {static_cast<float>(shape.width), static_cast<float>(shape.height)});
        // Screen rectangles have their origin at the bottom-left: the strip starts this high.
        const float stripBottom = static_cast<float>(shape.height) - strip;
        std::vector<GameObject*> pieces;
        for (const Text* text : world().findObjectsOfType<Text>()) pieces.push_back(&text->gameObject());
        for (const Button* button : world().findObjectsOfType<Button>())
            pieces.push_back(&button->gameObject());
        ASSERT_FALSE(pieces.empty());
        for (const GameObject* piece : pieces) {
            const auto* rect = piece->getComponent<RectTransform>();
            if (rect == nullptr || !piece->activeInHierarchy()) continue;
            EXPECT_LE(rect->screenRect().max().y, stripBottom + 0.5F)
                << GetParam() << " at " << shape.label << ": " << piece->name()
                << " reaches under the banner";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(FirstScreens, BannerStripTest,
                         ::testing::Values("first_screen", "main_menu", "town_map"));

// The reserved strip follows the window's shape, in the canvas's own pixels.
TEST_F(ShellFixture, TheReservedStripFollowsTheWindowShape) {
    auto* draw = world().findService<DrawSystem>();
    ASSERT_NE(draw, nullptr);
    open("first_screen");
    GameObject* title = find("Canvas/Title");
    ASSERT_NE(title, nullptr);
    const auto* safe = title->getComponent<game::BannerSafeArea>();
    ASSERT_NE(safe, nullptr);
    draw->setScreen({1920, 1080, 1.0F});
    step();
    const float wide = safe->stripHeight();
    draw->setScreen({1440, 1080, 1.0F});
    step();
    const float square = safe->stripHeight();
    EXPECT_GT(wide, 50.0F);
    EXPECT_GT(square, wide) << "a narrower window scales the canvas down, so the same strip takes more of it";
    EXPECT_FLOAT_EQ(title->getComponent<RectTransform>()->anchoredPosition.y, -square - safe->gap);
}

}  // namespace
}  // namespace sprout::test
