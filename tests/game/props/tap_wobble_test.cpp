// Tap wobble: a press on the furniture rocks it about its base with a sound and brings it back exactly;
// a press on something carried, on a nearer answering object or a drag along the wall gives nothing.
#include "game/props/tap_wobble.h"

#include <cmath>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/graphics/graphics.h"
#include "game/core/interactable.h"
#include "tests/game/audio/sound_scene.h"
#include "tests/game/game_fixture.h"

namespace sprout::game {
namespace {

// A wall that answers taps only, a chair in front of it, a cup on the chair's seat.
const char* const kRoom = R"(,
    {"name": "Wall", "components": [
        {"type": "SpriteRenderer", "sprite": "playground/wall_tile", "sortingOrder": -100},
        {"type": "BoxCollider2D"},
        {"type": "TapWobble", "tapSound": "tap_wall", "wobbleDegrees": 0, "squash": 0, "waitForTap": true}]},
    {"name": "Chair", "position": [-2, -1.5, 0], "components": [
        {"type": "SpriteRenderer", "sprite": "playground/chair", "sortingOrder": -20},
        {"type": "BoxCollider2D"},
        {"type": "TapWobble", "tapSound": "tap_wood", "wobbleDegrees": 4}],
     "children": [{"name": "Cup", "position": [0, 0.5, 0], "layer": "InteractableObject", "components": [
        {"type": "SpriteRenderer", "sprite": "items/cup", "sortingOrder": -19},
        {"type": "BoxCollider2D", "size": [1.6, 1.6]},
        {"type": "Interactable"}]}]},
    {"name": "Picture", "position": [3, 2, 0], "components": [
        {"type": "SpriteRenderer", "sprite": "playground/picture_flower", "sortingOrder": -90},
        {"type": "BoxCollider2D"},
        {"type": "TapWobble", "tapSound": "tap_picture", "wobbleDegrees": 5, "squash": 0, "swingFromTop": true}]})";

// An angle in degrees brought into (-180, 180].
float signedDegrees(float degrees) {
    const float d = std::fmod(degrees, 360.0F);
    return d > 180.0F ? d - 360.0F : (d <= -180.0F ? d + 360.0F : d);
}

class TapWobbleTest : public test::GameFixture {
  protected:
    void SetUp() override {
        loadScene(test::soundScene(kRoom));
        find("BgSound")->getComponent<AudioSource>()->stop();
        step();
    }
    TapWobble& wobble(const std::string& path) { return *find(path)->getComponent<TapWobble>(); }
    int playing() { return audioOf(world())->mixer().playingCount(); }
    void tap(Vec2 at) {
        press(at);
        step();
        release();
        step();
    }
    // The picture's corners in the world, to see where it turns about.
    static Vec2 worldPointOf(const GameObject& object, Vec2 local) {
        return object.transform().transformPoint({local.x, local.y, 0.0F}).xy();
    }
};

TEST_F(TapWobbleTest, APressRocksTheChairOnItsBaseWithASoundAndItComesBackExactly) {
    GameObject& chair = *find("Chair");
    const Vec3 restPosition = chair.transform().localPosition();
    const Vec2 baseCentre = worldPointOf(chair, {0.0F, -1.5F});
    const int before = playing();
    press({-2.0F, -2.6F});  // on the legs, below the cup
    step();
    EXPECT_TRUE(wobble("Chair").isWobbling());
    EXPECT_EQ(playing(), before + 1) << "the tap sound";
    float largest = 0.0F;
    for (int frame = 0; frame < 10; ++frame) {
        step();
        largest = std::max(largest, std::fabs(signedDegrees(chair.transform().localEulerAngles().z)));
        const Vec2 base = worldPointOf(chair, {0.0F, -1.5F});
        EXPECT_NEAR(base.x, baseCentre.x, 1e-3F) << "the base stays on the floor";
        EXPECT_NEAR(base.y, baseCentre.y, 1e-3F) << "the base stays on the floor";
    }
    EXPECT_GT(largest, 1.0F) << "a rock the eye sees";
    release();
    stepSeconds(1.0F);
    EXPECT_FALSE(wobble("Chair").isWobbling());
    test::expectNear(chair.transform().localPosition(), restPosition, 1e-6F);
    test::expectNear(chair.transform().localScale(), {1, 1, 1}, 1e-6F);
    EXPECT_EQ(chair.transform().localEulerAngles().z, 0.0F);
}

TEST_F(TapWobbleTest, APictureSwingsFromItsTop) {
    GameObject& picture = *find("Picture");
    const float halfHeight = picture.getComponent<SpriteRenderer>()->localRect().size.y * 0.5F;
    const Vec2 nail = worldPointOf(picture, {0.0F, halfHeight});
    const Vec2 bottom = worldPointOf(picture, {0.0F, -halfHeight});
    tap({3.0F, 2.0F});
    step(4);
    const Vec2 nailNow = worldPointOf(picture, {0.0F, halfHeight});
    EXPECT_NEAR(nailNow.x, nail.x, 1e-3F);
    EXPECT_NEAR(nailNow.y, nail.y, 1e-3F);
    EXPECT_GT(std::fabs(worldPointOf(picture, {0.0F, -halfHeight}).x - bottom.x), 0.02F)
        << "the bottom swings";
}

TEST_F(TapWobbleTest, APressOnTheCupLeavesTheChairStill) {
    const int before = playing();
    press(find("Chair/Cup")->transform().worldPosition().xy());
    step();
    EXPECT_FALSE(wobble("Chair").isWobbling());
    EXPECT_EQ(playing(), before) << "no furniture sound under a pick-up";
}

TEST_F(TapWobbleTest, OnlyTheNearestAnswersAndTheWallWaitsForATapThatStaysPut) {
    const int before = playing();
    tap({-2.0F, -2.6F});  // the chair, in front of the wall
    EXPECT_EQ(playing(), before + 1) << "the chair's sound, not the wall's too";

    stepSeconds(1.0F);
    const int quiet = playing();
    press({5.0F, 0.0F});  // the bare wall: nothing yet
    step();
    EXPECT_EQ(playing(), quiet);
    for (int frame = 1; frame <= 6; ++frame) {  // a drag along the room is no tap
        moveTo({5.0F - static_cast<float>(frame) * 0.5F, 0.0F});
        step();
    }
    release();
    step();
    EXPECT_EQ(playing(), quiet);
    tap({5.0F, 0.0F});
    EXPECT_EQ(playing(), quiet + 1) << "a tap on the wall pats it";
}

}  // namespace
}  // namespace sprout::game
