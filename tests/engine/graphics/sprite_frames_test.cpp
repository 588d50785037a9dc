// What a sprite keeps from one frame to the next (its quad in the world, its texture, its place in the
// depth order) follows every change made between frames.
#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/graphics/graphics_fixture.h"

namespace sprout::testing {
namespace {

// A 216 x 216 canvas showing 2 x 2 world units: 108 pixels per unit, the world origin at pixel (108, 108).
class SpriteFramesTest : public GraphicsTest {
  protected:
    void SetUp() override {
        openCanvas(216, 216);
        camera = &addCamera(1.0F);
    }

    Camera* camera = nullptr;
};

struct LitBox {
    int min_x;
    int min_y;
    int max_x;
    int max_y;
};

// A white square of one unit on a parent at the origin, drawn once, changed, drawn again.
TEST_F(SpriteFramesTest, ChangesBetweenFramesMoveTheDrawnQuad) {
    struct Scene {
        GameObject& parent;
        SpriteRenderer& sprite;
        Camera& camera;
    };
    const struct {
        const char* name;
        std::function<void(Scene&)> change;
        LitBox lit;
    } cases[] = {
        {"nothing", [](Scene&) {}, {54, 54, 161, 161}},
        {"the object moves",
         [](Scene& scene) {
             scene.sprite.transform().setLocalPosition({0.5F, 0, 0});
         },
         {108, 54, 215, 161}},
        {"the parent moves",
         [](Scene& scene) {
             scene.parent.transform().setWorldPosition({-0.5F, 0.25F, 0});
         },
         {0, 27, 107, 134}},
        {"the parent shrinks",
         [](Scene& scene) {
             scene.parent.transform().setLocalScale({0.5F, 0.5F, 1});
         },
         {81, 81, 134, 134}},
        {"the parent turns a quarter",
         [](Scene& scene) {
             scene.parent.transform().setLocalScale({2.0F, 0.5F, 1});
             scene.parent.transform().setLocalEulerAngles({0, 0, 90});
         },
         {81, 0, 134, 215}},
        {"it moves to another parent",
         [](Scene& scene) {
             GameObject& shelf = scene.parent.world().createObject("Shelf");
             shelf.transform().setWorldPosition({0.5F, -0.5F, 0});
             scene.sprite.transform().setParent(&shelf.transform(), false);
         },
         {108, 108, 215, 215}},
        {"its drawing changes",
         [](Scene& scene) { scene.sprite.sprite = SpriteName{"tall_bar"}; },
         {108, 0, 161, 107}},
        {"it is sliced to another size",
         [](Scene& scene) {
             scene.sprite.drawMode = SpriteDrawMode::Sliced;
             scene.sprite.size = {1.5F, 0.5F};
         },
         {27, 81, 188, 134}},
        {"it moves while disabled",
         [](Scene& scene) {
             scene.sprite.setEnabled(false);
             scene.sprite.transform().setLocalPosition({-0.5F, 0, 0});
             scene.sprite.setEnabled(true);
         },
         {0, 54, 107, 161}},
        {"the camera pans",
         [](Scene& scene) {
             scene.camera.transform().setWorldPosition({0.5F, 0, -10});
         },
         {0, 54, 107, 161}},
        {"the camera zooms in",
         [](Scene& scene) { scene.camera.orthographicSize = 0.25F; },
         {0, 0, 215, 215}},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        GameObject& parent = world.createObject("Parent");
        SpriteRenderer& sprite = addSprite("white_square");
        sprite.transform().setParent(&parent.transform(), false);
        Scene scene{parent, sprite, *camera};
        const render::testing::Bounds before = litBounds(drawFrame());
        EXPECT_EQ(before.min_x, 54);
        EXPECT_EQ(before.max_x, 161);
        item.change(scene);
        const render::testing::Bounds after = litBounds(drawFrame());
        EXPECT_EQ(after.min_x, item.lit.min_x);
        EXPECT_EQ(after.min_y, item.lit.min_y);
        EXPECT_EQ(after.max_x, item.lit.max_x);
        EXPECT_EQ(after.max_y, item.lit.max_y);
        world.destroy(parent);
        for (GameObject* shelf = world.findObject("Shelf"); shelf != nullptr;
             shelf = world.findObject("Shelf")) {
            world.destroy(*shelf);
            world.flushDestroyed();
        }
        world.flushDestroyed();
        camera->transform().setWorldPosition({0, 0, -10});
        camera->orthographicSize = 1.0F;
    }
}

// A zoom past what the raster serves makes a larger one, and the sprite is drawn from it.
TEST_F(SpriteFramesTest, ZoomingInRasterisesAnewAtTheNewSize) {
    addSprite("white_square");
    drawFrame();
    const int64_t made = renderer.rasterStats().made;
    camera->orthographicSize = 0.4F;
    const render::Image image = drawFrame();
    EXPECT_EQ(renderer.rasterStats().made, made + 1);
    EXPECT_TRUE(pixelNear(image.at(108, 108), render::testing::kWhite));
}

// A texture let go under a sprite (evicted, or unloaded by hand) is asked for again and drawn.
TEST_F(SpriteFramesTest, ATextureLetGoIsMadeAgainAndDrawn) {
    SpriteRenderer& sprite = addSprite("white_square", {}, Color{1, 0, 0, 1});
    EXPECT_TRUE(pixelNear(drawFrame().at(108, 108), render::testing::kRed));
    const int64_t made = renderer.rasterStats().made;
    std::vector<SharedRaster>& rasters = sprites.rastersOf(*sprite.spriteInfo());
    ASSERT_EQ(rasters.size(), 1U);
    renderer.unloadTexture(rasters.front().texture);
    const render::Image image = drawFrame();
    EXPECT_TRUE(pixelNear(image.at(108, 108), render::testing::kRed));
    EXPECT_EQ(renderer.rasterStats().made, made + 1);
    EXPECT_TRUE(log::capturedLines().empty());
}

// Drawables that list their commands (a line) stay in depth order between sprites drawn straight, and
// a change of order between frames puts them where they now belong.
TEST_F(SpriteFramesTest, LinesBetweenSpritesKeepTheirPlaceInDepth) {
    SpriteRenderer& red = addSprite("white_square", {-0.25F, 0, 0}, Color{1, 0, 0, 1});
    GameObject& thread = world.createObject("Thread");
    LineRenderer& line = thread.addComponent<LineRenderer>();
    line.setPositions({{-1, 0, 0}, {1, 0, 0}});
    line.setWidth(0.2F);
    line.setColor(Color{0, 1, 0, 1});
    line.sortingOrder = 1;
    SpriteRenderer& blue = addSprite("white_square", {0.25F, 0, 0}, Color{0, 0, 1, 1});
    blue.sortingOrder = 2;
    render::Image image = drawFrame();
    EXPECT_TRUE(pixelNear(image.at(70, 108), render::testing::kGreen));  // the line over the red sprite
    EXPECT_TRUE(pixelNear(image.at(140, 108), render::testing::kBlue));  // the blue sprite over the line
    EXPECT_TRUE(pixelNear(image.at(70, 70), render::testing::kRed));
    red.sortingOrder = 3;
    image = drawFrame();
    EXPECT_TRUE(pixelNear(image.at(70, 108), render::testing::kRed));
    EXPECT_TRUE(pixelNear(image.at(140, 108), render::testing::kBlue));
    EXPECT_TRUE(pixelNear(image.at(200, 108), render::testing::kGreen));
}

}  // namespace
}  // namespace sprout::testing
