// Character bar speed, in whole headless frames: opening and closing a bar of ten characters, and a
// character carried to and fro over the bar so that its neighbours step aside every frame (target:
// each under 0.2 ms per frame), against a frame of the same scene with the bar at rest.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/animation/animator.h"
#include "engine/app/engine.h"
#include "engine/graphics/camera.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "game/characters/character_bar_controller.h"
#include "game/characters/character_manager.h"
#include "game/characters/register_characters.h"
#include "game/core/camera_controller.h"
#include "game/core/item_mover.h"
#include "game/core/main_script.h"
#include "game/core/register_placing.h"
#include "game/register_game.h"

namespace sprout {
namespace {

using nlohmann::json;

// Measures whole engine frames of a character bar in a scene that is written as JSON in code.
// sceneJson puts characters on the bar's points, and BarScene loads that text into a headless
// engine with rendering off and runs it until it settles. Each benchmark then steps the engine
// once per iteration, with the bar at rest, sliding, or under a drag. The game keeps its input
// handlers, held object and bar instance in static members, so BarScene resets the input state
// before loading and is meant to exist one at a time.
constexpr int kPoints = 10;
constexpr float kPointSpacing = 1.8F;
constexpr float kPointY = -6.0F;  // world y of the standing points

// Spreads the points evenly about x = 0: index 0 gives (0 - 4.5) * 1.8 = -8.1 and index 9 gives
// 8.1.
float pointX(int index) {
    return (static_cast<float>(index) - 0.5F * (kPoints - 1)) * kPointSpacing;
}

// Builds one character with two hands, each with a collider and a child point of its own. Ids
// start with the character's name, so names must differ within a scene, or the "#" references
// would no longer point to one object.
json characterJson(const std::string& name) {
    json hands = json::array();
    json children = json::array();
    for (const char* hand : {game::kLeftHandName, game::kRightHandName}) {
        const std::string id = name + "-" + hand;
        hands.push_back("#" + id);
        children.push_back(
            {{"name", hand},
             {"id", id},
             {"components", json::array({{{"type", "BoxCollider2D"}, {"size", {0.5F, 0.5F}}},
                                         {{"type", "PlacingObjectData"},
                                          {"arrayOfPoints", json::array({"#" + id + "-point"})}}})},
             {"children", json::array({{{"name", "Point"}, {"id", id + "-point"}}})}});
    }
    return {
        {"name", name},
        {"tag", "Character"},
        {"scale", json::array({0.7F, 0.7F, 1.0F})},
        {"components",
         json::array({{{"type", "SpriteRenderer"}, {"sprite", "characters/boy/body"}, {"sortingOrder", 5}},
                      {{"type", "BoxCollider2D"}},
                      {{"type", "Animator"}},
                      {{"type", "CharacterManager"}, {"arrayOfHands", hands}}})},
        {"children", children}};
}

// A bar of ten points under the camera; `characters` of them, from the left, hold a character.
std::string sceneJson(int characters) {
    json points = json::array();
    json refs = json::array();
    for (int i = 0; i < kPoints; ++i) {
        json point = {{"name", "Point" + std::to_string(i)},
                      {"id", "point" + std::to_string(i)},
                      {"position", {pointX(i), 0.0F, 0.0F}}};
        // Points from index `characters` on stay childless, which is how freePoint() recognises a
        // free one.
        if (i < characters) point["children"] = json::array({characterJson("Kid" + std::to_string(i))});
        points.push_back(point);
        refs.push_back("#point" + std::to_string(i));
    }
    // The bar is a child of the camera, so its position is relative: y -6 and z 10 under a camera
    // at (0, 0, -10) put it at world (0, -6, 0). The points add no y of their own, so kPointY has
    // to match this -6.
    json bar = {{"name", "CharacterBar"},
                {"position", {0.0F, -6.0F, 10.0F}},
                {"components", json::array({{{"type", "SpriteRenderer"},
                                             {"sprite", "ui/bar_background"},
                                             {"drawMode", "Sliced"},
                                             {"size", {20.0F, 2.0F}}},
                                            {{"type", "CharacterBarController"},
                                             {"arrayOfStandingPoints", refs},
                                             {"characterPanelTransform", "#button"},
                                             {"ButtonYPositionWithHiddenPanel", -4.0F},
                                             {"ButtonYPositionWithShowingPanel", -2.0F}}})},
                {"children", points}};
    json objects = json::array();
    objects.push_back(
        {{"name", "Input"},
         {"components", json::array({{{"type", "MainScript"}, {"bgTransform", "#background"}},
                                     {{"type", "ItemMover"},
                                      {"interactableLayer", json::array({"InteractableObject"})}}})}});
    objects.push_back({{"name", "Main Camera"},
                       {"tag", "MainCamera"},
                       {"position", {0.0F, 0.0F, -10.0F}},
                       {"components", json::array({{{"type", "Camera"}, {"orthographicSize", 5.0F}}})},
                       {"children", json::array({bar})}});
    objects.push_back(
        {{"name", "Background"},
         {"id", "background"},
         {"components", json::array({{{"type", "SpriteRenderer"}, {"sprite", "playground/wall_tile"}}})}});
    objects.push_back({{"name", "Floor"},
                       {"tag", "Ground"},
                       {"position", {0.0F, -3.5F, 0.0F}},
                       {"components", json::array({{{"type", "BoxCollider2D"}, {"size", {12.0F, 1.0F}}}})}});
    objects.push_back(
        {{"name", "BarButton"}, {"id", "button"}, {"components", json::array({{{"type", "Button"}}})}});
    return json{{"objects", objects}}.dump();
}

// A controller with one state and a clip that has only a name, so the animators have a state to be
// in without loading animation files.
std::shared_ptr<const AnimatorController> standingPose() {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "bench_character";
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Stand";
    controller->states.push_back({"Stand", clip, 1.0F});
    return controller;
}

// A headless engine with the bar scene loaded and settled (the bar closed at start).
class BarScene {
  public:
    // The order matters: component types are registered before the engine opens and the scene is
    // built, and the static game state is reset before the scene's objects exist.
    explicit BarScene(int characters) : engine_(options()) {
        log::setConsoleEnabled(false);
        game::registerGameComponents(engine_.world().types());
        TypeRegistry& types = engine_.world().types();
        // Each group is registered here only if registerGameComponents has not already done so;
        // one type's name stands for its whole group.
        if (types.find("Interactable") == nullptr) game::registerPlacingComponents(types);
        if (types.find("CharacterManager") == nullptr) game::registerCharacterComponents(types);
        std::string error;
        if (!engine_.open(error)) log::error("characters bench: " + error);
        // These handler lists are static and outlive an engine. Emptying them before the scene is
        // built drops what an earlier run left and keeps what this scene adds.
        game::MainScript::OnMouseDown.clear();
        game::MainScript::OnMouseMoved.clear();
        game::MainScript::OnMouseEnded.clear();
        game::MainScript::OnMouseCancelled.clear();
        // The hold flags and the held object are process-wide: a scene made for another run may have left
        // them set.
        game::ItemMover::selectedItem = nullptr;
        game::ItemMover::stop = false;
        game::CameraController::stop = false;
        const BuildResult built = engine_.loader().buildSceneText(sceneJson(characters), "characters bench");
        if (!built.ok()) log::error("characters bench: " + built.error);
        engine_.loader().release(built);
        // The scene's JSON gives its animators no controller, so each gets one here, before the
        // first frame runs.
        for (Animator* animator : world().findObjectsOfType<Animator>(true))
            animator->setController(standingPose());
        // At the headless step of 1/60 s this is one second of game time, longer than a slide of
        // 0.8 s.
        frames(60);
    }
    // This body runs before engine_ is destroyed, so the static pointer is cleared while the
    // object it may point to still exists.
    ~BarScene() {
        game::ItemMover::selectedItem = nullptr;
        std::filesystem::remove(settingsPath());
    }

    World& world() { return engine_.world(); }
    // Dereferences the static instance, so it may be called only once the scene is loaded.
    game::CharacterBarController& bar() { return *game::CharacterBarController::instance; }
    // Takes a button that is not interactable as the sign that a slide is still under way.
    bool barMoving() {
        const auto* button = world().findObject("BarButton")->getComponent<Button>();
        return !button->interactable;
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) engine_.runFrame();
    }
    void frame() { engine_.runFrame(); }
    // Converts a point on the z = 0 plane with the main camera as it stands at the moment of the
    // call.
    Vec2 screenOf(Vec2 point) {
        const Vec3 screen = Camera::main(world())->worldToScreenPoint({point.x, point.y, 0.0F});
        return {screen.x, screen.y};
    }
    // Returns the lowest index without a child, or -1 when all ten points are taken. With nine
    // characters in their starting places it is 9.
    int freePoint() {
        for (int i = 0; i < kPoints; ++i) {
            if (bar().arrayOfStandingPoints[static_cast<size_t>(i)]->transform().childCount() == 0) return i;
        }
        return -1;
    }
    // Callers queue an event first and then run a frame to have it handled.
    void queue(const InputEvent& event) { inputOf(world()).queueEvent(event); }

  private:
    // The process id keeps the settings of two runs at the same time apart.
    static std::string settingsPath() {
        return (std::filesystem::temp_directory_path() /
                ("sprout-characters-bench-" + std::to_string(::getpid()) + ".sqlite"))
            .string();
    }
    // Static, because it supplies the argument for engine_ before any member exists.
    static EngineOptions options() {
        EngineOptions options;
        options.assetFolder = SPROUT_ASSET_DIR;
        options.headless = true;
        options.render = false;
        options.settingsPath = settingsPath();
        options.soundLibraryFiles = {"effects.json"};
        return options;
    }

    Engine engine_;
};

// The same scene with nothing moving: what every frame costs anyway.
void BM_FrameWithTheBarAtRest(benchmark::State& state) {
    // Ten characters, as in the sliding benchmark, so that the two results can be compared; the
    // scene is built outside the timed loop.
    BarScene scene(kPoints);
    for (auto _ : state) scene.frame();
}
BENCHMARK(BM_FrameWithTheBarAtRest)->Unit(benchmark::kMicrosecond);

// Every frame is part of an opening or a closing slide of 0.8 s; a new one starts as soon as the last ends.
void BM_FrameWhileOpeningAndClosingTenCharacters(benchmark::State& state) {
    BarScene scene(kPoints);
    int slides = 0;
    for (auto _ : state) {
        // The call that starts a slide is timed with its frame. A slide of 0.8 s takes about 48
        // frames, so the counter should grow by one for roughly that many iterations.
        if (!scene.barMoving()) {
            scene.bar().PanelButtonFunction();
            ++slides;
        }
        scene.frame();
    }
    state.counters["slides"] = slides;
}
BENCHMARK(BM_FrameWhileOpeningAndClosingTenCharacters)->Unit(benchmark::kMicrosecond);

// A character taken from the open bar swings between its two ends, one end each frame, so that the
// eight others step one point aside in every frame.
void BM_FrameOfADragThatShiftsCharacters(benchmark::State& state) {
    // One character fewer than there are points, which leaves the neighbours room to step aside.
    BarScene scene(kPoints - 1);
    scene.bar().PanelButtonFunction();
    // Lets the opening slide finish before anything is gripped.
    scene.frames(60);
    // Half a unit above the point of the rightmost character, Kid8: x = (8 - 4.5) * 1.8 = 6.3, y =
    // -5.5.
    const Vec2 grip{pointX(kPoints - 2), kPointY + 0.5F};
    scene.queue(InputEvent::pointerDown(0, scene.screenOf(grip)));
    // Gives the press a frame of its own, ahead of the first move.
    scene.frame();
    // Converted once before the loop, so the camera's arithmetic stays out of the timing; the ends
    // are at x = -8.1 and 8.1.
    const Vec2 ends[2] = {scene.screenOf({pointX(0), kPointY + 0.5F}),
                          scene.screenOf({pointX(kPoints - 1), kPointY + 0.5F})};
    int frame = 0;
    int shifts = 0;
    for (auto _ : state) {
        const int freeBefore = scene.freePoint();
        // Even frames go to the left end and odd ones to the right, so each move crosses the whole
        // row.
        scene.queue(InputEvent::pointerMove(0, ends[frame % 2]));
        scene.frame();
        // A different first free point shows that characters changed places; a frame counts once
        // however many of them moved.
        if (scene.freePoint() != freeBefore) ++shifts;
        ++frame;
    }
    // 1 if the drag still holds something at the end; 0 means the timings were not of a held
    // character throughout.
    state.counters["held"] = game::ItemMover::selectedItem ? 1.0 : 0.0;
    // kAvgIterations divides by the iterations, so 1.0 means that a shift was seen in every frame.
    state.counters["frames_with_shifts"] = benchmark::Counter(shifts, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrameOfADragThatShiftsCharacters)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sprout
