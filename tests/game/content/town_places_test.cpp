// The town's places as shipped: each opens from its building on the map and runs clean, everything in it a
// child can touch lies in the room, is big enough for a fingertip and answers a tap with a sound, and the
// lift takes its riders between the supermarket and the restaurant and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_source.h"
#include "engine/graphics/particle_system.h"
#include "engine/physics/physics.h"
#include "game/audio/bg_sound_controller.h"
#include "game/characters/character_manager.h"
#include "game/core/game_manager.h"
#include "game/core/interactable.h"
#include "game/core/main_script.h"
#include "game/core/placing_object_data.h"
#include "game/mechanisms/lift_ride.h"
#include "game/mechanisms/vending_machine.h"
#include "tests/game/content/content_fixture.h"

namespace sprout::test {
namespace {

// A place of the town: its scene, the build index the map opens and the tune it plays.
struct TownPlace {
    const char* scene;
    int buildIndex;
    const char* tune;
};

void PrintTo(const TownPlace& place, std::ostream* out) {
    *out << place.scene;
}

constexpr TownPlace kPlaces[] = {
    {"supermarket", 4, "music_town"},
    {"restaurant", 6, "music_restaurant"},
    {"school", 9, "music_school"},
};

// The camera shows this much of a room across, at the design shape.
constexpr float kScreenWidth = 10.0F * 16.0F / 9.0F;

class TownPlaceFixture : public ContentFixture {
  protected:
    void openPlace(const char* scene) {
        loadSceneFile(scene);
        stepSeconds(2.1F);  // the bar closes itself, the lift wakes
    }
    ~TownPlaceFixture() override {
        if (game::LiftRide::current != nullptr) world().destroy(game::LiftRide::current->gameObject());
        step();
    }

    Rect roomBounds() {
        const GameObject* wall = game::MainScript::instance->bgTransform.get();
        return wall->getComponent<Collider2D>()->bounds();
    }
    void lookAt(float x) {
        Transform& view = Camera::main(world())->transform();
        view.setWorldPosition({x, view.worldPosition().y, view.worldPosition().z});
        step();
    }
    // The touchable things of the room: every collider but the room's own wall and floor, the placing areas
    // (which take what is let go over them), what stands under the camera (the bar and its family), the
    // machines' hidden stock, the lift's floor buttons (which leave the scene; the ride tests them) and the
    // triggers that notice a ball in the net or dirt under the broom, which no finger touches.
    std::vector<Collider2D*> touchables() {
        std::vector<Collider2D*> found;
        const GameObject* camera = &Camera::main(world())->gameObject();
        for (Collider2D* collider : world().findObjectsOfType<Collider2D>(false)) {
            const GameObject& object = collider->gameObject();
            const std::string path = object.transform().path();
            if (object.transform().isChildOf(camera->transform())) continue;
            if (object.getComponent<game::PlacingObjectData>() != nullptr || collider->isTrigger) continue;
            if (path == "Room/Wall" || path == "Room/Floor" || object.compareTag("Ground")) continue;
            if (path.starts_with("Room/Stock") || path.ends_with("Up Button") ||
                path.ends_with("Down Button"))
                continue;
            if (path.find("Pause") != std::string::npos || path.find("Curtain") != std::string::npos)
                continue;
            found.push_back(collider);
        }
        return found;
    }
    // The goods behind a vending machine's glass: tapped to choose, never carried, so they share the glass
    // with their neighbours and have a test of their own.
    std::vector<const Collider2D*> vendingGoods() {
        std::vector<const Collider2D*> goods;
        for (const game::VendingMachine* machine : world().findObjectsOfType<game::VendingMachine>(false)) {
            for (const auto& good : machine->ItemsInMachine)
                if (good.get() != nullptr) goods.push_back(good.get());
        }
        return goods;
    }
    // Where a corner button of the screen covers the room, in world units, at the present view.
    Rect worldRectOf(const std::string& button) {
        const GameObject* element = find(button);
        EXPECT_NE(element, nullptr) << button;
        if (element == nullptr) return {};
        const Rect screen = element->getComponent<RectTransform>()->screenRect();
        const Camera* camera = Camera::main(world());
        const Vec3 low = camera->screenToWorldPoint({screen.min.x, screen.min.y, 0});
        const Vec3 high = camera->screenToWorldPoint({screen.max().x, screen.max().y, 0});
        return Rect::fromMinMax({std::min(low.x, high.x), std::min(low.y, high.y)},
                                {std::max(low.x, high.x), std::max(low.y, high.y)});
    }
};

class TownPlaceTest : public TownPlaceFixture, public ::testing::WithParamInterface<TownPlace> {
  protected:
    void SetUp() override { openPlace(GetParam().scene); }
};

// A place of the town opened on a screen of one shape.
class TownStartViewTest : public TownPlaceFixture,
                          public ::testing::WithParamInterface<std::tuple<TownPlace, ScreenShape>> {
  protected:
    void SetUp() override {
        const ScreenShape shape = std::get<1>(GetParam());
        useScreen(shape.width, shape.height);
        openPlace(std::get<0>(GetParam()).scene);
    }
};

TEST_P(TownPlaceTest, OpensFromItsBuildingAndRunsWithoutAWarning) {
    std::ifstream file(assetFolder() / "scenes" / "build.json");
    const nlohmann::json build = nlohmann::json::parse(file);
    EXPECT_EQ(build["scenes"][GetParam().buildIndex], GetParam().scene);
    stepSeconds(2.0F);
    EXPECT_EQ(loggedProblems(), "");
}

TEST_P(TownPlaceTest, IsAtLeastThreeScreensAcrossWithItsOwnTuneAndThePausePanel) {
    EXPECT_GE(roomBounds().size.x, 3.0F * kScreenWidth);
    GameObject* music = find("BgSound");
    ASSERT_NE(music, nullptr);
    EXPECT_NE(music->getComponent<game::BgSoundController>(), nullptr);
    const auto* tune = music->getComponent<AudioSource>();
    ASSERT_NE(tune, nullptr);
    EXPECT_EQ(tune->clip.name, GetParam().tune);
    EXPECT_TRUE(tune->loop);
    EXPECT_TRUE(tune->isPlaying());
    EXPECT_NE(find("Main Camera/Character Bar"), nullptr) << "the family waits in the bar";
    EXPECT_NE(find("Pause Panel"), nullptr);
}

TEST_P(TownPlaceTest, EveryTouchableThingLiesInTheRoomAndIsBigEnoughForAFingertip) {
    const Rect room = roomBounds();
    const std::vector<Collider2D*> things = touchables();
    EXPECT_GE(things.size(), 40U) << "a place has at least forty things to act on";
    for (const Collider2D* collider : things) {
        const Rect box = collider->bounds();
        const std::string path = collider->gameObject().transform().path();
        EXPECT_TRUE(room.contains(box.center())) << path << " lies outside the room";
        EXPECT_GT(box.center().y, game::kCharacterBarTopY) << path << " lies under the bar";
        const std::vector<const Collider2D*> goods = vendingGoods();
        if (std::find(goods.begin(), goods.end(), collider) != goods.end()) continue;
        EXPECT_GE(std::min(box.size.x, box.size.y), kSmallestCarried - 1e-3F) << path << " is too small";
    }
}

// A finger on the pause, settings or bar button must hit the button: at the view a place opens with,
// nothing to act on reaches under one.
TEST_P(TownStartViewTest, NothingToActOnLiesUnderACornerButtonAtTheStartView) {
    const char* const buttons[] = {"Pause Panel/Pause", "Pause Panel/Others/Settings",
                                   "Main Camera/Character Bar/Bar Button Canvas/Bar Button"};
    for (const char* button : buttons) {
        const Rect covered = worldRectOf(button);
        for (const Collider2D* collider : touchables()) {
            const Rect box = collider->bounds();
            EXPECT_FALSE(box.overlaps(covered))
                << collider->gameObject().transform().path() << " (x " << box.min.x << " to " << box.max().x
                << ", y " << box.min.y << " to " << box.max().y << ") lies under " << button << " (x "
                << covered.min.x << " to " << covered.max().x << ", y " << covered.min.y << " to "
                << covered.max().y << ")";
        }
    }
}

TEST_P(TownPlaceTest, EveryTouchableThingAnswersATapWithASound) {
    std::vector<std::pair<std::string, Vec2>> targets;
    for (const Collider2D* collider : touchables())
        targets.emplace_back(collider->gameObject().transform().path(), collider->bounds().center());
    for (const auto& [path, at] : targets) {
        lookAt(at.x);
        const int before = audioOf(world())->mixer().playingCount();
        press(at);
        step();
        release();
        step();
        EXPECT_GT(audioOf(world())->mixer().playingCount(), before) << "no sound from a tap on " << path;
        stepSeconds(1.5F);
    }
    EXPECT_EQ(loggedProblems(), "");
}

TEST_P(TownPlaceTest, ATourOfDragsAcrossTheRoomLosesNothing) {
    std::vector<game::Interactable*> carried;
    for (game::Interactable* thing : world().findObjectsOfType<game::Interactable>(false)) {
        if (!thing->gameObject().transform().isChildOf(Camera::main(world())->transform()))
            carried.push_back(thing);
    }
    const size_t count = carried.size();
    ASSERT_GT(count, 0U);
    const Rect room = roomBounds();
    // Each thing goes a few units along the room and is let go on the floor or over another place.
    float shift = 3.0F;
    for (game::Interactable* thing : carried) {
        const Vec2 from = worldXY(thing->gameObject());
        if (!room.contains(from)) continue;
        lookAt(from.x);
        const Vec2 to{std::clamp(from.x + shift, room.min.x + 1.0F, room.max().x - 1.0F), -3.8F};
        drag(from, to, 0.5F);
        shift = -shift;
    }
    stepSeconds(2.0F);
    size_t kept = 0;
    for (game::Interactable* thing : world().findObjectsOfType<game::Interactable>(false)) {
        if (thing->gameObject().transform().isChildOf(Camera::main(world())->transform())) continue;
        ++kept;
        const Vec2 at = worldXY(thing->gameObject());
        EXPECT_TRUE(room.contains(at)) << thing->gameObject().transform().path() << " left the room";
        EXPECT_GT(at.y, game::kCharacterBarTopY)
            << thing->gameObject().transform().path() << " fell under it";
    }
    EXPECT_GE(kept, count) << "something carried was lost";
    EXPECT_EQ(loggedProblems(), "");
}

// Each good behind the glass answers a tap on itself: its touch area is its own, a small finger across,
// and a tap in the middle of it chooses that good and no neighbour.
TEST_P(TownPlaceTest, EachVendingGoodHasATouchAreaOfItsOwn) {
    constexpr float kSmallFinger = 0.8F;
    for (game::VendingMachine* machine : world().findObjectsOfType<game::VendingMachine>(false)) {
        const std::string name = machine->gameObject().transform().path();
        std::vector<Rect> areas;
        for (const auto& good : machine->ItemsInMachine) {
            ASSERT_NE(good.get(), nullptr) << name;
            areas.push_back(good->bounds());
        }
        for (size_t i = 0; i < areas.size(); ++i) {
            EXPECT_GE(std::min(areas[i].size.x, areas[i].size.y), kSmallFinger) << name << " good " << i;
            for (size_t j = i + 1; j < areas.size(); ++j)
                EXPECT_FALSE(areas[i].overlaps(areas[j])) << name << " goods " << i << " and " << j;
        }
        for (size_t i = areas.size(); i-- > 0;) {
            lookAt(areas[i].center().x);
            press(areas[i].center());
            step();
            release();
            step();
            EXPECT_EQ(machine->chosenItem(), static_cast<int>(i)) << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(TheTown, TownPlaceTest, ::testing::ValuesIn(kPlaces),
                         [](const auto& info) { return std::string(info.param.scene); });
// The town's places and the playground that stands in for them.
constexpr TownPlace kStartViewPlaces[] = {
    kPlaces[0], kPlaces[1], kPlaces[2], {"playground", -1, "music_town"}};
INSTANTIATE_TEST_SUITE_P(Shapes, TownStartViewTest,
                         ::testing::Combine(::testing::ValuesIn(kStartViewPlaces),
                                            ::testing::ValuesIn(kScreenShapes)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).scene) + "_" +
                                    std::get<1>(info.param).name;
                         });

// ---- The lift between the shop and the restaurant.

class TownLiftTest : public ContentFixture {
  protected:
    ~TownLiftTest() override {
        if (game::LiftRide::current != nullptr) world().destroy(game::LiftRide::current->gameObject());
        step();
    }
    void open(const std::string& scene) {
        ASSERT_TRUE(engine_.scenes().loadNow(scene)) << scene;
        step();
    }
    std::string sceneName() { return engine_.scenes().activeSceneName(); }
    Vec2 liftAt() { return worldXY(*find("Room/Lift")); }
    void lookAtLift() {
        Transform& view = Camera::main(world())->transform();
        view.setWorldPosition({liftAt().x + 6.0F, view.worldPosition().y, view.worldPosition().z});
        step();
    }
    void tapAt(Vec2 point) {
        press(point);
        step();
        release();
        step();
    }
};

TEST_F(TownLiftTest, TheTeddyRidesUpToTheRestaurantAndBackDownToTheShop) {
    open("supermarket");
    ASSERT_NE(find("Room/Lift/Cabin Floor/Spot Right/Teddy Bear"), nullptr);
    stepSeconds(2.1F);
    lookAtLift();
    tapAt(liftAt() + Vec2{2.85F, 0.6F});
    stepSeconds(3.0F);
    ASSERT_EQ(sceneName(), "restaurant");
    EXPECT_NE(find("Room/Lift/Cabin Floor/Spot Right/Teddy Bear"), nullptr) << "the teddy rode along";

    stepSeconds(2.1F);
    lookAtLift();
    tapAt(liftAt() + Vec2{2.85F, -0.5F});
    stepSeconds(3.0F);
    ASSERT_EQ(sceneName(), "supermarket");
    EXPECT_NE(find("Room/Lift/Cabin Floor/Spot Right/Teddy Bear"), nullptr) << "and back down";
    EXPECT_EQ(loggedProblems(), "");
}

}  // namespace
}  // namespace sprout::test

namespace sprout::test {
namespace {

// ---- The restaurant's kitchen: pans on the stove, food into the pan, onto plates and into hands.

class KitchenTest : public ContentFixture {
  protected:
    void SetUp() override {
        loadSceneFile("restaurant");
        stepSeconds(2.1F);
        Transform& view = Camera::main(world())->transform();
        view.setWorldPosition({13.0F, view.worldPosition().y, view.worldPosition().z});
        step();
    }
    Vec2 at(const std::string& path) {
        const GameObject* object = find(path);
        EXPECT_NE(object, nullptr) << path;
        return object != nullptr ? worldXY(*object) : Vec2{};
    }
    // Carries the thing at `from` to `to` and lets it settle there.
    void carry(const std::string& from, Vec2 to) {
        const Vec2 start = at(from);
        drag(start, to, 1.0F);
    }
    const Transform* parentOf(const std::string& path) {
        const GameObject* object = find(path);
        return object != nullptr ? object->transform().parent() : nullptr;
    }
};

TEST_F(KitchenTest, FoodGoesIntoThePanOnTheStoveThenOntoAPlateAndIntoTheCooksHand) {
    const std::string inPan = "Oven/Hob/Point/Pan/In The Pan/Point";
    ASSERT_NE(find("Oven/Hob/Point/Pan"), nullptr) << "a pan stands on the stove";
    carry("Room/Low Shelf/Jar Spot/Point 1/Banana", at(inPan));
    EXPECT_EQ(parentOf(inPan + "/Banana"), &find(inPan)->transform());

    const std::string plate = "Room/Low Shelf/Places/Point 1/Plate/On Top/Point";
    ASSERT_NE(find(plate), nullptr);
    carry(inPan + "/Banana", at(plate));
    EXPECT_NE(find(plate + "/Banana"), nullptr) << "from the pan onto the plate";

    const std::string hand = "Cook/Figure/Arm Right/Hand Right/PlacingObjectForRightHand/Point";
    carry(plate + "/Banana", at(hand));
    EXPECT_NE(find(hand + "/Banana"), nullptr) << "and into the cook's hand";
    EXPECT_EQ(loggedProblems(), "");
}

TEST_F(KitchenTest, APanFromTheShelfTakesTheStoveOnceItIsFreeAndTheSwitchLightsTheFlame) {
    carry("Oven/Hob/Point/Pan", at("Room/Counter/Places/Point 2"));
    ASSERT_EQ(find("Oven/Hob/Point")->transform().childCount(), 0U) << "the stove is free";
    carry("Room/Kitchen Shelf/Places/Point 1/Pan", at("Oven/Hob/Point"));
    EXPECT_NE(find("Oven/Hob/Point/Pan"), nullptr) << "the shelf's pan sits on the stove";

    const auto* flame = find("Oven/Hob/Flame")->getComponent<ParticleSystem>();
    ASSERT_NE(flame, nullptr);
    EXPECT_FALSE(flame->isPlaying());
    press(at("Stove Switch"));
    step();
    release();
    step();
    EXPECT_TRUE(flame->isPlaying());
    const auto* sizzle = find("Stove Switch")->getComponent<AudioSource>();
    ASSERT_NE(sizzle, nullptr);
    EXPECT_TRUE(sizzle->isPlaying());
    EXPECT_EQ(sizzle->clip.name, "cooking_sizzle");
    press(at("Stove Switch"));
    step();
    release();
    step();
    EXPECT_FALSE(flame->isPlaying()) << "and puts it out";
    EXPECT_EQ(loggedProblems(), "");
}

}  // namespace
}  // namespace sprout::test
