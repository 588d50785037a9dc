// A small room for character tests: a floor, a chair with two seats, a bed with one pillow point, a
// cup, characters with two hands and two dresses, and a character bar under the camera with a button.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/graphics/graphics.h"
#include "engine/physics/physics.h"
#include "engine/ui/button.h"
#include "game/audio/sound_manager.h"
#include "game/characters/character_bar_controller.h"
#include "game/characters/character_manager.h"
#include "game/characters/handling_bed_issue.h"
#include "game/characters/register_characters.h"
#include "game/core/camera_controller.h"
#include "game/core/item_mover.h"
#include "game/core/main_script.h"
#include "game/core/placing_object_data.h"
#include "game/core/register_placing.h"
#include "tests/game/game_fixture.h"

namespace sprout::test {

using nlohmann::json;

// World places of the room (the camera looks at the origin while the bar is closed).
inline constexpr float kFloorY = -3.5F;       // the floor's centre; its box reaches from -4 to -3
inline const Vec2 kStandPlace{-5.0F, -3.3F};  // inside the floor's box
// Chair position plus the local place of Seat0: -1.0 - 0.45 = -1.45 and -2.5 + 0.3 = -2.2. Seat1
// mirrors it to -0.55. These are copies, so moving the chair or its seats in roomJson means
// changing them too.
inline const Vec2 kSeat0{-1.45F, -2.2F};
inline const Vec2 kSeat1{-0.55F, -2.2F};
// Bed position plus the pillow's local offset: 3.5 + 0 and -2.6 + 0.5.
inline const Vec2 kPillow{3.5F, -2.1F};
inline const Vec2 kCupPlace{-2.5F, -3.3F};
// The floor is 12 wide around x 0, so it ends at x 6 and this x lies past its edge.
inline const Vec2 kNowhere{7.5F, 2.0F};     // nothing below it: no floor, no area
// Local to the character, so the hands move closer in or further out with its scale.
inline const Vec2 kHandOffset{1.3F, 0.5F};  // right hand; the left one is mirrored
// Also a local offset; gripOf multiplies it by the character's world scale before use.
inline const Vec2 kBodyGrip{0.0F, 0.8F};    // where a finger takes a character, above its hip
// The bar hangs at local (0, -6, 10) under a camera at (0, 0, -10), which gives world y -6 and z 0
// while the camera is at its starting place. The points add no height of their own.
inline constexpr float kBarPointY = -6.0F;  // world y of the standing points
// Differs from the lying order and from the body's own order of 5, so a test can tell which area
// took the character.
inline constexpr int kSittingOrder = 20;
inline constexpr int kLyingOrder = 30;

// The name doubles as the object's id and as the prefix of the ids of its hands, dresses and
// shoes, so two characters in one room need different names.
struct CharacterLayout {
    std::string name = {};
    Vec2 position = {};  // world, or local to the standing point when in the bar
    float scale = 1.0F;
    // For entries of RoomLayout::bar this flag and onGround are overwritten by roomJson, so
    // setting them there has no effect.
    bool inBar = false;
    bool onGround = true;  // isAlreadyOnGround
    // When true, the hands are still built but arrayOfHands is left out of the manager's data;
    // dresses and shoes stay listed either way.
    bool autoGetParts = false;
    // When false, no hand objects are built, and the cup does not list this character's hands
    // among its areas.
    bool withHands = true;
};

struct RoomLayout {
    std::vector<CharacterLayout> room;
    std::vector<float> barPoints{-6.0F, -2.0F, 2.0F, 6.0F};  // local x of the standing points
    // Matched to barPoints by index. Entries beyond the last point are not built: with four
    // points, a fifth character is dropped.
    std::vector<CharacterLayout> bar;                        // one per point from the left; "" leaves it free
    bool scrollingOff = false;
    float barWidth = 24.0F;
    // The cup's areas come from the hands of the characters in room; those in bar are not among
    // them.
    bool withCup = true;
};

inline json vec(Vec2 v) {
    return json::array({v.x, v.y, 0.0F});
}

// Builds one hand with a holding point as its child. Owner "a" and hand "h" give the ids "a-h" and
// "a-h-point", and the area refers to the latter as "#a-h-point", so the id pattern must stay the
// same in both places.
inline json handJson(const std::string& owner, const char* name, Vec2 offset, bool posing) {
    // json::array keeps a list of one element a list; plain braces around a single element can be
    // read as that element itself.
    json area = {{"type", "PlacingObjectData"},
                 {"arrayOfPoints", json::array({"#" + owner + "-" + name + "-point"})}};
    // The animator sits on the character and not on the hand, so a posing hand has to name its
    // owner's Animator component as well as the clip.
    if (posing) {
        area["UseAnimattorOfParent"] = true;
        area["MyParent"] = {{"ref", "#" + owner}, {"component", "Animator"}};
        // Must match a state name in characterPoses; the same holds for "Sit" and "Lie" on the
        // furniture.
        area["clipToPlay"] = "Hold";
    }
    return {{"name", name},
            {"id", owner + "-" + name},
            {"position", vec(offset)},
            {"components", json::array({{{"type", "BoxCollider2D"}, {"size", {0.5F, 0.5F}}}, area})},
            {"children", json::array({{{"name", "Point"}, {"id", owner + "-" + name + "-point"}}})}};
}

// Builds the body with its manager, hands and clothes. The manager's data is kept apart until the
// end because the hands may still add to it; once it is copied into the component list, later
// changes would not reach the result.
inline json characterJson(const CharacterLayout& layout) {
    // The chair and bed ids are fixed here, so a scene that uses this character needs both;
    // roomJson builds them for every layout.
    json manager = {
        {"type", "CharacterManager"},
        {"arrayOfAreasToCollideWith", json::array({"#chair", "#bed"})},
        {"isInCharacterBar", layout.inBar},
        {"isAlreadyOnGround", layout.onGround},
        {"AutoGetParts", layout.autoGetParts},
        {"arrayOfDress", json::array({"#" + layout.name + "-dress0", "#" + layout.name + "-dress1"})},
        {"arrayOfShoes", json::array({"#" + layout.name + "-shoes0"})}};
    json children = json::array();
    if (layout.withHands) {
        // The left hand poses the character; the right one only holds.
        children.push_back(handJson(layout.name, game::kLeftHandName, {-kHandOffset.x, kHandOffset.y}, true));
        // Both hands start from the same offset; the left one has x negated, giving -1.3 and 1.3
        // at the same height.
        children.push_back(handJson(layout.name, game::kRightHandName, kHandOffset, false));
        // Listing the hands here would hide whether the manager can gather its parts on its own,
        // which is the case autoGetParts sets up.
        if (!layout.autoGetParts) {
            manager["arrayOfHands"] = json::array({"#" + layout.name + "-" + game::kLeftHandName,
                                                   "#" + layout.name + "-" + game::kRightHandName});
        }
    }
    // The object name is just "dress0" and so on, shared by all characters; the id carries the
    // owner. With several characters in a room, the name alone does not say whose garment is
    // meant.
    const auto garment = [&](const std::string& id, bool active, int order) {
        return json{{"name", id},
                    {"id", layout.name + "-" + id},
                    {"active", active},
                    {"components", json::array({{{"type", "SpriteRenderer"},
                                                 {"sprite", "characters/boy/body"},
                                                 {"sortingOrder", order}}})}};
    };
    // The character starts in dress1, with dress0 inactive, so the worn dress is not simply the
    // first in arrayOfDress. Orders 6 and 7 draw clothes above the body at 5, and shoes above
    // dresses.
    children.push_back(garment("dress0", false, 6));
    children.push_back(garment("dress1", true, 6));
    children.push_back(garment("shoes0", true, 7));
    return {
        {"name", layout.name},
        {"id", layout.name},
        {"tag", "Character"},
        {"position", vec(layout.position)},
        {"scale", json::array({layout.scale, layout.scale, 1.0F})},
        {"components",
         json::array({{{"type", "SpriteRenderer"}, {"sprite", "characters/boy/body"}, {"sortingOrder", 5}},
                      {{"type", "BoxCollider2D"}},
                      {{"type", "Animator"}},
                      manager})},
        {"children", children}};
}

// Turns a layout into scene text. The bar is built first because it is nested under the camera,
// then the room, and last the root objects that hold them.
inline std::string roomJson(const RoomLayout& layout) {
    // The two lists grow together: points holds the objects, pointRefs their "#pointN" references.
    // Equal order keeps index i in arrayOfStandingPoints on the i-th value of barPoints.
    json points = json::array();
    json pointRefs = json::array();
    for (size_t i = 0; i < layout.barPoints.size(); ++i) {
        json point = {{"name", "Point" + std::to_string(i)},
                      {"id", "point" + std::to_string(i)},
                      {"position", json::array({layout.barPoints[i], 0.0F, 0.0F})}};
        // The size test must come first, since bar may be shorter than barPoints. With four points
        // and bar names "a", "", "b", point 0 gets a, point 2 gets b, and points 1 and 3 stay
        // free.
        if (i < layout.bar.size() && !layout.bar[i].name.empty()) {
            // A copy, because the layout is const and the two flags must change. The position is
            // kept and becomes local to the point, so the default puts the character exactly on
            // it.
            CharacterLayout character = layout.bar[i];
            character.inBar = true;
            character.onGround = false;
            point["children"] = json::array({characterJson(character)});
        }
        // The point is copied into the list, so its child has to be attached before this line.
        points.push_back(point);
        pointRefs.push_back("#point" + std::to_string(i));
    }
    // The hidden button height of -4 equals the y at which BarButton is placed below, so the
    // button starts where a closed bar expects it; change both together.
    json bar = {{"name", "CharacterBar"},
                {"id", "bar"},
                {"position", {0.0F, -6.0F, 10.0F}},
                {"components", json::array({{{"type", "SpriteRenderer"},
                                             {"sprite", "ui/bar_background"},
                                             {"drawMode", "Sliced"},
                                             {"size", {layout.barWidth, 2.0F}}},
                                            {{"type", "CharacterBarController"},
                                             {"arrayOfStandingPoints", pointRefs},
                                             {"MakeScalingUpFactor_CharacterScale", true},
                                             {"isScrollingOff", layout.scrollingOff},
                                             {"characterPanelTransform", "#button"},
                                             {"ButtonYPositionWithHiddenPanel", -4.0F},
                                             {"ButtonYPositionWithShowingPanel", -2.0F}}})},
                {"children", points}};

    json room = json::array();
    // The box is 1 high around y -3.5 and 12 wide around x 0. kStandPlace and kCupPlace, both at y
    // -3.3, lie inside it.
    room.push_back({{"name", "Floor"},
                    {"id", "floor"},
                    {"tag", "Ground"},
                    {"position", {0.0F, kFloorY, 0.0F}},
                    {"components", json::array({{{"type", "BoxCollider2D"}, {"size", {12.0F, 1.0F}}}})}});
    // Two points let two characters sit at once. The order of "#seat0" and "#seat1" is the order
    // of the points in the area.
    room.push_back(
        {{"name", "Chair"},
         {"id", "chair"},
         {"position", {-1.0F, -2.5F, 0.0F}},
         {"components", json::array({{{"type", "SpriteRenderer"}, {"sprite", "playground/chair"}},
                                     {{"type", "BoxCollider2D"}},
                                     {{"type", "PlacingObjectData"},
                                      {"isManualMode", true},
                                      {"sortingOrderOfPlacingObject", kSittingOrder},
                                      {"arrayOfPoints", json::array({"#seat0", "#seat1"})},
                                      {"clipToPlay", "Sit"},
                                      {"arrayOfObjectPlacedSounds", json::array({"tap_water"})}}})},
         {"children",
          json::array({{{"name", "Seat0"}, {"id", "seat0"}, {"position", {-0.45F, 0.3F, 0.0F}}},
                       {{"name", "Seat1"}, {"id", "seat1"}, {"position", {0.45F, 0.3F, 0.0F}}}})}});
    // The pillow serves two components: it is the area's one point and also the child given to
    // HandlingBedIssue. Unlike the chair, the bed sets ResetHandItemsOnPlace.
    room.push_back(
        {{"name", "Bed"},
         {"id", "bed"},
         {"position", {3.5F, -2.6F, 0.0F}},
         {"components", json::array({{{"type", "SpriteRenderer"}, {"sprite", "playground/bed"}},
                                     {{"type", "BoxCollider2D"}},
                                     {{"type", "PlacingObjectData"},
                                      {"isManualMode", true},
                                      {"sortingOrderOfPlacingObject", kLyingOrder},
                                      {"arrayOfPoints", json::array({"#pillow"})},
                                      {"ResetHandItemsOnPlace", true},
                                      {"clipToPlay", "Lie"}},
                                     {{"type", "HandlingBedIssue"}, {"myChild", "#pillow"}}})},
         {"children",
          json::array({{{"name", "Pillow"}, {"id", "pillow"}, {"position", {0.0F, 0.5F, 0.0F}}}})}});
    // These are children of Room, so their layout positions count as world places as long as Room
    // itself is not moved.
    for (const CharacterLayout& character : layout.room) room.push_back(characterJson(character));
    if (layout.withCup) {
        // Collects two references per character that has hands: two such characters give four
        // entries, and none gives an empty list. Skipping the handless ones avoids references to
        // ids that do not exist.
        json hands = json::array();
        for (const CharacterLayout& character : layout.room) {
            if (!character.withHands) continue;
            hands.push_back("#" + character.name + "-" + game::kLeftHandName);
            hands.push_back("#" + character.name + "-" + game::kRightHandName);
        }
        room.push_back(
            {{"name", "Cup"},
             {"id", "cup"},
             {"position", vec(kCupPlace)},
             {"scale", json::array({0.5F, 0.5F, 1.0F})},
             {"components",
              json::array({{{"type", "SpriteRenderer"}, {"sprite", "items/cup"}, {"sortingOrder", 3}},
                           {{"type", "BoxCollider2D"}},
                           {{"type", "Interactable"},
                            {"isAlreadyOnGround", true},
                            {"arrayOfAreasToCollideWith", hands}}})}});
    }

    json objects = json::array();
    // Input has no id, so effectSource refers to it by name, without the '#' that marks ids
    // elsewhere. Its own AudioSource is the one meant for effects.
    objects.push_back(
        {{"name", "Input"},
         {"components",
          json::array(
              {{{"type", "MainScript"}, {"bgTransform", "#background"}},
               {{"type", "ItemMover"}, {"interactableLayer", json::array({"InteractableObject"})}},
               {{"type", "AudioSource"}, {"playOnAwake", false}},
               {{"type", "SoundManager"}, {"effectSource", "Input"}, {"buttonClick", "tap_water"}}})}});
    // As a child of the camera, the bar follows every camera move and keeps its place on the
    // screen.
    objects.push_back({{"name", "Main Camera"},
                       {"tag", "MainCamera"},
                       {"position", {0.0F, 0.0F, -10.0F}},
                       {"components", json::array({{{"type", "Camera"}, {"orthographicSize", 5.0F}}})},
                       {"children", json::array({bar})}});
    objects.push_back({{"name", "Background"},
                       {"id", "background"},
                       {"components", json::array({{{"type", "SpriteRenderer"},
                                                    {"sprite", "playground/wall_tile"},
                                                    {"sortingOrder", -100}}})}});
    // Room is given no position, which is what lets the constants at the top serve both as local
    // positions here and as world places in tests.
    objects.push_back({{"name", "Room"}, {"id", "room"}, {"children", room}});
    // A root object, not a child of the camera or the bar, so its position is in world units.
    objects.push_back({{"name", "BarButton"},
                       {"id", "button"},
                       {"position", {7.0F, -4.0F, 0.0F}},
                       {"components", json::array({{{"type", "Button"}}})},
                       {"children", json::array({{{"name", "Arrow"}}})}});
    return json{{"objects", objects}}.dump();
}

// Poses of the fixture characters; "Stand" is the first state, the default pose.
inline std::shared_ptr<const AnimatorController> characterPoses() {
    // Filled while still mutable; the return converts it to a pointer to const, so the animators
    // that share it cannot change it.
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "test_character";
    for (const char* pose : {"Stand", "Sit", "Lie", "Hold"}) {
        // The clips get a name and no content, so a pose shows up as the state name and moves no
        // part of the character.
        auto clip = std::make_shared<AnimationClip>();
        clip->name = pose;
        controller->states.push_back({pose, clip, 1.0F});
    }
    return controller;
}

class CharacterSceneTest : public GameFixture {
  protected:
    // Prepares types and static state before a test loads its room. GoogleTest builds a new
    // fixture for each test, so this runs every time.
    CharacterSceneTest() {
        TypeRegistry& types = world().types();
        // One type stands for its whole group: if it is already known, the group is not registered
        // again.
        if (types.find("Interactable") == nullptr) game::registerPlacingComponents(types);
        if (types.find("CharacterManager") == nullptr) game::registerCharacterComponents(types);
        // The touch events and hold flags are process-wide; each test starts from a quiet game.
        game::MainScript::OnMouseDown.clear();
        game::MainScript::OnMouseMoved.clear();
        game::MainScript::OnMouseEnded.clear();
        game::MainScript::OnMouseCancelled.clear();
        // A pointer left by an earlier test could refer to an object that no longer exists.
        game::ItemMover::selectedItem = nullptr;
        game::ItemMover::stop = false;
        game::ItemMover::previousPosition = {};
        game::CameraController::stop = false;
        // Stays null until a loaded bar sets it, so bar() and standingPoint() may be used only
        // after loadRoom.
        game::CharacterBarController::instance = nullptr;
    }

    void loadRoom(const RoomLayout& layout) { loadRoomText(roomJson(layout)); }
    // Takes plain text so that a test can pass a scene that RoomLayout cannot describe.
    void loadRoomText(const std::string& text) {
        loadScene(text);
        // The poses must be in place before the first step, because starting components may
        // already ask for a clip.
        for (Animator* animator : world().findObjectsOfType<Animator>(true)) animator->setController(poses_);
        // Let every start run and the bar's silent closing at start finish.
        step();
        stepSeconds(1.0F);
    }

    // Expects a name that is in the loaded scene. If the lookup by name finds nothing, the
    // managers are searched as well, with true to include those on inactive objects.
    game::CharacterManager& character(const std::string& name) {
        GameObject* object = world().findObject(name);
        if (object == nullptr) {
            for (auto* found : world().findObjectsOfType<game::CharacterManager>(true)) {
                if (found->gameObject().name() == name) return *found;
            }
        }
        EXPECT_NE(object, nullptr) << "no character " << name;
        return *object->getComponent<game::CharacterManager>();
    }
    game::CharacterBarController& bar() { return *game::CharacterBarController::instance; }
    // The second search goes through sprite renderers, so it can reach a garment that is switched
    // off but not a bare object such as a seat or a standing point.
    GameObject& object(const std::string& name) {
        GameObject* found = world().findObject(name);
        if (found == nullptr) {
            for (auto* transformOwner : world().findObjectsOfType<SpriteRenderer>(true)) {
                if (transformOwner->gameObject().name() == name) return transformOwner->gameObject();
            }
        }
        EXPECT_NE(found, nullptr) << "no object " << name;
        return *found;
    }
    // The index counts from the left, from 0 to one less than the number of barPoints; it is not
    // checked.
    GameObject& standingPoint(int index) { return *bar().arrayOfStandingPoints[static_cast<size_t>(index)]; }

    // Gives text even for a root object, so a test can compare parents by name without a null
    // check.
    static std::string parentName(const GameObject& object) {
        const Transform* parent = object.transform().parent();
        return parent != nullptr ? parent->gameObject().name() : std::string("(root)");
    }
    static std::string pose(const GameObject& object) {
        const auto* animator = object.getComponent<Animator>();
        return animator != nullptr ? animator->currentStateName() : std::string("(no animator)");
    }
    // Drops z, which plays no part in where a finger touches.
    static Vec2 worldXY(const GameObject& object) { return object.transform().worldPosition().xy(); }
    // Uses the world scale, so scaling by a parent counts too. At scale 0.5 a character at (2, -3)
    // is gripped at (2, -2.6), since 0.8 * 0.5 = 0.4.
    static Vec2 gripOf(const GameObject& object) {
        const Vec3 scale = object.transform().lossyScale();
        return worldXY(object) + Vec2{kBodyGrip.x * scale.x, kBodyGrip.y * scale.y};
    }

    // Counts everything the mixer is playing, not one chosen sound; without an audio system the
    // count is 0.
    int playingSounds() {
        AudioSystem* audio = audioOf(world());
        return audio != nullptr ? audio->mixer().playingCount() : 0;
    }

    // Opens the bar with its button and waits for the slide to end.
    void openBar() {
        // Calls the button's function directly, so no touch takes part and the button's place on
        // the screen does not matter.
        bar().PanelButtonFunction();
        stepSeconds(1.0F);
    }

    // Carries the character by its body to `to` and lets go; the grip keeps the hip `to` under the finger.
    void carry(const GameObject& who, Vec2 to, float settleSeconds = 1.0F) {
        // Grip and hip are read before the drag, since the drag moves the character. From
        // kStandPlace at scale 1 the grip is (-5, -2.5); carried to kSeat0, the finger ends at
        // (-1.45, -1.4), 0.8 above the seat.
        const Vec2 grip = gripOf(who);
        const Vec2 hip = worldXY(who);
        drag(grip, to + (grip - hip), 5, settleSeconds);
    }

    // One controller shared by every animator of the scene. It exists before the constructor body
    // runs, so loadRoom can hand it out at once.
    std::shared_ptr<const AnimatorController> poses_ = characterPoses();
};

}  // namespace sprout::test
