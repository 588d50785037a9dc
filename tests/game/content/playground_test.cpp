// The playground as shipped: it opens for the town's places and runs clean; its places, the bar, the sizes
// and the depth of what stands where follow the game's rules; and a child's first moves there do what they
// should.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/animation_data.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/graphics/graphics.h"
#include "engine/physics/physics.h"
#include "game/audio/bg_sound_controller.h"
#include "game/audio/sound_manager.h"
#include "game/characters/character_bar_controller.h"
#include "game/characters/character_manager.h"
#include "game/characters/cloth_attacher_objects.h"
#include "game/core/attacher_objects.h"
#include "game/core/camera_controller.h"
#include "game/core/interactable.h"
#include "game/core/item_mover.h"
#include "game/core/main_script.h"
#include "game/core/placing_object_data.h"
#include "game/core/thread_renderer.h"
#include "tests/game/content/content_fixture.h"

namespace sprout::test {
namespace {

using game::CharacterBarController;
using game::CharacterManager;
using game::Interactable;
using game::PlacingObjectData;

// Checks the shipped playground in two ways: first its data, by walking the loaded scene and
// comparing positions, sizes, drawing orders and references with the game's rules, then its
// behaviour, by carrying things and characters with simulated touches. The fixture loads the
// scene, lets the bar close, and offers lookups and carrying helpers that the tests share. Tests
// that need a character move the camera if necessary, open the bar, carry the character into the
// room, and only then act on it. The bar line below separates the two regions: what belongs to the
// bar lies at or under it, what belongs to the room lies above.
constexpr float kBarLine = game::kCharacterBarTopY;  // -5.14: bar points at or below, room places above

class PlaygroundTest : public ContentFixture {
  protected:
    void SetUp() override {
        loadSceneFile("playground");
        // The bar closes itself at start, in 0.8 s.
        stepSeconds(1.0F);
    }

    CharacterBarController& bar() { return *CharacterBarController::instance; }
    // Judged by ancestry, so the hands of a character waiting in the bar count as in the bar too,
    // and stop counting once that character is carried into the room.
    bool inBar(const GameObject& object) { return object.transform().isChildOf(bar().transform()); }
    Camera& camera() { return *Camera::main(world()); }

    CharacterManager* character(const std::string& name) {
        for (CharacterManager* found : world().findObjectsOfType<CharacterManager>(true)) {
            if (found->gameObject().name() == name) return found;
        }
        // Records the failure here but still returns null, and the test goes on; callers assert on
        // the pointer before they use it.
        ADD_FAILURE() << "no character " << name;
        return nullptr;
    }
    // The placing areas of the rooms: everything but the hands of the characters standing in the bar.
    std::vector<PlacingObjectData*> roomAreas() {
        // The result holds for the moment of the call. Once a character has left the bar its hands
        // would be listed as well, so the tests ask for this while the family is still waiting.
        std::vector<PlacingObjectData*> areas;
        for (PlacingObjectData* area : world().findObjectsOfType<PlacingObjectData>(true)) {
            if (!inBar(area->gameObject())) areas.push_back(area);
        }
        return areas;
    }
    // The things a child carries about: every draggable object but the characters.
    std::vector<Interactable*> carriedThings() {
        std::vector<Interactable*> things;
        for (Interactable* thing : world().findObjectsOfType<Interactable>(true)) {
            // Characters can be found as Interactables too, so the cast is what sorts them out.
            if (dynamic_cast<CharacterManager*>(thing) == nullptr) things.push_back(thing);
        }
        return things;
    }

    void openBar() {
        GameObject* button = bar().characterPanelTransform.get();
        // A failed ASSERT ends this helper only; the calling test continues and shows the trouble
        // in its later checks.
        ASSERT_NE(button, nullptr);
        tapUi(*button);
        stepSeconds(1.0F);
        ASSERT_TRUE(bar().isCharacterPanelOpen);
    }
    // Moves the camera along the room (as a pan would), with the bar under it.
    void lookAt(float x) {
        // Height and depth are kept, so heights measured against the bar line stay comparable
        // after the move.
        Transform& view = camera().transform();
        view.setWorldPosition({x, view.worldPosition().y, view.worldPosition().z});
        step();
    }
    // Takes a character where a finger would, a little above its feet, and lets its feet go at `feet`: the
    // finger keeps the distance it took the character at.
    void carryCharacter(CharacterManager& who, Vec2 feet) {
        // The grip is one unit in the character's own scale. At a scale of 0.5 the finger takes
        // hold 0.5 above the feet and lets go 0.5 above the target, and since the same offset is
        // added to both ends, the feet travel exactly from where they stand to `feet`.
        const Vec2 grip = Vec2{0.0F, 1.0F} * who.transform().lossyScale().y;
        drag(worldXY(who.gameObject()) + grip, feet + grip);
    }

    // Relies on the character having an Animator, which the test of the waiting family asserts for
    // each of them.
    static std::string stateOf(CharacterManager& who) {
        return who.gameObject().getComponent<Animator>()->currentStateName();
    }
};

TEST_F(PlaygroundTest, StandsInForThePlacesOfTheTownAndRunsWithoutAWarning) {
    // The list holds bare scene names; the folder and the ".json" ending are added when each one
    // is looked up. A missing or malformed list makes the parser throw, which fails the test.
    std::ifstream file(assetFolder() / "scenes" / "build.json");
    const nlohmann::json build = nlohmann::json::parse(file);
    // The count is exact, so adding or removing a scene in the build list means changing this
    // number as well.
    ASSERT_EQ(build["scenes"].size(), 10U);
    for (const auto& scene : build["scenes"]) {
        EXPECT_TRUE(std::filesystem::exists(assetFolder() / "scenes" / (scene.get<std::string>() + ".json")))
            << scene << " has no scene file";
    }
    // Lets the scene run for two more seconds, so that problems logged by its frames are caught
    // along with those from loading.
    stepSeconds(2.0F);
    EXPECT_EQ(loggedProblems(), "");
}

TEST_F(PlaygroundTest, HasItsTouchRootCameraPanSoundsAndMusic) {
    // Asserted first, since the lines below go through the instance and would crash on null.
    ASSERT_NE(game::MainScript::instance, nullptr);
    const GameObject* background = game::MainScript::instance->bgTransform.get();
    ASSERT_NE(background, nullptr);
    EXPECT_NE(background->getComponent<SpriteRenderer>(), nullptr);
    EXPECT_NEAR(game::MainScript::maxHeightFromCenter, 5.0F, 1e-3F) << "the wall is the room's full height";
    EXPECT_NE(camera().gameObject().getComponent<game::CameraController>(), nullptr);
    ASSERT_NE(game::ItemMover::instance, nullptr);
    // Looks the layer up by name, so renaming it in the project or dropping it from the mask fails
    // here before touches stop reaching things.
    EXPECT_TRUE(
        game::ItemMover::instance->interactableLayer.contains(world().layers().find("InteractableObject")));
    ASSERT_NE(game::SoundManager::instance, nullptr);
    EXPECT_NE(game::SoundManager::instance->effectSource.get(), nullptr);
    EXPECT_NE(game::SoundManager::instance->loopSource.get(), nullptr);
    GameObject* music = find("BgSound");
    ASSERT_NE(music, nullptr);
    EXPECT_NE(music->getComponent<game::BgSoundController>(), nullptr);
    const auto* tune = music->getComponent<AudioSource>();
    ASSERT_NE(tune, nullptr);
    EXPECT_EQ(tune->clip.name, "music_home");
    EXPECT_TRUE(tune->loop);
    // Nothing in the test starts the tune, so it has to be playing by itself after the second
    // spent in the setup.
    EXPECT_TRUE(tune->isPlaying());
}

TEST_F(PlaygroundTest, BarPointsLieBelowTheRoomLineAndEveryRoomPlaceAboveIt) {
    // The line is a fixed world height while the bar goes with the camera, so the comparison means
    // something only with the camera at its resting height.
    ASSERT_NEAR(camera().transform().worldPosition().y, 0.0F, 1e-4F) << "the camera at rest";
    // An ASSERT inside leaves only the lambda, so a failure while closed still lets the room
    // checks run; `when` tells the two calls apart.
    auto checkBar = [&](const char* when) {
        // Without this an empty list would pass, because the loop would have nothing to check.
        ASSERT_FALSE(bar().arrayOfStandingPoints.empty());
        for (const ObjectRef& point : bar().arrayOfStandingPoints) {
            ASSERT_TRUE(point);
            // A point exactly on the line counts as the bar's, which is why this allows equality
            // and the room checks below do not.
            EXPECT_LE(point->transform().worldPosition().y, kBarLine)
                << when << ": " << point->transform().path();
        }
    };
    checkBar("closed");
    for (PlacingObjectData* area : roomAreas()) {
        for (const ObjectRef& point : area->arrayOfPoints) {
            ASSERT_TRUE(point);
            EXPECT_GT(point->transform().worldPosition().y, kBarLine) << point->transform().path();
        }
        // The points alone are not enough: an area's collider can reach lower than its points, so
        // its bottom edge must stay above the line too.
        if (const auto* box = area->gameObject().getComponent<Collider2D>()) {
            EXPECT_GT(box->bounds().min.y, kBarLine) << "all of " << area->transform().path();
        }
    }
    // The ground is held to the same rule by its collider's lower edge, which keeps the floor out
    // of the bar's region.
    for (GameObject* ground : world().findObjectsWithTag("Ground")) {
        const auto* box = ground->getComponent<Collider2D>();
        ASSERT_NE(box, nullptr) << ground->transform().path();
        EXPECT_GT(box->bounds().min.y, kBarLine) << ground->transform().path();
    }
    // A character is taken out of the open bar: its points must still be below the line then.
    openBar();
    checkBar("open");
}

TEST_F(PlaygroundTest, EveryCarriedThingIsAtLeastOneAndAHalfUnitsAcross) {
    const std::vector<Interactable*> things = carriedThings();
    // Guards against a lookup that finds little or nothing, which would let the loop pass without
    // proving anything.
    ASSERT_GT(things.size(), 20U);
    for (Interactable* thing : things) {
        const auto* picture = thing->gameObject().getComponent<SpriteRenderer>();
        ASSERT_NE(picture, nullptr) << thing->transform().path();
        // Only the width is measured; the small allowance keeps a picture of exactly the minimum
        // width from failing through rounding.
        EXPECT_GE(picture->bounds().size.x, kSmallestCarried - 1e-3F) << thing->transform().path();
    }
}

TEST_F(PlaygroundTest, ThingsOnAPlaceAreItsOnlyChildAndDrawnAtItsOrder) {
    int placed = 0;
    for (PlacingObjectData* area : roomAreas()) {
        for (const ObjectRef& point : area->arrayOfPoints) {
            const Transform& holder = point->transform();
            // Empty places are allowed and are not counted.
            if (holder.childCount() == 0) continue;
            ++placed;
            EXPECT_EQ(holder.childCount(), 1U) << holder.path() << " holds one thing";
            auto* thing = holder.child(0)->gameObject().getComponent<Interactable>();
            ASSERT_NE(thing, nullptr) << holder.path();
            // Set in the scene data, the thing must carry the same mark it has after being put
            // down by hand; one lying on the floor has it false.
            EXPECT_TRUE(thing->ChildOfPAO) << thing->transform().path();
            // As if it had been put there: drawn just in front of its place, which also makes the thing on
            // top of a stack the one a finger takes.
            EXPECT_EQ(thing->GetLowesetSortingOrder(), area->getSortingOrderToPlace())
                << thing->transform().path();
            EXPECT_EQ(thing->returnSortingLayer(), 0) << thing->transform().path();
        }
    }
    // Shows that enough occupied places were really examined, as the empty ones are skipped above.
    EXPECT_GT(placed, 20);
}

TEST_F(PlaygroundTest, ReadsBackToFrontWallFloorFurnitureThingsAndCharacters) {
    const int wall = game::MainScript::instance->bgTransform->getComponent<SpriteRenderer>()->sortingOrder;
    // Starts from the wall's order and is raised by each piece of furniture. The whole room has to
    // be walked before the value is used, so the things on the floor are checked in a second loop.
    int highestFurniture = wall;
    for (SpriteRenderer* sprite : find("Room")->getComponentsInChildren<SpriteRenderer>(true)) {
        // The wall is itself a sprite of the room and cannot be in front of itself.
        if (&sprite->gameObject() == game::MainScript::instance->bgTransform.get()) continue;
        EXPECT_GT(sprite->sortingOrder, wall) << sprite->transform().path() << " in front of the wall";
        // Sprites belonging to something that can be carried must not raise the furniture's limit,
        // or a thing on the floor would have to be drawn in front of itself.
        if (sprite->gameObject().getComponentInParent<Interactable>() == nullptr) {
            highestFurniture = std::max(highestFurniture, sprite->sortingOrder);
        }
    }
    // Things standing free on the floor, and characters let go there, are drawn in front of the furniture.
    for (Interactable* thing : carriedThings()) {
        // Things on shelves and tables take their order from their place, so this rule is only for
        // those that start on the ground.
        if (!thing->isAlreadyOnGround) continue;
        EXPECT_GT(thing->GetLowesetSortingOrder(), highestFurniture) << thing->transform().path();
    }
    EXPECT_GT(game::MainScript::instance->minimumSortingOrderForScene, highestFurniture);
}

TEST_F(PlaygroundTest, TheFamilyWaitsInTheBarAndEveryPoseOfThePlacesExists) {
    std::set<std::string> names;
    for (CharacterManager* who : world().findObjectsOfType<CharacterManager>(true)) {
        names.insert(who->gameObject().name());
        EXPECT_TRUE(who->isInCharacterBar);
        EXPECT_TRUE(inBar(who->gameObject()));
        // A zero local position means the character stands exactly on the point of the bar that
        // holds it.
        EXPECT_EQ(who->transform().localPosition(), (Vec3{0, 0, 0}));
        const Animator* animator = who->gameObject().getComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        ASSERT_NE(animator->controllerData(), nullptr);
        // Seats, beds and hands name the pose to take: every character must have it.
        ASSERT_FALSE(who->arrayOfAreasToCollideWith.empty());
        for (const auto& collider : who->arrayOfAreasToCollideWith) {
            ASSERT_TRUE(collider) << who->gameObject().name();
            const auto* area = collider->gameObject().getComponent<PlacingObjectData>();
            ASSERT_NE(area, nullptr);
            // An area may name no pose, and then there is nothing for the animator to provide.
            if (!area->clipToPlay.empty()) {
                // findState gives an index, and a negative one means that this character's
                // controller has no such state.
                EXPECT_GE(animator->controllerData()->findState(area->clipToPlay), 0)
                    << who->gameObject().name() << " cannot " << area->clipToPlay;
            }
        }
    }
    EXPECT_EQ(names, (std::set<std::string>{"Girl", "Boy", "Mum", "Grandpa"}));
}

// ---- A child's first moves.

TEST_F(PlaygroundTest, ACupCarriedFromTheTableStandsOnTheHighShelf) {
    GameObject* cup = find("Room/Furniture/Table/Places/Point 1/Cup");
    GameObject* place = find("Room/Furniture/High Shelf/Places/Point 2");
    ASSERT_TRUE(cup != nullptr && place != nullptr);
    drag(worldXY(*cup), worldXY(*place));
    // The parent must be that very point and not merely something on the shelf, so a cup caught by
    // a neighbouring point fails.
    EXPECT_EQ(cup->transform().parent(), &place->transform());
    EXPECT_NEAR(cup->transform().worldPosition().y, place->transform().worldPosition().y, 1e-3F);
    auto* shelf = find("Room/Furniture/High Shelf/Places")->getComponent<PlacingObjectData>();
    // The order must now be the shelf's and not the one the cup had on the table, or it would be
    // drawn wrongly among its new neighbours.
    EXPECT_EQ(cup->getComponent<Interactable>()->GetLowesetSortingOrder(), shelf->getSortingOrderToPlace());
}

TEST_F(PlaygroundTest, AThingLetGoInTheAirFallsToTheFloor) {
    GameObject* teddy = find("Room/Furniture/High Shelf/Places/Point 1/Teddy Bear");
    GameObject* floor = find("Room/Floor");
    ASSERT_TRUE(teddy != nullptr && floor != nullptr);
    // Right of the shelf, over the open floor.
    const Vec2 air = worldXY(*find("Room/Furniture/High Shelf")) + Vec2{3.6F, 0.5F};
    // The short last argument has the first check catch the teddy still well above the floor; the
    // second that follows gives it time to land.
    drag(worldXY(*teddy), air, 0.1F);
    EXPECT_GT(teddy->transform().worldPosition().y, floor->transform().worldPosition().y + 1.0F) << "falling";
    stepSeconds(1.0F);
    EXPECT_NEAR(teddy->transform().worldPosition().y, floor->transform().worldPosition().y, 1e-3F);
    // Landing on the floor must leave it unattached, unlike a thing standing on a place.
    EXPECT_FALSE(teddy->getComponent<Interactable>()->ChildOfPAO);
}

TEST_F(PlaygroundTest, ACharacterFromTheBarSitsOnTheSofa) {
    openBar();
    CharacterManager* girl = character("Girl");
    GameObject* seat = find("Room/Furniture/Sofa/Seats/Point 1");
    ASSERT_TRUE(girl != nullptr && seat != nullptr);
    carryCharacter(*girl, worldXY(*seat));
    EXPECT_EQ(girl->transform().parent(), &seat->transform());
    EXPECT_FALSE(girl->isInCharacterBar);
    EXPECT_EQ(stateOf(*girl), "Sit");
    // The character must be back at a scale of exactly 1 after leaving the bar, so the comparison
    // has no allowance.
    EXPECT_EQ(girl->transform().localScale().x, 1.0F) << "full size in the room";
}

TEST_F(PlaygroundTest, GrandpaLiesDownInBedAndTheBedTakesNoOneElse) {
    lookAt(-19.0F);
    openBar();
    CharacterManager* grandpa = character("Grandpa");
    GameObject* pillow = find("Room/Furniture/Bed/Mattress/Point 1");
    ASSERT_TRUE(grandpa != nullptr && pillow != nullptr);
    carryCharacter(*grandpa, worldXY(*pillow));
    EXPECT_EQ(grandpa->transform().parent(), &pillow->transform());
    EXPECT_EQ(stateOf(*grandpa), "Lie");
    // The mattress takes a character through its collider, so having it disabled while Grandpa
    // lies there keeps a second one from being placed on him.
    EXPECT_FALSE(find("Room/Furniture/Bed/Mattress")->getComponent<BoxCollider2D>()->enabled());
}

TEST_F(PlaygroundTest, ADressFromTheShelfDressesMumAndTheOldOneLiesFolded) {
    lookAt(-13.0F);
    openBar();
    CharacterManager* mum = character("Mum");
    ASSERT_NE(mum, nullptr);
    const Vec2 standing{-15.0F, -3.9F};
    carryCharacter(*mum, standing);
    ASSERT_FALSE(mum->isInCharacterBar);
    // Read before the drop, because the swap overwrites it and the old number is needed to check
    // what the shelf dress has become.
    const int wornBefore = mum->currentDressNumber;

    GameObject* dress = find("Room/Furniture/Clothes Shelf Left/Shelves/Point 1/Dress Tomato");
    ASSERT_NE(dress, nullptr);
    auto* cloth = dress->getComponent<game::ClothAttacherObjects>();
    const int offered = cloth->currentIndexHolding;
    // If both numbers were equal the swap would change nothing and the checks below could not tell
    // it from a failure.
    ASSERT_NE(offered, wornBefore);
    drag(worldXY(*dress), worldXY(mum->gameObject()) + Vec2{0.0F, 2.5F});
    // Tied to the exact text the game logs, so rewording that message breaks this test.
    EXPECT_TRUE(log::captured("Changing Clothes"));
    EXPECT_EQ(mum->currentDressNumber, offered);
    EXPECT_TRUE(mum->arrayOfDress[static_cast<size_t>(offered)]->activeSelf());
    EXPECT_FALSE(mum->arrayOfDress[static_cast<size_t>(wornBefore)]->activeSelf());
    // The two numbers trade places: if Mum wears 0 and the shelf offers 2, she ends up with dress
    // 2 active and dress 0 inactive, while the carried garment now holds 0 and shows the folded
    // picture for 0.
    EXPECT_EQ(cloth->currentIndexHolding, wornBefore);
    EXPECT_EQ(dress->getComponent<SpriteRenderer>()->sprite,
              cloth->arrayOfFoldedTextures[static_cast<size_t>(wornBefore)]);
}

TEST_F(PlaygroundTest, TheJarPoursGrainsOnlyWhileItIsHeld) {
    lookAt(19.0F);
    GameObject* jar = find("Room/Furniture/Low Shelf/Jar Spot/Point 1/Jar Of Grains");
    ASSERT_NE(jar, nullptr);
    auto* grains = jar->getComponentInChildren<ParticleSystem>();
    ASSERT_NE(grains, nullptr);
    EXPECT_FALSE(grains->isPlaying());
    press(worldXY(*jar));
    step();
    // Moves the jar clear of its spot while the finger stays down; the following 0.7 seconds give
    // it time to turn and start pouring.
    moveTo(worldXY(*jar) + Vec2{-2.0F, 1.0F});
    stepSeconds(0.7F);
    EXPECT_TRUE(grains->isPlaying());
    // The absolute value accepts a tip to either side, as long as it goes past lying flat.
    EXPECT_GT(std::fabs(normalizedDegrees(jar->transform().worldEulerAngles().z)), 90.0F) << "tipped over";
    release();
    stepSeconds(1.0F);
    EXPECT_FALSE(grains->isPlaying());
    EXPECT_NEAR(normalizedDegrees(jar->transform().worldEulerAngles().z), 0.0F, 0.5F) << "upright again";
}

TEST_F(PlaygroundTest, TheBasketPutsAFruitInTheFinger) {
    // From x 12 both the basket and the table are in reach, so the fruit can be carried without
    // moving the camera.
    lookAt(12.0F);
    GameObject* basket = find("Room/Furniture/Fruit Basket");
    GameObject* table = find("Room/Furniture/Table/Places/Point 2");
    ASSERT_TRUE(basket != nullptr && table != nullptr);
    const Vec2 onBasket = worldXY(*basket);
    press(onBasket);
    // The finger stays down while the basket hands out the fruit, because the fruit is given into
    // the hold that is already there.
    step(2);
    GameObject* fruit = game::ItemMover::selectedItem.get();
    ASSERT_NE(fruit, nullptr) << "the first tap hands out a fruit into the finger";
    EXPECT_EQ(fruit->name(), "Apple");
    moveTo(worldXY(*table));
    // The jump to the table is made in one move, so the fruit gets a few frames to arrive before
    // it is let go.
    step(3);
    release();
    stepSeconds(1.0F);
    EXPECT_EQ(fruit->transform().parent(), &table->transform());
}

TEST_F(PlaygroundTest, ABalloonPutInAHandStaysThereOnItsThread) {
    lookAt(19.9F);
    openBar();
    CharacterManager* girl = character("Girl");
    ASSERT_NE(girl, nullptr);
    carryCharacter(*girl, {22.6F, -3.9F});
    ASSERT_FALSE(girl->isInCharacterBar);
    GameObject* balloon = find("Room/Balloons/Sky Balloon");
    ASSERT_NE(balloon, nullptr);
    GameObject* hand = girl->arrayOfHands[1].get();
    ASSERT_NE(hand, nullptr);
    drag(worldXY(*balloon), worldXY(*hand));
    // The balloon hangs under the hand's first child, the point that holds things, and not under
    // the hand itself.
    EXPECT_EQ(balloon->transform().parent(), hand->transform().child(0));
    const game::ThreadRenderer* thread = balloon->getComponent<game::AttacherObjects>()->thread();
    ASSERT_NE(thread, nullptr);
    // The last thread point is the end tied to the balloon, so it must coincide with the "Knot"
    // under it after the balloon has moved into the hand.
    const Vec3 looseEnd = thread->arrayOfThreadPoints.back()->transform().worldPosition();
    const Vec3 knot = balloon->transform().find("Knot")->worldPosition();
    EXPECT_NEAR(looseEnd.x, knot.x, 1e-3F);
    EXPECT_NEAR(looseEnd.y, knot.y, 1e-3F);
    // Searching backwards from position 0 can only match at the start, so this is a prefix test: a
    // state whose name continues after "HoldRight" passes too.
    EXPECT_EQ(stateOf(*girl).rfind("HoldRight", 0), 0U)
        << stateOf(*girl) << ": the hand holds the thread as it holds a cup";
}

// ---- A garment over every part of a standing character's body dresses it.

struct DressHeightCase {
    float height;  // along the standing girl's body, 0 at her feet and 1 at the top of her head
};

// Repeats one dressing test at several heights of the body, on the same fixture and carrying
// helpers as the tests above.
class PlaygroundDressingTest : public PlaygroundTest,
                               public ::testing::WithParamInterface<DressHeightCase> {};

TEST_P(PlaygroundDressingTest, AGarmentDroppedAnywhereOnAStandingGirlDressesHerAndTheOldOneLiesOnTheFloor) {
    lookAt(-13.0F);
    openBar();
    CharacterManager* girl = character("Girl");
    ASSERT_NE(girl, nullptr);
    carryCharacter(*girl, {-15.0F, -3.9F});
    ASSERT_FALSE(girl->isInCharacterBar);
    game::ClothAttacherObjects* dress = nullptr;
    // Picks a garment by what it is instead of by path. It must be tagged as a dress, fit a child,
    // and lie within 8 units of x -13, so one at -18 is accepted and one at -4 is not. The loop
    // does not stop at a match, so the last one found is used.
    for (auto* cloth : world().findObjectsOfType<game::ClothAttacherObjects>()) {
        const bool forChildren =
            std::find(cloth->bodyShapes.begin(), cloth->bodyShapes.end(), "child") != cloth->bodyShapes.end();
        if (cloth->gameObject().compareTag("Dress") && forChildren &&
            std::abs(cloth->transform().worldPosition().x + 13.0F) < 8.0F)
            dress = cloth;
    }
    ASSERT_NE(dress, nullptr) << "a child's dress near the girl";
    const int offered = dress->currentIndexHolding;
    const Vec2 feet = worldXY(girl->gameObject());
    // Her height comes from the collider, scaled to world units. With a collider 4 units tall at
    // scale 1, the 0.95 case lets the dress go 3.8 above her feet.
    const float tall =
        girl->gameObject().getComponent<BoxCollider2D>()->size.y * girl->transform().lossyScale().y;
    drag(worldXY(dress->gameObject()), feet + Vec2{0.0F, tall * GetParam().height});
    EXPECT_EQ(girl->currentDressNumber, offered) << "at " << GetParam().height << " of her height";
    // After the swap the carried object stands for the garment she took off, so it is this object
    // that must have come down to the floor.
    EXPECT_NEAR(dress->transform().worldPosition().y, find("Room/Floor")->transform().worldPosition().y,
                1e-3F)
        << "what she took off lies on the floor, not in the air";
}

// Runs from just above the feet to just below the top of the head, so a gap anywhere among these
// parts of the body shows as its own failing case.
INSTANTIATE_TEST_SUITE_P(Heights, PlaygroundDressingTest,
                         ::testing::Values(DressHeightCase{0.1F}, DressHeightCase{0.3F},
                                           DressHeightCase{0.5F}, DressHeightCase{0.7F},
                                           DressHeightCase{0.95F}));

}  // namespace
}  // namespace sprout::test
