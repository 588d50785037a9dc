// monkey: plays random touches (taps, drags, long holds, flings, double taps, cancels, presses at the
// edges and off the screen, the back key) on every scene of the build list, and after each touch ends
// checks what a child must never meet: the held object and every hold flag released within 0.1 s,
// nothing carried left on the drag layer, nothing carried lost, out of view or past the room's ends, and
// nothing but the finger moving what it holds (a stale slide, fall or routine, also when a thing is
// caught again while it still slides). A failing touch is
// written as an input script, the touch alone when it fails alone (else the touches since the scene
// loaded), and the run ends with status 1. A run is the same for the same seed: every scene starts from the
// seed and a fresh settings store, and `--replay FILE` plays a written script again with the same checks.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/engine.h"
#include "engine/core/world.h"
#include "engine/graphics/graphics.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/scene/scene_loader.h"
#include "game/core/camera_controller.h"
#include "game/core/game_manager.h"
#include "game/core/interactable.h"
#include "game/core/item_mover.h"
#include "game/core/main_script.h"
#include "game/core/touch_controller.h"
#include "game/register_game.h"

namespace {

using namespace sprout;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kSettleFrames = 6;          // 0.1 s at the fixed step
constexpr int kMostSettlingFrames = 240;  // 4 s
constexpr int kMostLoadingFrames = 1200;  // 20 s
// Between the touches of a written script; a replay checks after each one, as the run did.
constexpr const char* kTouchMark = "# touch\n";

// The touches of a written script, split at their marks (the lines before the first are its header).
std::vector<std::string> touchesOf(const std::string& text) {
    std::vector<std::string> touches;
    const std::string mark = kTouchMark;
    size_t at = text.find(mark);
    while (at != std::string::npos) {
        const size_t next = text.find(mark, at + mark.size());
        touches.push_back(
            text.substr(at + mark.size(), next == std::string::npos ? next : next - at - mark.size()));
        at = next;
    }
    return touches;
}

class Monkey {
  public:
    Monkey(Engine& engine, uint64_t seed) : engine_(engine), random_(seed), seed_(seed) {}

    bool load(const std::string& scene) {
        std::string error;
        scene_ = scene;
        // The game's own dice start again with each scene, so that a script written from here plays the
        // same when replayed in a fresh run.
        engine_.world().random().seed(seed_);
        if (!engine_.loadFirstScene(scene, error)) {
            std::cerr << "monkey: " << error << "\n";
            return false;
        }
        for (int i = 0; i < 3; ++i) engine_.runFrame();
        takeStock();
        since_load_.clear();
        return true;
    }

    // One random touch, played and checked; the problem found, or empty.
    std::string touch(std::string& script) {
        script = randomTouch();
        since_load_ += kTouchMark + script;
        std::string problem = play(script);
        addToDigest();
        return problem;
    }

    // A hash of where every carried thing rests after each touch: two runs of one seed must agree.
    uint64_t digest() const { return digest_; }

    std::string play(const std::string& script) {
        std::string error;
        if (!engine_.playScript(script, "monkey.input", error))
            return "the monkey wrote a bad script: " + error;
        held_ = {};
        for (int frame = 0; frame < 100000 && !engine_.scriptFinished(); ++frame) {
            engine_.runFrame();
            if (std::string moved = heldMoveProblem(); !moved.empty()) return moved;
        }
        for (int frame = 0; frame < kSettleFrames; ++frame) {
            engine_.runFrame();
            if (std::string moved = heldMoveProblem(); !moved.empty()) return moved;
        }
        if (sceneChanged()) {
            // A touch that leaves the scene hands its holds to the flow between scenes, which clears
            // them when the loading screen moves on: they are checked in the scene it reaches.
            for (int frame = 0; frame < kMostLoadingFrames && engine_.scenes().activeSceneName() == "loading";
                 ++frame)
                engine_.runFrame();
            for (int frame = 0; frame < kSettleFrames; ++frame) engine_.runFrame();
        }
        if (std::string flags = heldProblem(engine_.world()); !flags.empty()) {
            if (sceneChanged()) flags += " (the touch went on to " + engine_.scenes().activeSceneName() + ")";
            return flags;
        }
        settle();
        if (sceneChanged()) {
            // A door or a lift went to another scene: what was carried here is gone with it.
            takeStock();
            return {};
        }
        if (panelIsUp(engine_.world())) return {};
        return placeProblem();
    }

    const std::string& sinceLoad() const { return since_load_; }
    const std::string& scene() const { return scene_; }

  private:
    void addToDigest() {
        for (const Vec3& position : positions()) {
            for (const float value : {position.x, position.y, position.z}) {
                digest_ ^= std::bit_cast<uint32_t>(value);
                digest_ *= 1099511628211ULL;  // FNV-1a
            }
        }
    }

    // The draggable things of the scene as it is now, and the mark that tells the scene has changed.
    void takeStock() {
        carried_.clear();
        kept_.clear();
        for (game::Interactable* item : engine_.world().findObjectsOfType<game::Interactable>()) {
            carried_.emplace_back(&item->gameObject());
            // A copy made to be used up (a generator's, reset by going away) may go by design.
            if (!item->deleteOnReset)
                kept_.push_back({&item->gameObject(), item->gameObject().transform().path()});
        }
        const Camera* camera = Camera::main(engine_.world());
        scene_mark_ = camera != nullptr ? ObjectRef(&camera->gameObject()) : ObjectRef{};
        rest_camera_y_ = camera != nullptr ? camera->transform().worldPosition().y : 0.0F;
        scene_name_ = engine_.scenes().activeSceneName();
    }

    bool sceneChanged() const {
        return scene_mark_.get() == nullptr || engine_.scenes().activeSceneName() != scene_name_;
    }

    // While the finger holds a thing still, nothing else may move it, take it off the drag layer or hang
    // it on another object: a slide, a fall or a routine from before the pick-up has been stopped.
    std::string heldMoveProblem() {
        GameObject* held = game::ItemMover::selectedItem.get();
        const Input& input = inputOf(engine_.world());
        bool still = false;
        for (const Touch& touch : input.touches()) {
            if (touch.fingerId == 0) still = touch.phase == TouchPhase::Stationary;
        }
        const HeldFrame now{held, held != nullptr ? held->transform().worldPosition() : Vec3{}};
        const HeldFrame before = std::exchange(held_, now);
        if (held == nullptr || before.object.get() != held) return {};
        const std::string path = held->transform().path();
        if (held->transform().parent() != nullptr) return path + " was hung on another object while held";
        if (const auto* sprite = held->getComponent<SpriteRenderer>();
            sprite != nullptr && sprite->sortingLayerName != "Drag_Layer") {
            return path + " left the drag layer while held";
        }
        if (still && now.position != before.position) {
            return path + " moved while the finger held it still (" + std::to_string(before.position.x) +
                   ", " + std::to_string(before.position.y) + " to " + std::to_string(now.position.x) + ", " +
                   std::to_string(now.position.y) + ")";
        }
        return {};
    }

    std::string point() {
        std::uniform_int_distribution<int> kind(0, 9);
        const int k = kind(random_);
        if (k < 5 && !carried_.empty()) {
            std::uniform_int_distribution<size_t> pick(0, carried_.size() - 1);
            if (const GameObject* object = carried_[pick(random_)].get();
                object != nullptr && object->activeInHierarchy()) {
                return "object \"" + object->transform().path() + "\"";
            }
        }
        if (k == 5) {  // at an edge, or just off the screen
            std::uniform_int_distribution<int> edge(0, 3);
            std::uniform_int_distribution<int> along(0, kWidth);
            const int e = edge(random_);
            const int x = e == 0 ? -20 : e == 1 ? kWidth + 20 : along(random_) % kWidth;
            const int y = e == 2 ? 0 : e == 3 ? kHeight - 1 : along(random_) % kHeight;
            return std::to_string(x) + " " + std::to_string(y);
        }
        std::uniform_int_distribution<int> x(0, kWidth - 1);
        std::uniform_int_distribution<int> y(0, kHeight - 1);
        return std::to_string(x(random_)) + " " + std::to_string(y(random_));
    }

    std::string randomTouch() {
        std::uniform_int_distribution<int> kind(0, 9);
        std::uniform_int_distribution<int> frames(1, 40);
        switch (kind(random_)) {
            case 0:
                return "tap " + point() + "\n";
            case 1:
                return "tap " + point() + "\nwait 2 frames\ntap " + point() + "\n";
            case 2:
                return "press " + point() + "\nhold " + std::to_string(30 + frames(random_)) +
                       " frames\nrelease\n";
            case 3:
                return "press " + point() + "\ndrag to " + point() + " over 2 frames\nrelease\n";
            case 4:
                return "press " + point() + "\ndrag to " + point() + " over " +
                       std::to_string(frames(random_)) + " frames\ncancel\n";
            case 5:
                return "back\nwait 30 frames\nback\n";  // the second closes what the first opened
            case 6: {
                // Caught again while it still slides or falls from where it was let go.
                const std::string thing = point();
                std::uniform_int_distribution<int> soon(1, 12);
                return "press " + thing + "\ndrag to " + point() + " over " +
                       std::to_string(frames(random_)) + " frames\nrelease\nwait " +
                       std::to_string(soon(random_)) + " frames\npress " + thing +
                       "\nhold 20 frames\nrelease\n";
            }
            default:
                return "press " + point() + "\ndrag to " + point() + " over " +
                       std::to_string(frames(random_)) + " frames\nrelease\n";
        }
    }

    // Runs frames until nothing carried moves (a fall or a slide has ended), at most four seconds.
    void settle() {
        std::vector<Vec3> before = positions();
        int still = 0;
        for (int frame = 0; frame < kMostSettlingFrames && still < 5; ++frame) {
            engine_.runFrame();
            std::vector<Vec3> now = positions();
            still = now == before ? still + 1 : 0;
            before = std::move(now);
        }
    }

    std::vector<Vec3> positions() const {
        std::vector<Vec3> out;
        out.reserve(carried_.size());
        for (const ObjectRef& ref : carried_) {
            const GameObject* object = ref.get();
            out.push_back(object != nullptr ? object->transform().worldPosition() : Vec3{});
        }
        return out;
    }

    // A panel that is up (the back key's question, a shop, the settings) holds the scene on purpose, and
    // a pause stops what was under way where it stood: it goes on when the panel closes.
    static bool panelIsUp(World& world) {
        const game::GameManager& manager = game::GameManager::Instance();
        return manager.ForUI || manager.ForMiniGame || world.time().timeScale == 0.0F;
    }

    static std::string heldProblem(World& world) {
        const bool panelUp = panelIsUp(world);
        if (const GameObject* held = game::ItemMover::selectedItem.get(); held != nullptr && !panelUp)
            return "0.1 s after the touch ended, " + held->transform().path() + " is still held";
        if (game::ItemMover::stop && !panelUp)
            return "0.1 s after the touch ended, the item mover's hold flag is still set";
        if (game::CameraController::stop && !panelUp)
            return "0.1 s after the touch ended, the camera is still held";
        if (game::TouchController::IsStop && !panelUp)
            return "0.1 s after the touch ended, the touch controller still stops";
        return {};
    }

    // The room's extent, as the camera pan reads it: the background's picture.
    static Rect roomBounds() {
        const game::MainScript* main = game::MainScript::instance;
        const GameObject* background = main != nullptr ? main->bgTransform.get() : nullptr;
        const auto* sprite = background != nullptr ? background->getComponent<SpriteRenderer>() : nullptr;
        return sprite != nullptr ? sprite->bounds() : Rect{};
    }

    // Once everything has come to rest: nothing lost, nothing carried on the drag layer, out of view or
    // past the room's ends.
    std::string placeProblem() {
        World& world = engine_.world();
        const Camera* camera = Camera::main(world);
        for (const Kept& kept : kept_) {
            if (kept.object.get() == nullptr) return kept.path + " was lost";
        }
        for (const ObjectRef& ref : carried_) {
            const GameObject* object = ref.get();
            if (object == nullptr || !object->activeInHierarchy()) continue;
            const std::string path = object->transform().path();
            if (const auto* sprite = object->getComponent<SpriteRenderer>();
                sprite != nullptr && sprite->sortingLayerName == "Drag_Layer") {
                return path + " was left on the drag layer";
            }
            // What the camera carries (the character bar) is hidden with its bar by design.
            const bool onCamera = camera != nullptr && object->transform().isChildOf(camera->transform());
            if (camera != nullptr && !onCamera) {
                // The open character bar lowers the camera: what rests high in the room is seen again
                // once it closes, so the view that counts is the lowered one and the one at rest.
                const float camera_y = camera->transform().worldPosition().y;
                const float bottom = std::min(camera_y, rest_camera_y_) - camera->orthographicSize;
                const float top = std::max(camera_y, rest_camera_y_) + camera->orthographicSize;
                const float y = object->transform().worldPosition().y;
                if (y < bottom || y > top) {
                    return path + " rests out of view at y " + std::to_string(y) + " (the view is " +
                           std::to_string(bottom) + " to " + std::to_string(top) + ")";
                }
                // Sideways the view reaches as far as the pan takes it, which is the room's two ends
                // when the pan's limits are right.
                const float half_width = camera->orthographicSize * camera->aspect();
                const float x = object->transform().worldPosition().x;
                float left = camera->transform().worldPosition().x - half_width;
                float right = camera->transform().worldPosition().x + half_width;
                const auto* pan = camera->gameObject().getComponent<game::CameraController>();
                if (pan != nullptr && pan->minimum_CameraX <= pan->maximum_CameraX) {
                    left = std::min(left, pan->minimum_CameraX - half_width);
                    right = std::max(right, pan->maximum_CameraX + half_width);
                } else if (const Rect room = roomBounds(); pan == nullptr && room.size.x > 0.0F) {
                    left = std::min(left, room.min.x);
                    right = std::max(right, room.max().x);
                }
                if (x < left || x > right) {
                    const Rect room = roomBounds();
                    return path + " rests out of reach at x " + std::to_string(x) + " (the view reaches " +
                           std::to_string(left) + " to " + std::to_string(right) + "; the room is " +
                           std::to_string(room.min.x) + " to " + std::to_string(room.max().x) +
                           (pan != nullptr
                                ? "; the pan's limits are " + std::to_string(pan->minimum_CameraX) + " / " +
                                      std::to_string(pan->maximum_CameraX)
                                : std::string()) +
                           ")";
                }
            }
        }
        return {};
    }

    struct Kept {
        ObjectRef object;
        std::string path;
    };
    struct HeldFrame {
        ObjectRef object;
        Vec3 position;
    };

    Engine& engine_;
    std::mt19937_64 random_;
    std::string scene_;
    std::vector<ObjectRef> carried_;
    std::vector<Kept> kept_;
    ObjectRef scene_mark_;
    float rest_camera_y_ = 0.0F;  // where the camera stands with the character bar shut
    std::string scene_name_;
    HeldFrame held_;
    std::string since_load_;
    uint64_t seed_;
    uint64_t digest_ = 14695981039346656037ULL;
};

std::vector<std::string> buildList(const std::string& assets) {
    std::string text;
    std::string error;
    nlohmann::json list;
    std::vector<std::string> names;
    if (!readTextFile(assets + "/scenes/build.json", text, error) ||
        !parseJson(text, "build.json", list, error)) {
        std::cerr << "monkey: " << error << "\n";
        return names;
    }
    for (const auto& name : list.value("scenes", nlohmann::json::array())) {
        if (name.is_string()) names.push_back(name.get<std::string>());
    }
    return names;
}

int run(int argc, char** argv) {
    CLI::App app{"monkey: random touches on every scene, with the game's invariants checked after each"};
    long long touches = 200;
    uint64_t seed = 1;
    std::string scene;
    std::string out = "monkey-failures";
    std::string replay;
    std::string assets = SPROUT_ASSET_DIR;
    app.add_option("--touches", touches, "Touches on each scene")->check(CLI::Range(1LL, 100000000LL));
    app.add_option("--seed", seed, "Seed of the touches");
    app.add_option("--scene", scene, "Only this scene (default: every scene of the build list)");
    app.add_option("--out", out, "Folder for the scripts of failing touches");
    app.add_option("--assets", assets, "The assets folder")->check(CLI::ExistingDirectory);
    app.add_option("--replay", replay, "Play this written script on --scene with --seed, with the checks")
        ->check(CLI::ExistingFile);
    CLI11_PARSE(app, argc, argv);

    log::setMinimumLevel(log::Level::Error);
    EngineOptions options;
    options.assetFolder = assets;
    options.headless = true;
    options.render = false;
    options.drawEachFrame = false;
    options.seed = seed;
    // A store of its own for each seed: monkeys run side by side, and what one run saved must not change
    // the next.
    options.settingsPath = out + "/monkey-settings-seed" + std::to_string(seed) + ".sqlite";
    std::filesystem::create_directories(out);
    std::filesystem::remove(options.settingsPath);
    Engine engine(options);
    game::registerGameComponents(engine.world().types());
    std::string error;
    if (!engine.open(error)) {
        std::cerr << "monkey: " << error << "\n";
        return 2;
    }
    const std::vector<std::string> scenes =
        scene.empty() ? buildList(assets) : std::vector<std::string>{scene};
    Monkey monkey(engine, seed);
    if (!replay.empty()) {
        if (scenes.size() != 1) {
            std::cerr << "monkey: --replay needs the --scene the script was written on\n";
            return 2;
        }
        std::string text;
        if (!readTextFile(replay, text, error)) {
            std::cerr << "monkey: " << error << "\n";
            return 2;
        }
        if (!monkey.load(scenes.front())) return 2;
        const std::vector<std::string> steps = touchesOf(text);
        for (size_t index = 0; index < steps.size(); ++index) {
            if (const std::string found = monkey.play(steps[index]); !found.empty()) {
                std::cout << "monkey: replay of " << replay << ": touch " << index + 1 << ": " << found
                          << "\n";
                return 1;
            }
        }
        std::cout << "monkey: replay of " << replay << ": " << steps.size() << " touches, no fault\n";
        return 0;
    }
    long long played = 0;
    int failures = 0;
    const auto started = std::chrono::steady_clock::now();
    for (const std::string& name : scenes) {
        if (!monkey.load(name)) return 2;
        for (long long i = 0; i < touches; ++i) {
            std::string script;
            const std::string found = monkey.touch(script);
            ++played;
            if (found.empty()) continue;
            // Minimise: the touch alone on a fresh scene, else every touch since the scene loaded.
            const std::string all = monkey.sinceLoad();
            monkey.load(name);
            const bool alone = !monkey.play(script).empty();
            const std::string file =
                out + "/" + name + "-seed" + std::to_string(seed) + "-touch" + std::to_string(i) + ".input";
            std::ofstream(file) << "# monkey: scene " << name << ": " << found << "\n"
                                << "# replay: monkey --scene " << name << " --seed " << seed << " --replay "
                                << file << "\n"
                                << (alone ? kTouchMark + script : all);
            std::cout << "monkey: " << name << ": " << found << " (script: " << file << ")\n";
            ++failures;
            monkey.load(name);
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf(
        "monkey: %lld touches on %zu scenes in %.1f s (%.0f touches a second), %d failing; digest %016llx\n",
        played, scenes.size(), seconds, static_cast<double>(played) / seconds, failures,
        static_cast<unsigned long long>(monkey.digest()));
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Anything thrown past the touches is a fault of the tool or the game: one line, not an abort.
    try {
        return run(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "monkey: unexpected failure: " << error.what() << "\n";
    } catch (...) {
        std::cerr << "monkey: unexpected failure\n";
    }
    return 2;
}
