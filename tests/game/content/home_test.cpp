// The home as shipped: it opens at its place in the scene table and runs clean with its own tune, the
// family and the panels; everything a child can touch is big enough and answers a tap or a drag; its
// places take what they should, the juice recipe plays through, its doors lead where the table says,
// and a tour of the house leaves every thing somewhere it belongs.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_source.h"
#include "engine/graphics/graphics.h"
#include "engine/physics/physics.h"
#include "engine/physics/receivers.h"
#include "engine/ui/ui.h"
#include "game/characters/character_bar_controller.h"
#include "game/characters/character_manager.h"
#include "game/core/attacher_objects.h"
#include "game/core/interactable.h"
#include "game/core/item_mover.h"
#include "game/core/main_script.h"
#include "game/core/placing_object_data.h"
#include "game/props/shared_counters.h"
#include "game/shell/back_button_script.h"
#include "game/shell/loading_controller.h"
#include "game/shell/navigation_triggers.h"
#include "tests/game/shell/shell_fixture.h"

namespace sprout::test {
namespace {

using game::CharacterManager;
using game::Interactable;
using game::PlacingObjectData;

// What a look at one object sees: where it is, how it is turned and sized, whether it shows, and what.
using Look = std::tuple<bool, float, float, float, float, std::string, float>;

// Shared ground for the location tests: it opens one scene, points the camera, taps world points
// and compares snapshots of the scene. The long checks, expectEveryThingAnswers and
// expectATourLeavesEveryThingInPlace, move objects about and end by demanding a clean log, so each
// needs a freshly opened scene, which the derived fixtures provide in SetUp.
class LocationFixture : public ShellFixture {
  protected:
    void openLocation(const std::string& scene) {
        // Cleared before the scene opens, so that loggedProblems() later covers the loading of
        // this scene as well as its running, but nothing from an earlier test.
        log::clearCapture();
        // The carried thing is process-wide: an earlier test's must not stand in this one's way.
        game::ItemMover::selectedItem = nullptr;
        open(scene);
        // The curtain opens and the bar closes itself.
        stepSeconds(1.5F);
    }

    Camera& camera() { return *Camera::main(world()); }
    // Moves the camera sideways and keeps its height and depth. The one step lets the frame run
    // with the new view before a finger comes down.
    void lookAt(float x) {
        Transform& view = camera().transform();
        view.setWorldPosition({x, view.worldPosition().y, view.worldPosition().z});
        step();
    }
    // The camera over a point, then a tap on it.
    void tapAt(Vec2 at) {
        // Press and release each get a frame of their own, so the game sees a finger going down
        // and then a finger going up.
        lookAt(at.x);
        press(at);
        step();
        release();
        step();
    }
    Vec2 at(const std::string& path) {
        // A missing object records a failure and yields the zero point, so the test carries on; a
        // strange drag from the origin in a log has its real cause in the earlier message with the
        // path.
        GameObject* object = find(path);
        EXPECT_NE(object, nullptr) << path;
        return object == nullptr ? Vec2{} : worldXY(*object);
    }
    int voicesPlaying() {
        // A scene with no audio system counts as silent. Callers compare two counts, so a voice
        // that ends between them cancels one that begins.
        AudioSystem* audio = audioOf(world());
        return audio != nullptr ? audio->mixer().playingCount() : 0;
    }
    bool inBar(const GameObject& object) {
        return object.transform().isChildOf(game::CharacterBarController::instance->transform());
    }

    // Every object of the scene, by path.
    std::map<std::string, Look> looks() {
        // Walks the hierarchy with a stack of its own and goes into inactive children too; the
        // first field of a look tells whether the object shows, so hiding or showing something
        // counts as a change. The path is the key: of two objects with the same path, the one
        // visited last stays.
        std::map<std::string, Look> seen;
        std::vector<const Transform*> open;
        for (GameObject* root : world().roots()) open.push_back(&root->transform());
        while (!open.empty()) {
            const Transform* part = open.back();
            open.pop_back();
            for (size_t i = 0; i < part->childCount(); ++i) open.push_back(part->child(i));
            const GameObject& object = part->gameObject();
            const Vec3 position = part->worldPosition();
            const auto* sprite = object.getComponent<SpriteRenderer>();
            seen[part->path()] = {object.activeInHierarchy(),
                                  position.x,
                                  position.y,
                                  part->worldEulerAngles().z,
                                  part->lossyScale().x,
                                  sprite != nullptr ? sprite->sprite.name : std::string(),
                                  sprite != nullptr ? sprite->color.a : 0.0F};
        }
        return seen;
    }
    // The objects whose look differs between two looks.
    static std::set<std::string> changed(const std::map<std::string, Look>& before,
                                         const std::map<std::string, Look>& after) {
        // Works from the later look: a path that is new counts as changed, one that has
        // disappeared is not listed. A thing that gets another parent still turns up, under its
        // new path. Numbers are compared exactly, so the slightest movement counts.
        std::set<std::string> paths;
        for (const auto& [path, look] : after) {
            const auto found = before.find(path);
            if (found == before.end() || found->second != look) paths.insert(path);
        }
        return paths;
    }

    // The things a finger acts on: what has a collider a press reaches and a component that hears
    // presses, or is carried; not the room itself, the characters or what the bar holds.
    std::vector<GameObject*> touchables() {
        // Works per collider, so an object with two fitting colliders is listed twice. Placing
        // areas are left out as well: they take things but are not acted on themselves.
        std::vector<GameObject*> found;
        for (Collider2D* collider : world().findObjectsOfType<Collider2D>()) {
            GameObject& object = collider->gameObject();
            if (collider->isTrigger || !collider->enabled() || !object.activeInHierarchy()) continue;
            if (object.name() == "Wall" || object.name() == "Floor" || inBar(object)) continue;
            if (object.getComponent<CharacterManager>() != nullptr) continue;
            bool hears = object.getComponent<Interactable>() != nullptr;
            // Looks through all components with a cast, because PointerReceiver is an interface
            // that quite different components can implement.
            for (Component* component : object.getComponents<Component>())
                hears = hears || dynamic_cast<PointerReceiver*>(component) != nullptr;
            if (hears && object.getComponent<PlacingObjectData>() == nullptr) found.push_back(&object);
        }
        return found;
    }
    // Everything a finger acts on is big enough, is reached by a tap somewhere on it and answers with a
    // sound and a change on screen (a carried thing, by coming into the finger). `inTurn` answers only
    // at its step of a game and is played through by its own test.
    void expectEveryThingAnswers(const std::set<std::string>& inTurn, size_t minimum) {
        const std::vector<GameObject*> things = touchables();
        ASSERT_GE(things.size(), minimum);
        // The path is noted now because carrying a thing can change its parent and so its path,
        // while inTurn holds the paths of the start, such as "Oven/Tray". The reference replaces
        // the bare pointer, since an earlier tap may remove an object before its turn comes.
        std::vector<std::pair<std::string, ObjectRef>> paths;
        paths.reserve(things.size());
        for (GameObject* thing : things) paths.emplace_back(thing->transform().path(), ObjectRef(thing));
        // The sounds of the start die down first. What moves by itself (clocks, flames, hints) is no
        // answer: look twice without a finger.
        stepSeconds(3.0F);
        // Two looks 0.8 seconds apart with no finger down: whatever differs moves by itself and is
        // ignored when an answer is judged further on.
        const auto first = looks();
        stepSeconds(0.8F);
        const std::set<std::string> restless = changed(first, looks());

        for (const auto& [path, ref] : paths) {
            if (inTurn.contains(path)) continue;
            GameObject* thing = ref.get();
            EXPECT_NE(thing, nullptr) << path << " went away before its turn";
            if (thing == nullptr) continue;
            // The shorter side decides, so a long thin box fails. The small allowance keeps a box
            // of exactly 1.5 from failing on rounding.
            const Rect box = thing->getComponent<Collider2D>()->bounds();
            EXPECT_GE(std::min(box.size.x, box.size.y), kSmallestCarried - 1e-3F) << path;
            lookAt(box.min.x + box.size.x * 0.5F);
            stepSeconds(0.3F);
            const bool carried = thing->getComponent<Interactable>() != nullptr;
            // The finger tries the middle first, then the rest of the thing: something may stand on it.
            bool reached = false;
            // These two hold the result of the last spot tried, which is the one the checks after
            // the loop judge.
            bool answered = false;
            int heard = 0;
            for (int spot = 0; spot < 9 && !reached; ++spot) {
                // The nine spots form a grid, and adding one before the remainder puts the middle
                // first. Spot 0 gives offsets 0 and 0, spot 1 gives 0.35 to the right, spot 2
                // gives 0.35 to the left, and spots 3 to 5 repeat this 0.35 higher. On a box 2
                // wide, the spots lie 1.0, 1.7 and 0.3 from its left edge.
                const Vec2 offset{static_cast<float>((spot + 1) % 3 - 1) * 0.35F,
                                  static_cast<float>((spot / 3 + 1) % 3 - 1) * 0.35F};
                const Vec2 point{box.min.x + box.size.x * (0.5F + offset.x),
                                 box.min.y + box.size.y * (0.5F + offset.y)};
                // The look and the voice count are taken just before the press, so that only what
                // follows the finger is measured against them.
                const auto before = looks();
                const int voices = voicesPlaying();
                press(point);
                step(2);
                // Counted while the finger is down and again after it lifts, keeping the larger
                // figure, because some things sound on the press and others on the release.
                heard = voicesPlaying() - voices;
                // Read before the release, while the finger still holds whatever it took. For a
                // carried thing this must be the thing itself: taking something that stands on it
                // means trying the next spot.
                GameObject* taken = game::ItemMover::selectedItem.get();
                reached = carried ? taken == thing : taken == nullptr || !carried;
                release();
                step();
                heard = std::max(heard, voicesPlaying() - voices);
                stepSeconds(0.6F);
                bool moved = false;
                for (const std::string& other : changed(before, looks())) {
                    moved = moved || !restless.contains(other);
                }
                answered = taken != nullptr || moved;
                // A thing that is not carried never shows up as the selected item, so a visible
                // change is the sign that the finger got to it; without one, the next spot is
                // tried.
                if (!carried) reached = reached && answered;
                // What it started dies down before the next thing's turn.
                stepSeconds(2.5F);
            }
            EXPECT_TRUE(reached) << path << " cannot be reached or shows no answer";
            EXPECT_GT(heard, 0) << path << " makes no sound";
            EXPECT_TRUE(answered) << path << " shows no answer";
        }
        EXPECT_EQ(loggedProblems(), "");
    }

    // Each carried thing is taken a few steps along the room and let go: over a place it stands there,
    // anywhere else it falls to the floor. Nothing is lost, nothing floats, nothing leaves the room.
    void expectATourLeavesEveryThingInPlace(size_t minimum) {
        // Characters and the contents of the bar stay out of the tour. Raw pointers are kept to
        // the end, so the tour relies on no thing being destroyed on the way.
        std::vector<GameObject*> things;
        for (Interactable* thing : world().findObjectsOfType<Interactable>()) {
            if (dynamic_cast<CharacterManager*>(thing) == nullptr && !inBar(thing->gameObject()))
                things.push_back(&thing->gameObject());
        }
        ASSERT_GE(things.size(), minimum);
        const Rect bounds = game::MainScript::instance->bgTransform->getComponent<SpriteRenderer>()->bounds();
        // Five points spread over the room at 10, 30, 50, 70 and 90 percent of its width,
        // alternating between a height of 1.5 and one of -3.5. In a room from -30 to 30 the x
        // values are -24, -12, 0, 12 and 24. Things take them in rotation, so the sixth goes to
        // the first point again.
        std::vector<Vec2> drops;
        drops.reserve(5);
        for (int i = 0; i < 5; ++i)
            drops.push_back({bounds.min.x + bounds.size.x * (0.1F + 0.2F * static_cast<float>(i)),
                             i % 2 == 0 ? 1.5F : -3.5F});
        // Noted before anything moves, for the whereItBegan test at the end; reading them later
        // could pick up places already changed by an earlier drop.
        std::vector<Vec2> starts;
        starts.reserve(things.size());
        for (GameObject* thing : things) starts.push_back(worldXY(*thing));
        size_t turn = 0;
        for (GameObject* thing : things) {
            // Read anew at its turn, because carrying an earlier thing may have shifted this one,
            // for instance when it stood on it.
            const Vec2 from = worldXY(*thing);
            const Vec2 to = drops[turn++ % drops.size()];
            lookAt(from.x);
            press(from);
            step();
            // Ten even moves with a frame after each, so the thing passes over the places in
            // between instead of jumping. The last has a fraction of 1 and ends exactly on the
            // target.
            for (int i = 1; i <= 10; ++i) {
                moveTo(from + (to - from) * (static_cast<float>(i) / 10.0F));
                step();
            }
            release();
            stepSeconds(1.2F);
        }
        // A further rest after the last release, so that falls and returns are over before
        // positions are judged.
        stepSeconds(2.0F);
        const float floorY = find("Room/Floor")->transform().worldPosition().y;
        const Rect room = game::MainScript::instance->bgTransform->getComponent<SpriteRenderer>()->bounds();
        for (size_t i = 0; i < things.size(); ++i) {
            GameObject* thing = things[i];
            const std::string path = thing->transform().path();
            EXPECT_TRUE(thing->activeInHierarchy()) << path;
            const Vec3 where = thing->transform().worldPosition();
            EXPECT_TRUE(where.x > room.min.x && where.x < room.min.x + room.size.x) << path;
            // A placed thing is the child of a point, and the point is the child of the area:
            // "Teddy Bear" under "Point 1" under "Things", where PlacingObjectData sits. Both
            // parents are tested for null first, since a loose thing may be at the root.
            const bool placed =
                thing->transform().parent() != nullptr && thing->transform().parent()->parent() != nullptr &&
                thing->transform().parent()->parent()->gameObject().getComponent<PlacingObjectData>();
            // A band of 1.3 to both sides of the floor's pivot, as things can come to rest at
            // different depths of the floor.
            const bool onFloor = where.y <= floorY + 1.3F && where.y >= floorY - 1.3F;
            // A balloon floats on its thread; a thing let go where nothing takes it may go back where it
            // came from.
            const auto* attached = thing->getComponent<game::AttacherObjects>();
            const bool onItsThread = attached != nullptr && attached->thread() != nullptr;
            const bool whereItBegan =
                std::fabs(where.x - starts[i].x) < 0.05F && std::fabs(where.y - starts[i].y) < 0.05F;
            EXPECT_TRUE(placed || onFloor || onItsThread || whereItBegan)
                << path << " at " << where.x << ", " << where.y;
        }
        EXPECT_EQ(loggedProblems(), "");
    }
};

class HomeTest : public LocationFixture {
  protected:
    // Runs before each test, so every home test starts from a newly opened scene and not from what
    // another one left behind.
    void SetUp() override { openLocation("home"); }
};

struct LocationCase {
    const char* scene;
    // Counted from zero in the "scenes" array of build.json. It must lie inside the array, because
    // reading a constant json array by index does no range check.
    int index;  // in the scene table
    const char* tune;
    size_t things;  // at least this many to act on
    // What answers only at its step of a game, played through by a test of its own.
    std::set<std::string> inTurn;
};

class LocationTest : public LocationFixture, public ::testing::WithParamInterface<LocationCase> {
  protected:
    void SetUp() override { openLocation(GetParam().scene); }
};

TEST_P(LocationTest, OpensAtItsPlaceInTheTableAndRunsCleanWithItsTuneTheFamilyAndThePanels) {
    std::ifstream file(assetFolder() / "scenes" / "build.json");
    const nlohmann::json build = nlohmann::json::parse(file);
    EXPECT_EQ(build["scenes"][GetParam().index], GetParam().scene);
    // Two more seconds without a finger, so that problems from timers and idle movement reach the
    // log too, not just those from loading.
    stepSeconds(2.0F);
    EXPECT_EQ(loggedProblems(), "");

    const auto* tune = find("BgSound")->getComponent<AudioSource>();
    ASSERT_NE(tune, nullptr);
    EXPECT_EQ(tune->clip.name, GetParam().tune) << "a tune of its own";
    EXPECT_TRUE(tune->loop);
    EXPECT_TRUE(tune->isPlaying());

    // Twice the orthographic size is the height of the view, and 16:9 gives its width. With a size
    // of 5 the view is 10 high and about 17.8 wide, so the wall would need at least 53.3.
    const float viewWidth = 2.0F * camera().orthographicSize * 16.0F / 9.0F;
    const auto* wall = game::MainScript::instance->bgTransform->getComponent<SpriteRenderer>();
    EXPECT_GE(wall->bounds().size.x, 3.0F * viewWidth) << "at least three screens across";

    std::set<std::string> family;
    for (CharacterManager* who : world().findObjectsOfType<CharacterManager>(true)) {
        family.insert(who->gameObject().name());
        EXPECT_TRUE(inBar(who->gameObject())) << who->gameObject().name() << " waits in the bar";
    }
    // Asks for these seven by name; a further member would not fail here but would still have to
    // wait in the bar.
    for (const char* member : {"Girl", "Boy", "Mum", "Grandpa", "Baby", "Grandma", "Sister"})
        EXPECT_TRUE(family.contains(member)) << member << " is at home";
    const auto back = world().findObjectsOfType<game::BackButtonScript>();
    ASSERT_EQ(back.size(), 1U);
    EXPECT_EQ(back[0]->goToSceneName, "town_map");
}

TEST_P(LocationTest, EveryThingAFingerActsOnIsBigEnoughAndAnswersWithASoundAndAMove) {
    expectEveryThingAnswers(GetParam().inTurn, GetParam().things);
}

TEST_P(LocationTest, ATourLeavesEveryThingWhereItBelongs) {
    expectATourLeavesEveryThingInPlace(15);
}

// The scene name serves directly as the test name, which works while it consists of letters,
// digits and underscores; other names would have to go through caseName first.
INSTANTIATE_TEST_SUITE_P(
    Places, LocationTest,
    ::testing::Values(
        LocationCase{"home", 5, "music_house", 40, {"Juicer", "Apple", "Milk Glass", "Oven/Tray"}},
        LocationCase{"bedroom", 7, "music_bedroom", 40, {}},
        LocationCase{"birthday_room", 8, "music_party", 40, {}}),
    [](const auto& info) { return std::string(info.param.scene); });

TEST_F(HomeTest, TheJuiceRecipePlaysThroughOnTheKitchenCounter) {
    // The recipe is a chain in which each action counts only at its own step, so the number must
    // be 1 at the start. The checks on the way are fatal because a later action tells nothing once
    // an earlier one has failed.
    ASSERT_EQ(game::state::update, 1);
    tapAt(at("Knife"));
    stepSeconds(1.2F);
    ASSERT_EQ(game::state::update, 2);
    drag(at("Apple"), at("Juicer Mouth"), 1.2F);
    ASSERT_EQ(game::state::update, 3);
    // This step gets 3.2 seconds to finish, against 1.2 for the apple; the recipe number is read
    // only after that.
    drag(at("Milk Glass"), at("Juicer Mouth"), 3.2F);
    ASSERT_EQ(game::state::update, 4);
    tapAt(at("Juicer"));
    EXPECT_EQ(game::state::update, 5);
    EXPECT_TRUE(find("Juicer/Mixture")->activeSelf());
}

struct PlacingCase {
    const char* thing;
    const char* place;  // a point of a placing area
    // Set once before the drag, so one view has to serve both the thing and the place.
    float cameraX;
};

class HomePlacingTest : public HomeTest, public ::testing::WithParamInterface<PlacingCase> {};

TEST_P(HomePlacingTest, AThingCarriedOverAPlaceStandsOnIt) {
    lookAt(GetParam().cameraX);
    GameObject* thing = find(GetParam().thing);
    GameObject* point = find(GetParam().place);
    ASSERT_TRUE(thing != nullptr && point != nullptr);
    drag(worldXY(*thing), worldXY(*point));
    // The parent must be the very point aimed at, not merely some point of the same area, and
    // ChildOfPAO has to agree with the hierarchy.
    EXPECT_EQ(thing->transform().parent(), &point->transform());
    EXPECT_TRUE(thing->getComponent<Interactable>()->ChildOfPAO);
}

// The thing's path becomes the test name: caseName turns the slashes and spaces into underscores
// and substr(5) drops the leading "Room_", leaving "Dish_Shelf_Places_Point_1_Blue_Cup". Each path
// must therefore begin with "Room/".
INSTANTIATE_TEST_SUITE_P(
    Places, HomePlacingTest,
    ::testing::Values(PlacingCase{"Room/Dish Shelf/Places/Point 1/Blue Cup", "Room/Table/Places/Point 2",
                                  -10.0F},
                      PlacingCase{"Room/Bath/Rim/Point 1/Duck", "Room/Bath/Rim/Point 2", 18.6F},
                      PlacingCase{"Room/Sofa/Things/Point 1/Teddy Bear", "Room/Chair/Things/Point 1", 1.0F},
                      PlacingCase{"Room/Desk/Places/Point 1/Story Book", "Room/Desk/Places/Point 2", 35.6F},
                      PlacingCase{"Room/Dish Cupboard/Places/Point 1/Cup On Cupboard",
                                  "Room/Dish Shelf/Places/Point 2", -16.0F}),
    [](const auto& info) { return caseName(info.param.thing).substr(5); });

TEST_F(HomeTest, TheFridgeKeepsItsFoodUntilOpenedAndThenItGoesOnTheShelf) {
    lookAt(-27.0F);
    // The same path is looked up before and after the tap: nothing may be found while the fridge
    // is shut, and the apple must be found once it is open.
    EXPECT_EQ(world().findObject("Room/Fridge/Shelf/Point 1/Apple"), nullptr)
        << "the closed fridge hides its food";
    tapAt(at("Room/Fridge"));
    stepSeconds(0.5F);
    GameObject* apple = find("Room/Fridge/Shelf/Point 1/Apple");
    ASSERT_NE(apple, nullptr) << "the open fridge shows its food";
    GameObject* shelf = find("Room/Dish Shelf/Places/Point 2");
    drag(worldXY(*apple), worldXY(*shelf));
    EXPECT_EQ(apple->transform().parent(), &shelf->transform());
}

struct DoorCase {
    const char* scene;
    const char* door;
    // The index the arrow must ask for; leadsTo is the name that build.json has to hold at that
    // index.
    int target;
    const char* leadsTo;
};

class DoorTest : public LocationFixture, public ::testing::WithParamInterface<DoorCase> {
  protected:
    void SetUp() override { openLocation(GetParam().scene); }
};

TEST_P(DoorTest, ADoorOpensOnATapAndItsArrowLeadsToItsRoom) {
    const std::string door = GetParam().door;
    // Reached through the door's transform because the arrow is still inactive here, and a search
    // of the world does not give hidden objects.
    Transform* way = find(door)->transform().find("Way Out");
    ASSERT_NE(way, nullptr);
    GameObject* arrow = &way->gameObject();
    EXPECT_FALSE(arrow->activeInHierarchy()) << "the arrow shows once the door is open";
    tapAt(at(door));
    stepSeconds(1.0F);
    ASSERT_TRUE(arrow->activeInHierarchy()) << "one tap opens a shut door";
    tapAt(worldXY(*arrow));
    stepSeconds(0.5F);
    // The test ends at the index handed to the loading step and does not wait for the next room.
    // Looking that index up in the table then ties the number to a scene name, so reordering the
    // table without changing the doors fails here.
    EXPECT_EQ(game::loading_controller::loadlevelindex, GetParam().target);
    std::ifstream file(assetFolder() / "scenes" / "build.json");
    EXPECT_EQ(nlohmann::json::parse(file)["scenes"][GetParam().target], GetParam().leadsTo);
}

INSTANTIATE_TEST_SUITE_P(Doors, DoorTest,
                         ::testing::Values(DoorCase{"home", "Bedroom Door", 7, "bedroom"},
                                           DoorCase{"home", "Party Door", 8, "birthday_room"},
                                           DoorCase{"bedroom", "Home Door", 5, "home"},
                                           DoorCase{"birthday_room", "Home Door", 5, "home"}),
                         [](const auto& info) {
                             // The scene is part of the name because "Home Door" occurs in two
                             // scenes and test names must differ: "bedroom_Home_Door" and
                             // "birthday_room_Home_Door".
                             return caseName(std::string(info.param.scene) + "_" + info.param.door);
                         });

// A home place opened on a screen of one shape.
class HomeStartViewTest : public LocationFixture,
                          public ::testing::WithParamInterface<std::tuple<const char*, ScreenShape>> {
  protected:
    void SetUp() override {
        const ScreenShape shape = std::get<1>(GetParam());
        // The screen gets its shape before the scene opens, so the camera and the panels start out
        // with it.
        useScreen(shape.width, shape.height);
        openLocation(std::get<0>(GetParam()));
    }
};

TEST_P(HomeStartViewTest, NothingToActOnLiesUnderTheCornerButtonsAtTheStartView) {
    Camera& view = camera();
    // Button rectangles are in screen units and colliders in world units, so two opposite corners
    // of each button are carried into the world through the camera. The camera is not moved in
    // this test, since the result holds for the start view alone.
    std::vector<Rect> corners;
    for (Button* button : world().findObjectsOfType<Button>()) {
        const auto* rect = button->gameObject().getComponent<RectTransform>();
        if (rect == nullptr || !button->gameObject().activeInHierarchy()) continue;
        const Rect screen = rect->screenRect();
        const Vec3 low = view.screenToWorldPoint({screen.min.x, screen.min.y, 0.0F});
        const Vec3 high = view.screenToWorldPoint({screen.max().x, screen.max().y, 0.0F});
        corners.push_back(Rect::fromMinMax(low.xy(), high.xy()));
    }
    // Without this, a scene whose buttons were not found would pass with nothing compared.
    ASSERT_GE(corners.size(), 3U) << "the pause, the settings and the bar's button";
    for (GameObject* thing : touchables()) {
        const Rect touch = thing->getComponent<Collider2D>()->bounds();
        for (const Rect& corner : corners)
            EXPECT_FALSE(corner.overlaps(touch))
                << thing->transform().path() << " (x " << touch.min.x << " to " << touch.max().x << ", y "
                << touch.min.y << " to " << touch.max().y << ") lies under a button (x " << corner.min.x
                << " to " << corner.max().x << ", y " << corner.min.y << " to " << corner.max().y << ")";
    }
}

// Three scenes by four shapes give twelve tests, with names such as "home_4x3".
INSTANTIATE_TEST_SUITE_P(Shapes, HomeStartViewTest,
                         ::testing::Combine(::testing::Values("home", "bedroom", "birthday_room"),
                                            ::testing::ValuesIn(kScreenShapes)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
                         });

// Every body of the family finds garments made for it somewhere in the home places.
TEST(HomePlacesClothes, EveryBodyOfTheFamilyHasGarmentsOnTheShelves) {
    // Reads the scene files as plain text and starts no engine. Bodies come from the family
    // members a scene mentions, garments from the clothes it mentions; both are gathered over all
    // three scenes, so a garment in the bedroom also serves someone met at home.
    std::set<std::string> bodies;
    std::set<std::string> dressed;
    for (const char* scene : {"home", "bedroom", "birthday_room"}) {
        std::ifstream file(assetFolder() / "scenes" / (std::string(scene) + ".json"));
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        for (const char* body : {"child", "mum", "grandpa", "baby"}) {
            // The opening quote ties the match to the start of a string, and the open end accepts
            // any garment of that body, whatever follows "child_dress_".
            if (text.find(std::string("\"clothes/") + body + "_dress_") != std::string::npos)
                dressed.insert(body);
        }
        for (const char* member : {"girl", "boy", "mum", "grandpa", "baby", "grandma", "sister"}) {
            // Here the closing quote asks for the whole template name, so a longer name that
            // merely begins with "mum" does not count.
            if (text.find(std::string("\"characters/") + member + "\"") == std::string::npos) continue;
            std::ifstream character(assetFolder() / "templates" / "characters" /
                                    (std::string(member) + ".json"));
            // Expects bodyShape on the first component of the character template; moving that
            // component down the list makes the conversion throw.
            bodies.insert(nlohmann::json::parse(character)["components"][0]["bodyShape"].get<std::string>());
        }
    }
    // An exact match also guards the loop below, which would pass without checking anything if no
    // bodies were found.
    EXPECT_EQ(bodies, (std::set<std::string>{"child", "mum", "grandpa", "baby"}));
    for (const std::string& body : bodies)
        EXPECT_TRUE(dressed.contains(body)) << body << " has nothing to wear";
}

// Who lies on which bed, and then, when named, who lies on a second one in the same room.
struct BedCase {
    const char* who;
    const char* bed;
    // Set together with thenBed or left null together with it: only thenWho is tested before both
    // are used.
    const char* thenWho = nullptr;
    const char* thenBed = nullptr;
};
// GoogleTest finds this by argument lookup and uses it to describe a case in its messages, so it
// has to stay in the same namespace as BedCase.
void PrintTo(const BedCase& c, std::ostream* out) {
    *out << c.who << " on the " << c.bed;
    if (c.thenWho != nullptr) *out << ", then " << c.thenWho << " on the " << c.thenBed;
}

class BedroomTest : public LocationFixture, public ::testing::WithParamInterface<BedCase> {
  protected:
    void SetUp() override { openLocation("bedroom"); }
    void openBar() {
        // Leaves an open panel alone, so lieOn can call this for a second character without
        // tapping the button again.
        if (game::CharacterBarController::instance->isCharacterPanelOpen) return;
        GameObject* button = game::CharacterBarController::instance->characterPanelTransform.get();
        ASSERT_NE(button, nullptr);
        tapUi(*button);
        stepSeconds(1.0F);
        ASSERT_TRUE(game::CharacterBarController::instance->isCharacterPanelOpen);
    }
    // Carries the family member from the bar onto the bed: it lies down asleep, head to feet between
    // the bed's posts, which the mattress's box spans.
    void lieOn(const std::string& who, const std::string& bed) {
        const std::string mattress = "Room/" + bed + "/Mattress";
        // The order matters: camera first, then the bar, and the torso's position is read after
        // both, so the press lands where the character stands by then. A fatal check in this
        // helper leaves only the helper; the calling test goes on.
        lookAt(at(mattress).x);
        openBar();
        GameObject* character = nullptr;
        for (CharacterManager* member : world().findObjectsOfType<CharacterManager>(true))
            if (member->gameObject().name() == who) character = &member->gameObject();
        ASSERT_NE(character, nullptr) << who;
        const Transform* torso = character->transform().find("Figure/Torso");
        ASSERT_NE(torso, nullptr);
        // Let go 0.3 above the mattress's pivot, with 1.5 seconds to settle before the parent and
        // the animation state are read.
        drag(torso->worldPosition().xy(), at(mattress) + Vec2{0.0F, 0.3F}, 1.5F);
        const GameObject* point = find(mattress + "/Point 1");
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(character->transform().parent(), &point->transform()) << who << " on " << bed;
        EXPECT_EQ(character->getComponent<Animator>()->currentStateName(), "Lie");
        const Transform* sleepy = character->transform().find("Figure/Head/Sleepy");
        ASSERT_NE(sleepy, nullptr);
        EXPECT_GT(sleepy->gameObject().getComponent<SpriteRenderer>()->color.a, 0.0F) << "its eyes shut";
        stepSeconds(1.0F);  // the lying pose settles
        const Rect between = find(mattress)->getComponent<BoxCollider2D>()->bounds();
        // The union of the visible sprites, without empty or fully transparent ones, so hidden
        // parts cannot stretch the body. It stays unset when nothing is drawn, which the check
        // after the loop catches.
        std::optional<Rect> body;
        for (const SpriteRenderer* part : character->getComponentsInChildren<SpriteRenderer>(false)) {
            if (part->sprite.isNone() || part->color.a <= 0.0F) continue;
            body = body ? body->merged(part->bounds()) : part->bounds();
        }
        ASSERT_TRUE(body.has_value());
        // Only the width is compared, as the bed runs from left to right. With a mattress box from
        // 10 to 16, a body from 10.4 to 15.8 fits and one starting at 9.9 fails.
        EXPECT_GE(body->min.x, between.min.x) << who << "'s head sticks out past the head of the " << bed;
        EXPECT_LE(body->max().x, between.max().x) << who << "'s feet stick out past the foot of the " << bed;
    }
};

TEST_P(BedroomTest, ACharacterLaidOnABedLiesDownAsleep) {
    const BedCase& c = GetParam();
    lieOn(c.who, c.bed);
    // A grown-up, the longest of bodies, on the other bed of the same room.
    if (c.thenWho != nullptr) lieOn(c.thenWho, c.thenBed);
    EXPECT_EQ(loggedProblems(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Beds, BedroomTest,
    ::testing::Values(BedCase{"Girl", "Big Bed"}, BedCase{"Grandma", "Big Bed", "Mum", "Small Bed"},
                      BedCase{"Baby", "Small Bed"}, BedCase{"Boy", "Small Bed", "Grandpa", "Big Bed"}),
    [](const auto& info) {
        // Both halves go into the name, since one character and bed may come with different
        // followers. The second case becomes "Grandma_Big_Bed_then_Mum_Small_Bed" once caseName
        // has replaced the spaces.
        std::string name = std::string(info.param.who) + "_" + info.param.bed;
        if (info.param.thenWho != nullptr) {
            name += std::string("_then_") + info.param.thenWho + "_" + info.param.thenBed;
        }
        return caseName(name);
    });

// Derives from BedroomTest to use openBar. Its tests are plain TEST_F tests with no parameter, so
// they must not call GetParam().
class BirthdayTest : public BedroomTest {
  protected:
    void SetUp() override { openLocation("birthday_room"); }
};

TEST_F(BirthdayTest, TheGiftBoxKeepsItsPresentsUntilItIsOpened) {
    const std::string present = "Room/Gift/Inside/Point 1/Gift Teddy";
    lookAt(at("Room/Gift").x);
    // Waits before looking, so the presents must not merely start hidden but stay so while the box
    // is shut.
    stepSeconds(2.0F);
    EXPECT_EQ(world().findObject(present), nullptr) << "the shut box hides its presents";
    tapAt(at("Room/Gift"));
    stepSeconds(1.0F);
    GameObject* teddy = find(present);
    ASSERT_NE(teddy, nullptr) << "the open box shows its presents";
    ASSERT_NE(find("Room/Gift/Inside/Point 2/Gift Car"), nullptr);
    // Dropped 3 to the right of the box and low in the room, away from the box's own points, so
    // that it does not simply go back inside.
    drag(worldXY(*teddy), {at("Room/Gift").x + 3.0F, -3.6F}, 1.5F);
    EXPECT_FALSE(teddy->transform().isChildOf(find("Room/Gift")->transform())) << "a present comes out";
    EXPECT_TRUE(teddy->activeInHierarchy());
}

TEST_F(BirthdayTest, ABalloonGoesIntoAHandAndFloatsAboveItOnItsString) {
    lookAt(-5.0F);
    openBar();
    CharacterManager* sister = nullptr;
    for (CharacterManager* member : world().findObjectsOfType<CharacterManager>(true))
        if (member->gameObject().name() == "Sister") sister = member;
    ASSERT_NE(sister, nullptr);
    const Transform* torso = sister->transform().find("Figure/Torso");
    // The sister must be out of the bar and in the room before the balloon is brought to her; the
    // check after this drag confirms it.
    drag(torso->worldPosition().xy(), {-3.0F, -2.0F}, 1.5F);
    ASSERT_FALSE(inBar(sister->gameObject()));
    GameObject* balloon = find("Room/Balloons/Sky Balloon");
    ASSERT_NE(balloon, nullptr);
    // Index 1 has to match the handItem(1) asked for after the drag.
    GameObject* hand = sister->arrayOfHands[1].get();
    ASSERT_NE(hand, nullptr);
    // Taken by the middle of its collider and not by its position, because the pivot is the knot
    // at the end of the string, away from the balloon's body.
    const Rect body = balloon->getComponent<Collider2D>()->bounds();
    drag({body.min.x + body.size.x * 0.5F, body.min.y + body.size.y * 0.5F}, worldXY(*hand), 1.5F);
    ASSERT_EQ(sister->handItem(1), balloon) << "the balloon is in the hand";
    EXPECT_EQ(balloon->transform().parent(), &hand->transform().find("Point")->gameObject().transform());
    // The hand holds it where its string is tied: the picture rises above that point, clear of the arm.
    const Vec2 knot = balloon->transform().find("Knot")->worldPosition().xy();
    EXPECT_NEAR(distance(knot, worldXY(*balloon)), 0.0F, 1e-3F) << "the balloon's pivot is its knot";
    // The arm has risen into its holding pose by now: the knot is in the grip, not where it was before.
    const Vec2 grip = hand->transform().find("Point")->worldPosition().xy();
    // Looser than the pivot check above, which compares two points of the same object; this one
    // compares the balloon with an arm that has just moved. The grip is therefore read after the
    // drag has settled.
    EXPECT_NEAR(distance(knot, grip), 0.0F, 0.05F)
        << "the knot is " << knot.x - grip.x << ", " << knot.y - grip.y << " from the grip";
    const Rect picture = balloon->getComponent<SpriteRenderer>()->bounds();
    // The picture may reach at most 0.3 below the knot: with the knot at a height of 1.0, its
    // lower edge must lie above 0.7.
    EXPECT_GT(picture.min.y, knot.y - 0.3F) << "the balloon floats above the hand, not over the arm";
    EXPECT_EQ(loggedProblems(), "");
}

}  // namespace
}  // namespace sprout::test
