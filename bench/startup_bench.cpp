// Start-up measured from outside, side by side in one run: from launching a program to its first
// frame on screen, for the bare SDL2 program, the game with an empty scene and the game's first screen;
// then each place opened directly (--scene) against the empty scene. Each runs five times, in turn,
// and the medians are compared. SPROUT_STARTUP_BEFORE=PATH names another build of the game (the one
// before a change) to run in the same turns, so that both are measured under the same load; its
// figures carry the prefix "before_".
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kRuns = 5;

// Milliseconds from launching `command` to its printing a line that holds `marker`; negative when it
// never does.
double millisecondsToLine(const std::string& command, const std::string& marker) {
    const auto start = std::chrono::steady_clock::now();
    FILE* output = popen(command.c_str(), "r");
    if (output == nullptr) return -1.0;
    double reached = -1.0;
    char line[512];
    while (std::fgets(line, sizeof(line), output) != nullptr) {
        if (reached < 0 && std::string(line).find(marker) != std::string::npos) {
            reached =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        }
    }
    pclose(output);
    return reached;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

struct Game {
    std::string prefix;  // of its counters
    std::string command;
};

// This build's game, and the one SPROUT_STARTUP_BEFORE names, each run to its first frame.
std::vector<Game> gamesToCompare() {
    // A large place finishes starting over a few frames before it is drawn: twelve leave room for it.
    const std::string flags = " --frames 12 --timings --log-level error";
    std::vector<Game> games = {{"", std::string(SPROUT_EXECUTABLE) + flags}};
    if (const char* before = std::getenv("SPROUT_STARTUP_BEFORE"); before != nullptr && *before != '\0')
        games.push_back({"before_", std::string(before) + flags});
    return games;
}

std::filesystem::path makeEmptySceneAssets() {
    auto folder =
        std::filesystem::temp_directory_path() / ("sprout-startup-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "scenes");
    std::error_code ignored;
    std::filesystem::create_directory_symlink(std::filesystem::path(SPROUT_ASSET_DIR) / "sounds",
                                              folder / "sounds", ignored);
    std::ofstream(folder / "scenes" / "build.json") << R"({"scenes": ["empty"]})";
    std::ofstream(folder / "scenes" / "empty.json")
        << R"({"objects": [{"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera", "orthographicSize": 5}]}]})";
    return folder;
}

void BM_StartUpToFirstFrame(benchmark::State& state) {
    const std::filesystem::path empty = makeEmptySceneAssets();
    const std::vector<Game> games = gamesToCompare();
    const std::string settings = " --settings " + (empty / "settings.sqlite").string();
    const std::string marker = "first frame drawn and shown";
    std::vector<double> bare;
    std::vector<std::vector<double>> empty_scene(games.size());
    std::vector<std::vector<double>> first_screen(games.size());
    for (auto _ : state) {
        for (int run = 0; run < kRuns; ++run) {
            bare.push_back(
                millisecondsToLine(std::string(SPROUT_BARE_PROGRAM) + " 2>/dev/null", "first frame shown"));
            for (size_t game = 0; game < games.size(); ++game) {
                const std::string& command = games[game].command;
                empty_scene[game].push_back(millisecondsToLine(
                    command + settings + " --assets " + empty.string() + " 2>/dev/null", marker));
                first_screen[game].push_back(millisecondsToLine(command + settings + " 2>/dev/null", marker));
            }
        }
    }
    std::filesystem::remove_all(empty);
    const double bare_ms = median(bare);
    state.counters["bare_ms"] = bare_ms;
    for (size_t game = 0; game < games.size(); ++game) {
        const std::string& prefix = games[game].prefix;
        const double empty_ms = median(empty_scene[game]);
        const double first_ms = median(first_screen[game]);
        state.counters[prefix + "empty_scene_ms"] = empty_ms;
        state.counters[prefix + "first_screen_ms"] = first_ms;
        state.counters[prefix + "empty_over_bare"] = bare_ms > 0 ? empty_ms / bare_ms : 0.0;
        state.counters[prefix + "first_screen_minus_empty_ms"] = first_ms - empty_ms;
    }
}
BENCHMARK(BM_StartUpToFirstFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// Each place and play scene opened directly: how much later than an empty scene its first frame is on screen.
void BM_PlaceOpenedDirectlyToFirstFrame(benchmark::State& state) {
    const std::filesystem::path empty = makeEmptySceneAssets();
    const std::vector<Game> games = gamesToCompare();
    const std::string settings = " --settings " + (empty / "settings.sqlite").string();
    const std::string marker = "first frame drawn and shown";
    const std::vector<std::string> places = {"supermarket",   "home",      "restaurant", "bedroom",
                                             "birthday_room", "school",    "town_map",   "playground",
                                             "activities",    "mechanisms"};
    std::vector<std::vector<double>> empty_scene(games.size());
    std::vector<std::vector<std::vector<double>>> place_times(
        games.size(), std::vector<std::vector<double>>(places.size()));
    for (auto _ : state) {
        for (int run = 0; run < kRuns; ++run) {
            for (size_t game = 0; game < games.size(); ++game) {
                const std::string& command = games[game].command;
                empty_scene[game].push_back(millisecondsToLine(
                    command + settings + " --assets " + empty.string() + " 2>/dev/null", marker));
                for (size_t place = 0; place < places.size(); ++place) {
                    std::filesystem::remove(empty / "settings.sqlite");
                    place_times[game][place].push_back(millisecondsToLine(
                        command + settings + " --scene " + places[place] + " 2>/dev/null", marker));
                }
            }
        }
    }
    std::filesystem::remove_all(empty);
    for (size_t game = 0; game < games.size(); ++game) {
        const std::string& prefix = games[game].prefix;
        const double empty_ms = median(empty_scene[game]);
        state.counters[prefix + "empty_scene_ms"] = empty_ms;
        for (size_t place = 0; place < places.size(); ++place)
            state.counters[prefix + places[place] + "_minus_empty_ms"] =
                median(place_times[game][place]) - empty_ms;
    }
}
BENCHMARK(BM_PlaceOpenedDirectlyToFirstFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
