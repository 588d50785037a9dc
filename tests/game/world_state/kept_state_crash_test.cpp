// A game killed while it keeps a place: the store must open cleanly with the kept home as one save or the
// next left it, never a mix and never a damaged file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/app/engine.h"
#include "engine/log/log.h"
#include "engine/settings/settings.h"
#include "game/props/shared_counters.h"
#include "game/register_game.h"
#include "game/world_state/world_memory.h"
#include "tests/support/kill_rounds.h"

namespace sprout {
namespace {

// The child: opens the home, and again and again sets the recipe step to the next number, pans the view
// that far, keeps the home and, once the write is in the file, tells the parent the number.
// Never returns; the parent kills it.
[[noreturn]] void keepUntilKilled(const std::string& path, int report) {
    log::setConsoleEnabled(false);
    EngineOptions options;
    options.assetFolder = SPROUT_ASSET_DIR;
    options.headless = true;
    options.render = false;
    options.settingsPath = path;
    options.spreadStartingWork = false;  // the home is started in its first frame
    Engine engine(options);
    game::registerGameComponents(engine.world().types());
    std::string error;
    if (!engine.open(error)) _exit(2);
    game::WorldMemory memory(engine.world(), {});
    if (!engine.loadFirstScene("home", error)) _exit(3);
    engine.runFrame();
    const std::optional<nlohmann::json> before = memory.keptState("home");
    // Numbers start well away from the fresh home's own recipe step and view, which are no change to keep.
    int number = 100;
    if (before) {
        for (const auto& change : (*before)["changes"]) {
            for (const auto& [name, value] : change["now"].items()) {
                if (name == "state#0.kept" && value.is_number_integer()) number = value.get<int>();
            }
        }
    }
    for (++number;; ++number) {
        game::state::update = number;
        if (GameObject* view = engine.world().findObject("Main Camera")) {
            Transform& place = view->transform();
            place.setLocalPosition(
                {static_cast<float>(number), place.localPosition().y, place.localPosition().z});
        }
        memory.keepCurrentScene();
        memory.flush();
        if (write(report, &number, sizeof number) != sizeof number) _exit(4);
    }
}

// The recipe step the kept home holds, and whether the view agrees with it.
struct KeptHome {
    int step = -1;
    bool consistent = false;
};

KeptHome readKeptHome(const SettingsStore& store) {
    KeptHome home;
    const std::optional<std::string> text = store.getText(std::string(game::kKeptScenePrefix) + "home");
    if (!text) return home;
    const nlohmann::json kept = nlohmann::json::parse(*text, nullptr, false);
    if (!kept.is_object() || !kept.contains("changes")) return home;
    bool agree = true;
    for (const auto& change : kept["changes"]) {
        for (const auto& [name, value] : change["now"].items()) {
            if (name == "state#0.kept") home.step = value.get<int>();
        }
    }
    bool seen = false;
    for (const auto& change : kept["changes"]) {
        if (change["key"] != "Main Camera" || !change["now"].contains("transform")) continue;
        seen = true;
        agree = agree && change["now"]["transform"][0].get<float>() == static_cast<float>(home.step);
    }
    home.consistent = agree && seen;
    return home;
}

TEST(KeptStateCrashTest, AGameKilledWhileKeepingAPlaceLeavesTheOldOrTheNewKeptState) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("sprout-kept-crash-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "settings.sqlite").string();
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> saves_before_kill(1, 3);

    int committed = 100;
    // 16 rounds in the release build, 4 under the sanitizers; SPROUT_KILL_ROUNDS asks for the long form.
    const int rounds = test_support::killRoundCount(16, 4);
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Killed right after a report, while the next save is being taken or written.
        const test_support::KilledChild run = test_support::killWhileWriting(
            [&](int report) { keepUntilKilled(path, report); }, saves_before_kill(random));
        ASSERT_TRUE(run.error.empty()) << run.error << ": the game stopped before it kept the home";
        EXPECT_TRUE(run.killedBySignal()) << "the game exited with " << run.status;
        const int reported = run.lastReported;
        EXPECT_GT(reported, committed);

        const SettingsStore store = SettingsStore::open(path);
        ASSERT_FALSE(store.isDamaged());
        const KeptHome home = readKeptHome(store);
        EXPECT_TRUE(home.step == reported || home.step == reported + 1)
            << home.step << " after reported " << reported;
        EXPECT_TRUE(home.consistent) << "a kept home mixed of two saves";
        committed = home.step;
    }
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}

}  // namespace
}  // namespace sprout
