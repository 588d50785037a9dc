// Fuzzes the scene and template loader: any text is built (every game component known) and discarded.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scene/scene_loader.h"
#include "game/register_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        sprout::log::setMinimumLevel(sprout::log::Level::Error);
        return true;
    }();
    (void)ready;
    sprout::World world;
    sprout::game::registerGameComponents(world.types());
    const sprout::AssetCatalog catalog(SPROUT_ASSET_DIR);
    sprout::SceneLoader loader(world, catalog);
    world.setService(&loader);
    const sprout::BuildResult result =
        loader.buildSceneText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
    (void)result;
    return 0;
}
