// Fuzzes the input script parser, and plays what it takes into an Input for a bounded number of frames.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/log/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sprout::log::setMinimumLevel(sprout::log::Level::Error);
    sprout::InputScriptParse parsed =
        sprout::parseInputScript(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.input");
    if (!parsed.script) return 0;
    sprout::World world;
    sprout::Input input;
    sprout::ScriptedInput player;
    sprout::InputScriptScene scene;
    scene.world = &world;
    scene.worldToScreen = [](sprout::Vec3 point) -> std::optional<sprout::Vec2> { return point.xy(); };
    player.play(std::move(*parsed.script), scene);
    for (uint64_t frame = 0; frame < 600 && !player.finished(frame); ++frame) {
        player.queueDue(frame, input);
        input.beginFrame();
    }
    return 0;
}
