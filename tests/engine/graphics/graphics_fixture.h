// A world with the graphics services, test sprites and an offscreen canvas, shared by the graphics tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/core.h"
#include "engine/graphics/graphics.h"
#include "engine/log/log.h"
#include "engine/render/render.h"
#include "engine/scene/scene.h"
#include "tests/engine/render/render_fixture.h"

namespace sprout::testing {

using render::testing::Bounds;
using render::testing::litBounds;
using render::testing::pixelNear;

inline std::filesystem::path graphicsDataFolder() {
    return std::filesystem::path(SPROUT_TEST_DATA_DIR) / "data";
}

// Sprites in the test data (108 pixels per world unit, as in the game):
//   white_square  1 x 1 units, pivot at the centre
//   tall_bar      0.5 x 1 units, pivot at the bottom-left corner
//   framed_panel  60 x 60 pixels sliced 20 pixels from each side: blue corners, green edges, red centre
class GraphicsTest : public ::testing::Test {
  protected:
    GraphicsTest() : catalog(graphicsDataFolder()), sprites(catalog), draw(sprites) {
        catalog.addFileKind("sprite", "sprites", {".svg", ".png"});
        world.setService(&sprites);
        world.setService(&draw);
        registerGraphicsComponents(world.types());
        log::clearCapture();
    }

    // A camera showing 2 x orthographicSize world units vertically, centred on `position`.
    Camera& addCamera(float orthographicSize = 1.0F, Vec3 position = {0, 0, -10}) {
        GameObject& object = world.createObject("Camera");
        object.setTag("MainCamera");
        object.transform().setWorldPosition(position);
        Camera& camera = object.addComponent<Camera>();
        camera.orthographicSize = orthographicSize;
        camera.backgroundColor = Color{0, 0, 0, 1};
        return camera;
    }

    SpriteRenderer& addSprite(const std::string& sprite, Vec3 position = {}, Color color = Color::white()) {
        GameObject& object = world.createObject(sprite);
        object.transform().setWorldPosition(position);
        SpriteRenderer& renderer = object.addComponent<SpriteRenderer>();
        renderer.sprite = SpriteName{sprite};
        renderer.color = color;
        return renderer;
    }

    // Opens the canvas and makes the draw system measure with its size.
    void openCanvas(int width, int height) {
        ASSERT_TRUE(renderer.openOffscreen(width, height));
        draw.setScreen({width, height, 1.0F});
    }

    render::Image drawFrame() {
        draw.drawFrame(world, renderer);
        render::Image image = renderer.readPixels();
        renderer.endFrame();
        return image;
    }

    // The commands of the world as the main camera sees it, without drawing (no textures are loaded).
    render::DrawList commands() {
        render::DrawList list;
        if (const Camera* camera = Camera::main(world)) draw.appendWorld(*camera, nullptr, list);
        return list;
    }

    // Lifecycle and updates of `frames` frames of `seconds` each.
    void runFrames(int frames, float seconds = 1.0F / 60.0F) {
        for (int i = 0; i < frames; ++i) {
            world.time().advance(seconds);
            world.runStarts();
            world.runUpdates();
            world.flushDestroyed();
        }
    }

    AssetCatalog catalog;
    SpriteLibrary sprites;
    DrawSystem draw;
    World world;
    render::Renderer renderer;
};

}  // namespace sprout::testing
