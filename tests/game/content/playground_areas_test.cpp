// What a child lets go over a piece of furniture goes onto it: characters held by the body over a seat or
// the bed take it, things let go over the sofa, the chair or a full shelf stand there rather than drop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/physics.h"
#include "engine/ui/rect_transform.h"
#include "game/characters/character_bar_controller.h"
#include "game/characters/character_manager.h"
#include "game/core/interactable.h"
#include "game/core/item_mover.h"
#include "game/props/tap_wobble.h"
#include "tests/game/content/content_fixture.h"

namespace sprout::test {
namespace {

using game::CharacterBarController;
using game::CharacterManager;

// Loads the shipped playground and plays a finger on it, then checks where things end up. The
// fixture adds camera moves, bar opening and ancestry checks to the content fixture, and the
// parameterized suites feed it drops of characters, drops of things and taps. A typical case moves
// the camera, finds its object, drags or taps through simulated touches, and compares the parent,
// pose, height or sound that results. The camera has to be moved before the touch, because the
// drop points are world positions that must be on the screen.
class PlaygroundAreas : public ContentFixture {
  protected:
    void SetUp() override {
        loadSceneFile("playground");
        stepSeconds(1.0F);  // the bar closes itself at start
    }

    // Changes x alone, keeping the camera's height and depth, and runs one frame so that whatever
    // follows the camera has moved before the next touch.
    void lookAt(float x) {
        Transform& view = Camera::main(world())->transform();
        view.setWorldPosition({x, view.worldPosition().y, view.worldPosition().z});
        step();
    }
    // A failed ASSERT leaves only this helper, not the test that called it, so the caller goes on
    // and fails at its own checks.
    void openBar() {
        GameObject* button = CharacterBarController::instance->characterPanelTransform.get();
        ASSERT_NE(button, nullptr);
        tapUi(*button);
        stepSeconds(1.0F);
        ASSERT_TRUE(CharacterBarController::instance->isCharacterPanelOpen);
    }
    CharacterManager* character(const std::string& name) {
        for (CharacterManager* found : world().findObjectsOfType<CharacterManager>(true)) {
            if (found->gameObject().name() == name) return found;
        }
        // Gives null for an unknown name without recording a failure, so the caller has to assert
        // on the result before using it.
        return nullptr;
    }
    // True when `object` hangs somewhere under the object at `path`.
    bool isUnder(const GameObject& object, const std::string& path) {
        // A path that finds nothing counts as "not under", so a renamed area shows as a failed
        // expectation rather than a null dereference.
        const GameObject* owner = find(path);
        return owner != nullptr && object.transform().isChildOf(owner->transform());
    }
};

// A character is held by the middle of its body, as a child holds it, and let go there.
struct CharacterDrop {
    const char* who;
    float look;      // camera x, so the drop is on the screen
    Vec2 body;       // where the middle of the body is let go
    const char* on;  // the area it must take
    // Name of the animator state the character must be in once it has been let go.
    const char* pose;
};

// GoogleTest finds this by argument type and prints it for a failing case in place of the raw
// bytes, so it must stay in the namespace of the struct.
void PrintTo(const CharacterDrop& drop, std::ostream* out) {
    *out << drop.who << " at (" << drop.body.x << ", " << drop.body.y << ") onto " << drop.on;
}

class CharacterOverFurniture : public PlaygroundAreas, public ::testing::WithParamInterface<CharacterDrop> {};

TEST_P(CharacterOverFurniture, TakesTheSeatOrBedUnderTheBody) {
    const CharacterDrop& drop = GetParam();
    // The bar is opened after the camera has moved, so the character is picked up at the position
    // it has in the final view.
    lookAt(drop.look);
    openBar();
    CharacterManager* who = character(drop.who);
    ASSERT_NE(who, nullptr);
    // The finger takes the character by the middle of its body.
    const Transform* torso = who->transform().find("Figure/Torso");
    ASSERT_NE(torso, nullptr);
    drag(torso->worldPosition().xy(), drop.body, 1.0F);
    EXPECT_TRUE(isUnder(who->gameObject(), drop.on)) << who->transform().path();
    EXPECT_EQ(who->gameObject().getComponent<Animator>()->currentStateName(), drop.pose);
}

// Each piece gets drops at several points and from different characters, because the torso's
// height above the feet need not be the same for each. The camera is placed to reach them: from x
// 2.5 the sofa drop at -4.0 lies 6.5 units to the left and the chair drop at 6.3 lies 3.8 to the
// right.
INSTANTIATE_TEST_SUITE_P(
    TheFamily, CharacterOverFurniture,
    ::testing::Values(CharacterDrop{"Girl", 2.5F, {-4.0F, -2.0F}, "Room/Furniture/Sofa/Seats", "Sit"},
                      CharacterDrop{"Girl", 2.5F, {-1.6F, -1.4F}, "Room/Furniture/Sofa/Seats", "Sit"},
                      CharacterDrop{"Boy", 2.5F, {-2.8F, -2.9F}, "Room/Furniture/Sofa/Seats", "Sit"},
                      CharacterDrop{"Boy", 2.5F, {6.1F, -2.0F}, "Room/Furniture/Chair/Seat", "Sit"},
                      CharacterDrop{"Grandpa", 2.5F, {6.3F, -1.0F}, "Room/Furniture/Chair/Seat", "Sit"},
                      CharacterDrop{"Mum", -19.0F, {-25.0F, -1.5F}, "Room/Furniture/Bed/Mattress", "Lie"},
                      CharacterDrop{"Girl", -19.0F, {-23.0F, -2.3F}, "Room/Furniture/Bed/Mattress", "Lie"},
                      CharacterDrop{
                          "Grandpa", -19.0F, {-27.0F, -1.0F}, "Room/Furniture/Bed/Mattress", "Lie"}));

// A thing carried from where it stands and let go over a piece of furniture.
struct ThingDrop {
    const char* thing;
    float look;
    Vec2 to;
    const char* on;
};

void PrintTo(const ThingDrop& drop, std::ostream* out) {
    *out << drop.thing << " at (" << drop.to.x << ", " << drop.to.y << ") onto " << drop.on;
}

class ThingOverFurniture : public PlaygroundAreas, public ::testing::WithParamInterface<ThingDrop> {};

TEST_P(ThingOverFurniture, StandsOnItAndDoesNotDrop) {
    const ThingDrop& drop = GetParam();
    lookAt(drop.look);
    // Looked up before the drag, since the path names the place where the thing starts; after the
    // drop the same object hangs under another parent and only the pointer still leads to it.
    GameObject* thing = find(drop.thing);
    ASSERT_NE(thing, nullptr) << drop.thing;
    drag(worldXY(*thing), drop.to, 1.5F);
    EXPECT_TRUE(isUnder(*thing, drop.on)) << thing->transform().path();
    // Being under the right parent is not enough: a thing that fell would rest at the floor's
    // height, so it must be more than one unit above that.
    EXPECT_GT(thing->transform().worldPosition().y, find("Room/Floor")->transform().worldPosition().y + 1.0F);
}

constexpr const char* kTableCup = "Room/Furniture/Table/Places/Point 1/Cup";
constexpr const char* kTeddy = "Room/Furniture/High Shelf/Places/Point 1/Teddy Bear";
// This book starts on top of another book, whose own "On Top" point holds it, so the path runs
// through a carried thing and not only through furniture.
constexpr const char* kMintBook = "Room/Furniture/High Shelf/Places/Point 3/Plum Book/On Top/Point/Mint Book";

// The last case expects a single point rather than the whole "Places" area, because the book must
// end up in the stack on that point. Its camera at x 15 keeps both ends in reach: the high shelf
// near 10.2 is about 4.8 units to the left and the drop at 18.2 is 3.2 to the right.
INSTANTIATE_TEST_SUITE_P(
    TheRoom, ThingOverFurniture,
    ::testing::Values(ThingDrop{kTableCup, 2.5F, {-2.8F, -1.6F}, "Room/Furniture/Sofa/Things"},
                      ThingDrop{kTableCup, 2.5F, {-4.9F, -0.8F}, "Room/Furniture/Sofa/Things"},
                      ThingDrop{kTableCup, 2.5F, {-1.2F, -2.3F}, "Room/Furniture/Sofa/Things"},
                      ThingDrop{kTableCup, 2.5F, {6.1F, -1.5F}, "Room/Furniture/Chair/Things"},
                      ThingDrop{kTableCup, 2.5F, {6.3F, -0.7F}, "Room/Furniture/Chair/Things"},
                      ThingDrop{kTeddy, 2.5F, {6.0F, -1.3F}, "Room/Furniture/Chair/Things"},
                      // The low shelf's top is full: a book let go over the book there stands on it.
                      ThingDrop{kMintBook, 15.0F, {18.2F, 0.2F}, "Room/Furniture/Low Shelf/Places/Point 1"}));

TEST_F(PlaygroundAreas, AnAppleLetGoOverTheFullLowShelfStandsOnItsBook) {
    lookAt(17.0F);
    GameObject* basket = find("Room/Furniture/Fruit Basket");
    ASSERT_NE(basket, nullptr);
    press(worldXY(*basket));
    step(2);
    // Kept as a pointer while the finger is still down, because the checks after the release need
    // the same apple.
    GameObject* apple = game::ItemMover::selectedItem.get();
    ASSERT_NE(apple, nullptr) << "the basket hands out a fruit into the finger";
    // Carries the fruit in eight equal parts, one per frame: frame 4 is halfway and frame 8 is
    // exactly the drop point. The cast matters, as integer division would give 0 until the last
    // frame and turn the path into one jump.
    for (int frame = 1; frame <= 8; ++frame) {
        moveTo(worldXY(*basket) +
               (Vec2{18.2F, 0.3F} - worldXY(*basket)) * (static_cast<float>(frame) / 8.0F));
        step();
    }
    release();
    stepSeconds(1.5F);
    // Asks for the shelf as a whole, so the apple may hang at any depth below it, including on the
    // book that fills the top.
    EXPECT_TRUE(isUnder(*apple, "Room/Furniture/Low Shelf")) << apple->transform().path();
    EXPECT_GT(apple->transform().worldPosition().y, 0.0F) << "on the shelf, not through it to the floor";
}

}  // namespace
}  // namespace sprout::test

namespace sprout::test {
namespace {

// A tap on a piece of the room where nothing carried lies over it.
struct RoomTap {
    // Path of the object that must carry the TapWobble; the tap point has to hit that object and
    // not something in front of it.
    const char* what;
    float look;
    Vec2 at;
};

void PrintTo(const RoomTap& tap, std::ostream* out) {
    *out << tap.what << " at (" << tap.at.x << ", " << tap.at.y << ")";
}

class TapOnTheRoom : public PlaygroundAreas, public ::testing::WithParamInterface<RoomTap> {};

TEST_P(TapOnTheRoom, AnswersWithASoundAndFurnitureWithAWobble) {
    const RoomTap& tap = GetParam();
    lookAt(tap.look);
    GameObject* object = find(tap.what);
    ASSERT_NE(object, nullptr);
    auto* wobble = object->getComponent<game::TapWobble>();
    ASSERT_NE(wobble, nullptr) << tap.what << " does not answer taps";
    // Other sounds, such as the scene's music, may be playing already, so the tap is judged by a
    // rise over this count and not by the count being above zero.
    const int before = audioOf(world())->mixer().playingCount();
    press(tap.at);
    step();
    release();
    step();
    EXPECT_GT(audioOf(world())->mixer().playingCount(), before) << "no sound";
    // A piece with no wobble angle set only has to make a sound; the movement is asked of those
    // with an angle above zero.
    if (wobble->wobbleDegrees > 0.0F) {
        EXPECT_TRUE(wobble->isWobbling());
    }
    stepSeconds(1.0F);
    EXPECT_FALSE(wobble->isWobbling()) << "it comes to rest";
}

INSTANTIATE_TEST_SUITE_P(
    TheRoom, TapOnTheRoom,
    ::testing::Values(RoomTap{"Room/Furniture/Bed", -19.0F, {-25.0F, -2.9F}},
                      RoomTap{"Room/Furniture/Wardrobe", -19.0F, {-17.8F, -3.0F}},
                      RoomTap{"Room/Furniture/Clothes Shelf Left", -10.0F, {-12.4F, -3.2F}},
                      RoomTap{"Room/Furniture/Sofa", 2.5F, {-2.8F, -3.0F}},
                      RoomTap{"Room/Furniture/Table", 2.5F, {3.0F, -3.2F}},
                      RoomTap{"Room/Furniture/Chair", 2.5F, {6.1F, -3.0F}},
                      RoomTap{"Room/Furniture/High Shelf", 12.0F, {10.2F, 0.7F}},
                      RoomTap{"Room/Furniture/Low Shelf", 19.0F, {19.6F, -2.8F}},
                      RoomTap{"Room/Wall Decor/Window", 2.5F, {3.0F, 3.6F}},
                      RoomTap{"Room/Wall Decor/Picture Flower", 2.5F, {-2.8F, 1.9F}},
                      RoomTap{"Room/Wall", 2.5F, {0.0F, 3.8F}}, RoomTap{"Room/Floor", 2.5F, {0.5F, -4.6F}}));

}  // namespace
}  // namespace sprout::test

namespace sprout::test {
namespace {

class BarButton : public PlaygroundAreas {
  protected:
    GameObject& button() { return *CharacterBarController::instance->characterPanelTransform; }
    // The largest and smallest scale the button shows over one breath of its pulse.
    std::pair<float, float> scaleRangeOverSeconds(float seconds) {
        // Both start beyond any real scale, so the first frame replaces them.
        float low = 1e9F;
        float high = 0.0F;
        // Counts sixty frames to the second: 1.7 seconds is 102 frames and 3.3 seconds is 198,
        // with the scale read after each one.
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0F); ++frame) {
            step();
            const float scale = button().transform().localScale().x;
            low = std::min(low, scale);
            high = std::max(high, scale);
        }
        return {low, high};
    }
};

TEST_F(BarButton, PulsesGentlyUntilItIsFirstUsedThenKeepsStill) {
    const auto [low, high] = scaleRangeOverSeconds(1.7F);
    // The smallest scale must be the resting size, so the pulse may only grow the button and never
    // shrink it below 1.
    EXPECT_NEAR(low, 1.0F, 0.01F);
    EXPECT_GT(high, 1.04F) << "a pulse the eye sees";
    EXPECT_LT(high, 1.15F) << "and a gentle one";
    // This tap is the first use that ends the pulse; the helper then waits a second, so the second
    // measurement starts after the opening.
    openBar();
    const auto [lowAfter, highAfter] = scaleRangeOverSeconds(3.3F);
    EXPECT_NEAR(lowAfter, 1.0F, 1e-3F);
    EXPECT_NEAR(highAfter, 1.0F, 1e-3F) << "still once used, open or closed";
}

TEST_F(BarButton, NothingCarriedStartsUnderIt) {
    // Along the whole room, at both ends and where the game starts.
    Camera& camera = *Camera::main(world());
    // Read before the loop, because lookAt moves this same camera.
    const float start = camera.transform().worldPosition().x;
    for (const float look : {start, -30.0F, 30.0F}) {
        lookAt(look);
        step();
        const Rect screen = button().getComponent<RectTransform>()->screenRect();
        // Things are compared in world units, so the button's screen corners are turned into world
        // points for the present camera position.
        const Vec3 low = camera.screenToWorldPoint({screen.min.x, screen.min.y, 0.0F});
        const Vec3 high = camera.screenToWorldPoint({screen.max().x, screen.max().y, 0.0F});
        const Rect covered = Rect::fromMinMax(low.xy(), high.xy());
        for (game::Interactable* thing : world().findObjectsOfType<game::Interactable>(false)) {
            // Whatever hangs under the bar, such as the waiting characters, belongs near the
            // button and is left out.
            if (thing->transform().isChildOf(CharacterBarController::instance->transform())) continue;
            const auto* touch = thing->gameObject().getComponent<Collider2D>();
            if (touch == nullptr) continue;
            // The message prints the camera's real x instead of the requested one, which shows
            // where it stood if something else moved it during the extra frame.
            EXPECT_FALSE(covered.overlaps(touch->bounds()))
                << thing->transform().path() << " lies under the bar's button with the camera at "
                << camera.transform().worldPosition().x;
        }
    }
}

}  // namespace
}  // namespace sprout::test
