// Characters let go over chairs, beds, floors and nothing at all; their hands, poses, wardrobe and the
// bed's collider switch.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/game/characters/bar_and_character/character_scene.h"

namespace sprout::test {
namespace {

using game::CharacterManager;
using game::ItemMover;
using game::PlacingObjectData;

class CharacterTest : public CharacterSceneTest {
  protected:
    // Leaves the rest of the layout at its defaults. The default layout includes the cup, which
    // giveCup needs, so tests that want no cup set withCup to false themselves.
    RoomLayout boyInRoom() {
        RoomLayout layout;
        layout.room = {{.name = "Boy", .position = kStandPlace}};
        return layout;
    }
    // Puts the cup into a hand of the boy as a finger would.
    void giveCup(int handIndex) {
        // The index is used unchecked, so a room must be loaded and the index must be 0 or 1.
        // These tests count on 0 being the hand that poses, which locks the pose, and 1 being the
        // hand that does not.
        const GameObject& hand = *character("Boy").arrayOfHands[static_cast<size_t>(handIndex)];
        drag(worldXY(object("Cup")), worldXY(hand));
    }
};

TEST_F(CharacterTest, StartsOnTheFloorWithItsWardrobeAndHandsRead) {
    loadRoom(boyInRoom());
    CharacterManager& boy = character("Boy");
    EXPECT_EQ(parentName(boy.gameObject()), "Room");
    EXPECT_FALSE(boy.isInCharacterBar);
    // Nothing clears the captured log between loading and this check, so the message has to come
    // from the landing that happens while the room loads.
    EXPECT_TRUE(log::captured("OnGround"));
    EXPECT_EQ(boy.currentDressNumber, 1);
    EXPECT_EQ(boy.currentShoesNumber, 0);
    // Landing on the floor switches the hands on.
    EXPECT_TRUE(character("Boy").arrayOfHands[0]->getComponent<BoxCollider2D>()->enabled());
    EXPECT_EQ(world().layers().nameOf(boy.gameObject().layer()), "InteractableObject");
}

TEST_F(CharacterTest, SitsOnTheNearestFreeSeatWithTheChairsPoseSoundAndOrder) {
    RoomLayout layout = boyInRoom();
    // Placed on the seat and marked as on the ground, the girl is seated by the loading itself.
    // That takes Seat0 before the boy is moved at all.
    layout.room.push_back({.name = "Girl", .position = kSeat0, .onGround = true});
    loadRoom(layout);
    GameObject& girl = character("Girl").gameObject();
    ASSERT_EQ(parentName(girl), "Seat0") << "the girl starts seated";
    // Her hands were on in the scene; seated, they take no items.
    EXPECT_FALSE(character("Girl").arrayOfHands[1]->getComponent<BoxCollider2D>()->enabled());

    CharacterManager& boy = character("Boy");
    // The handler captures this counter by reference, so it has to outlive the steps below in
    // which the event fires.
    int placedEvents = 0;
    // The event hands over the point that was taken, not the chair that owns it, hence the check
    // for the seat's name.
    object("Chair").getComponent<PlacingObjectData>()->addObjectPlacedHandler([&](ObjectRef point) {
        ++placedEvents;
        EXPECT_EQ(point->name(), "Seat1");
    });
    // Counted just before the carry, so that sounds already playing do not pass for the chair's
    // own.
    const int soundsBefore = playingSounds();
    // Let go right over the taken seat: the free one next to it is the nearest free point.
    carry(boy.gameObject(), kSeat0, 0.0F);
    // The sit is looked at twice. After 0.1 s the parent, pose and sound are already set while the
    // event count is still 0. After 0.3 s more, 0.4 s in all, the slide has ended and the event
    // has come exactly once.
    stepSeconds(0.1F);
    EXPECT_EQ(parentName(boy.gameObject()), "Seat1");
    EXPECT_TRUE(boy.ChildOfPAO);
    EXPECT_GT(playingSounds(), soundsBefore) << "the chair's placed sound";
    EXPECT_EQ(pose(boy.gameObject()), "Sit");
    EXPECT_EQ(placedEvents, 0) << "the placed event waits for the slide";

    stepSeconds(0.3F);
    EXPECT_EQ(placedEvents, 1);
    EXPECT_NEAR(distance(worldXY(boy.gameObject()), kSeat1), 0.0F, 1e-3F);
    // Sitting must not leave the boy at the size he had while carried, so the scale is compared
    // exactly with the one he remembers as his own.
    EXPECT_EQ(boy.transform().localScale(), boy.originalScale);
    EXPECT_EQ(boy.GetLowesetSortingOrder(), kSittingOrder);
    for (SpriteRenderer* sprite : boy.sortingRenderers()) EXPECT_EQ(sprite->sortingLayerName, "Default");
    // A seated character's hands take no items.
    EXPECT_FALSE(character("Boy").arrayOfHands[0]->getComponent<BoxCollider2D>()->enabled());
    // The hold flag has to be down again once the slide is over, or it would stay up for whatever
    // is moved next.
    EXPECT_FALSE(ItemMover::stop);
    // He remembers the chair here, although his parent is the seat under it.
    EXPECT_EQ(boy.lastInteractedWithObject.get(), &object("Chair"));
}

TEST_F(CharacterTest, ASeatedCharacterStandsUpWhenLiftedAndLeavesHerSeatFree) {
    RoomLayout layout;
    layout.room = {{.name = "Girl", .position = kSeat0, .onGround = true}};
    loadRoom(layout);
    CharacterManager& girl = character("Girl");
    ASSERT_EQ(parentName(girl.gameObject()), "Seat0");
    ASSERT_EQ(pose(girl.gameObject()), "Sit");

    // The press takes effect in the frame that follows, so a step is needed before the selected
    // item, the pose and the parent can be read.
    press(gripOf(girl.gameObject()));
    step();
    ASSERT_EQ(ItemMover::selectedItem.get(), &girl.gameObject());
    EXPECT_EQ(pose(girl.gameObject()), "Stand") << "up from the chair as soon as she is taken";
    EXPECT_EQ(parentName(girl.gameObject()), "(root)");
    EXPECT_FALSE(girl.ChildOfPAO);
    EXPECT_EQ(object("Seat0").transform().childCount(), 0U) << "the seat is free for someone else";

    // Set down on the floor she stays standing, her hands ready.
    const Vec2 target = kStandPlace + (gripOf(girl.gameObject()) - worldXY(girl.gameObject()));
    // Move and release each get a frame of their own. Without the step between them, the release
    // could be handled before she has followed the finger to the target.
    moveTo(target);
    step();
    release();
    step();
    stepSeconds(1.0F);
    EXPECT_EQ(pose(girl.gameObject()), "Stand");
    EXPECT_TRUE(girl.arrayOfHands[1]->getComponent<BoxCollider2D>()->enabled());
}

TEST_F(CharacterTest, AnItemInAPosingHandKeepsTheCharacterOffTheChair) {
    loadRoom(boyInRoom());
    CharacterManager& boy = character("Boy");
    giveCup(0);
    ASSERT_EQ(parentName(object("Cup")), "Point");
    // This lock is the precondition for the rest of the test. With a free pose she or he could sit
    // down, as the seat tests show, and the landing below would prove nothing.
    ASSERT_FALSE(boy.isAllowToChangeAnimation) << "the posing hand locks the pose";
    ASSERT_EQ(pose(boy.gameObject()), "Hold");

    carry(boy.gameObject(), kSeat1, 1.0F);
    EXPECT_EQ(parentName(boy.gameObject()), "Floor") << "it drops to the floor below the chair";
    EXPECT_NEAR(boy.transform().worldPosition().y, kFloorY, 1e-3F);
    EXPECT_FALSE(boy.ChildOfPAO);
    EXPECT_EQ(pose(boy.gameObject()), "Hold");
    // Adding up both seats catches a boy, or a cup, left behind on either one, not just on the
    // seat he was let go over.
    EXPECT_EQ(object("Seat0").transform().childCount() + object("Seat1").transform().childCount(), 0U);
}

// One place to let go. The test works out the expected height from the place itself, so no landing
// height is stored here.
struct HoldingLandingCase {
    const char* name;
    Vec2 letGo;
};
void PrintTo(const HoldingLandingCase& c, std::ostream* out) {
    *out << c.name;
}

class HoldingLandingTest : public CharacterTest, public ::testing::WithParamInterface<HoldingLandingCase> {};

TEST_P(HoldingLandingTest, ACharacterHoldingSomethingIsReadyToTakeMoreWhereverItLands) {
    loadRoom(boyInRoom());
    CharacterManager& boy = character("Boy");
    giveCup(0);
    ASSERT_FALSE(boy.isAllowToChangeAnimation) << "the posing hand keeps it off seats";

    carry(boy.gameObject(), GetParam().letGo, 1.0F);

    // Let go below -3 he is already on the floor and stays at that height, otherwise he ends at
    // kFloorY. So {-6, -3.3} expects -3.3, while {-4, 1} expects kFloorY.
    EXPECT_NEAR(boy.transform().worldPosition().y, GetParam().letGo.y < -3.0F ? GetParam().letGo.y : kFloorY,
                1e-3F);
    // Both hands are checked, including the one that already holds the cup. Landing has to switch
    // on the two colliders whatever they carry.
    for (int hand = 0; hand < 2; ++hand) {
        EXPECT_TRUE(boy.arrayOfHands[static_cast<size_t>(hand)]->getComponent<BoxCollider2D>()->enabled())
            << GetParam().name << ": hand " << hand;
    }
    EXPECT_EQ(parentName(object("Cup")), "Point") << "the cup is still in the hand";
}

// The third case uses a real seat. The boy cannot take it with his pose locked, so he has to end
// on the floor like the one let go in the air.
INSTANTIATE_TEST_SUITE_P(Landings, HoldingLandingTest,
                         ::testing::Values(HoldingLandingCase{"OnTheFloor", {-6.0F, -3.3F}},
                                           HoldingLandingCase{"FromTheAir", {-4.0F, 1.0F}},
                                           HoldingLandingCase{"OffTheChair", kSeat1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterTest, LyingDownOnTheBedLetsGoOfWhatTheHandsHold) {
    loadRoom(boyInRoom());
    CharacterManager& boy = character("Boy");
    // It has to be hand 1. A cup in hand 0 locks the pose, and a boy with a locked pose is kept
    // off seats, so he might never lie down.
    giveCup(1);
    ASSERT_EQ(parentName(object("Cup")), "Point");
    ASSERT_TRUE(boy.isAllowToChangeAnimation) << "the right hand does not pose";

    carry(boy.gameObject(), kPillow, 1.5F);
    EXPECT_EQ(parentName(boy.gameObject()), "Pillow");
    EXPECT_EQ(pose(boy.gameObject()), "Lie");
    GameObject& cup = object("Cup");
    // The cup must be gone from both sides of the link: the hand no longer reports an item, and
    // the cup no longer has the hand's point as its parent.
    EXPECT_EQ(boy.handItem(1), nullptr);
    EXPECT_NE(parentName(cup), "Point");
    EXPECT_NEAR(cup.transform().worldPosition().y, kFloorY, 1e-3F) << "the cup fell to the floor";
    // The cup's scale is compared with the one it remembers, so a size taken over from the hand or
    // the boy would show here.
    EXPECT_EQ(cup.transform().localScale(), cup.getComponent<game::Interactable>()->originalScale);
}

TEST_F(CharacterTest, TheBedSwitchesItsColliderOffWhileSomeoneLiesOnIt) {
    RoomLayout layout = boyInRoom();
    layout.withCup = false;
    loadRoom(layout);
    CharacterManager& boy = character("Boy");
    const auto* bedBox = object("Bed").getComponent<BoxCollider2D>();
    carry(boy.gameObject(), kPillow, 0.1F);
    ASSERT_EQ(parentName(boy.gameObject()), "Pillow");
    // One more frame after the boy has the pillow as his parent, so that the bed can notice him
    // and switch its collider.
    step();
    EXPECT_FALSE(bedBox->enabled());

    // Taken away again: on in the next frame.
    press(gripOf(boy.gameObject()));
    // The first step lifts him off the pillow, which the parent check confirms. The bed then gets
    // one more frame to find itself empty and switch its box on.
    step();
    ASSERT_EQ(parentName(boy.gameObject()), "(root)");
    step();
    EXPECT_TRUE(bedBox->enabled());
}

TEST_F(CharacterTest, LetGoInTheAirItJoinsTheFloorsParentThenGlidesOntoTheFloor) {
    loadRoom(boyInRoom());
    CharacterManager& boy = character("Boy");
    carry(boy.gameObject(), {-4.0F, 1.0F}, 0.0F);
    stepSeconds(0.1F);
    // Two parents in turn: Room while he glides, Floor once he has landed. Code that reads the
    // parent during the fall therefore sees Room.
    EXPECT_EQ(parentName(boy.gameObject()), "Room");
    EXPECT_GT(boy.transform().worldPosition().y, kFloorY + 0.1F) << "still gliding";
    stepSeconds(0.5F);
    EXPECT_EQ(parentName(boy.gameObject()), "Floor");
    EXPECT_NEAR(boy.transform().worldPosition().y, kFloorY, 1e-3F);
    // The glide is straight down, so x keeps the value he was let go at.
    EXPECT_NEAR(boy.transform().worldPosition().x, -4.0F, 1e-3F);
    EXPECT_FALSE(ItemMover::stop);
}

TEST_F(CharacterTest, LetGoOverNothingItGoesBackToItsPickUpPlaceAndIsReleasedThere) {
    loadRoom(boyInRoom());
    CharacterManager& boy = character("Boy");
    // Loading this room already logs "OnGround", as the first test shows. Without clearing, the
    // check below would pass even if he were never released a second time.
    log::clearCapture();
    carry(boy.gameObject(), kNowhere);
    EXPECT_NEAR(distance(worldXY(boy.gameObject()), kStandPlace), 0.0F, 1e-3F);
    EXPECT_EQ(parentName(boy.gameObject()), "Room") << "released again where it was picked up: on the floor";
    EXPECT_TRUE(log::captured("OnGround"));
    // The expected size is read from the bar, so the test holds whatever the factor is set to.
    // Only x and y are scaled, z stays 1.
    const float factor = bar().CharacterScalingUpFactor;
    EXPECT_EQ(boy.transform().localScale(), (Vec3{factor, factor, 1.0F}));
    EXPECT_FALSE(ItemMover::stop);
}

TEST_F(CharacterTest, APickUpPlaceOverNothingIsTriedOnceAndKept) {
    RoomLayout layout;
    // Here even the place he was picked up from has nothing below it. The second release finds
    // nothing either, and it has to end there with him kept in place, not sent back again without
    // end.
    layout.room = {{.name = "Boy", .position = {7.5F, 0.0F}, .onGround = false}};
    layout.withCup = false;
    loadRoom(layout);
    CharacterManager& boy = character("Boy");
    carry(boy.gameObject(), kNowhere);
    EXPECT_NEAR(distance(worldXY(boy.gameObject()), {7.5F, 0.0F}), 0.0F, 1e-3F);
    EXPECT_EQ(parentName(boy.gameObject()), "(root)");
    EXPECT_FALSE(ItemMover::stop);
}

TEST_F(CharacterTest, PicksUpFromTheBarAndLetGoOverNothingItGoesBackToTheBar) {
    RoomLayout layout;
    // Ann is the second entry, so her point is Point1. A return that simply took the first point
    // would show up as Point0.
    layout.barPoints = {-6.0F, -2.0F};
    layout.bar = {{}, {.name = "Ann", .scale = 0.7F}};
    layout.withCup = false;
    loadRoom(layout);
    openBar();
    CharacterManager& ann = character("Ann");
    carry(ann.gameObject(), kNowhere);
    EXPECT_EQ(parentName(ann.gameObject()), "Point1") << "its own point is the nearest free one";
    // A local position of exactly zero means she sits on the point itself and not merely near it.
    EXPECT_EQ(ann.transform().localPosition(), (Vec3{0, 0, 0}));
    EXPECT_EQ(ann.transform().localScale(), (Vec3{0.7F, 0.7F, 1.0F}));
    EXPECT_TRUE(ann.isInCharacterBar);
    for (SpriteRenderer* sprite : ann.gameObject().getComponentsInChildren<SpriteRenderer>()) {
        EXPECT_EQ(sprite->sortingLayerName, "Character_Layer");
    }
}

TEST_F(CharacterTest, SwitchedOffAndOnASeatedCharacterTakesBackItsPose) {
    loadRoom(boyInRoom());
    CharacterManager& boy = character("Boy");
    carry(boy.gameObject(), kSeat0);
    ASSERT_EQ(pose(boy.gameObject()), "Sit");
    // The clip to come back to is stored while he sits, before anything is switched off. The rest
    // of the test depends on it.
    ASSERT_EQ(boy.MyClipOnDisable, "Sit");

    GameObject& room = object("Room");
    room.setActive(false);
    // Overwrites the pose while the room is off. A "Sit" seen afterwards can then only have been
    // set by switching the room on, not left over from before.
    boy.gameObject().getComponent<Animator>()->play("Stand");
    log::clearCapture();
    room.setActive(true);
    EXPECT_EQ(pose(boy.gameObject()), "Sit");
    EXPECT_TRUE(log::captured("Character Sit"));
}

TEST_F(CharacterTest, ACharacterInTheBarKeepsItsDefaultPoseWhenShownAgain) {
    RoomLayout layout;
    layout.bar = {{.name = "Ann", .scale = 0.7F}};
    layout.withCup = false;
    loadRoom(layout);
    CharacterManager& ann = character("Ann");
    // Gives Ann a stored clip that a seated character would take back. In the bar it has to be
    // ignored, so "Stand" below is a real result and not just the lack of anything to play.
    ann.SetMyAnimationName("Sit");
    log::clearCapture();
    openBar();
    EXPECT_EQ(pose(ann.gameObject()), "Stand");
    EXPECT_FALSE(log::captured("Character Sit"));
}

struct HandSearchCase {
    bool withHands;
};

class CharacterHandSearchTest : public CharacterTest, public ::testing::WithParamInterface<HandSearchCase> {};

TEST_P(CharacterHandSearchTest, FindsItsHandsByNameOrKeepsTwoEmptyEntries) {
    RoomLayout layout;
    layout.room = {
        {.name = "Boy", .position = kStandPlace, .autoGetParts = true, .withHands = GetParam().withHands}};
    layout.withCup = false;
    loadRoom(layout);
    CharacterManager& boy = character("Boy");
    // Two entries are required in both cases, so that code using index 0 or 1 stays inside the
    // array even for a character without hands.
    ASSERT_EQ(boy.arrayOfHands.size(), 2U);
    if (GetParam().withHands) {
        EXPECT_EQ(boy.arrayOfHands[0]->name(), "PlacingObjectForLeftHand");
        EXPECT_EQ(boy.arrayOfHands[1]->name(), "PlacingObjectForRightHand");
    } else {
        EXPECT_TRUE(boy.arrayOfHands[0].isNone());
        EXPECT_TRUE(boy.arrayOfHands[1].isNone());
    }
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutHands, CharacterHandSearchTest,
                         ::testing::Values(HandSearchCase{true}, HandSearchCase{false}));

TEST_F(CharacterTest, AHandListShorterThanTwoIsFilledUpWithEmptyEntries) {
    RoomLayout layout = boyInRoom();
    // The search for parts has to be on, since it is what finds the right hand for the entry that
    // the scene leaves out.
    layout.room[0].autoGetParts = true;
    layout.withCup = false;
    // The layout has no setting for a short hand list, so the finished scene text is parsed,
    // changed and loaded in place of the original.
    json scene = json::parse(roomJson(layout));
    for (json& object : scene["objects"]) {
        if (object["name"] != "Room") continue;
        for (json& child : object["children"]) {
            if (child["name"] != "Boy") continue;
            for (json& component : child["components"]) {
                // Writes a list with one empty entry. The names on the way here must match the
                // scene, since a mismatch would skip the change without any failure at this point.
                if (component["type"] == "CharacterManager")
                    component["arrayOfHands"] = json::array({nullptr});
            }
        }
    }
    loadRoomText(scene.dump());
    CharacterManager& boy = character("Boy");
    ASSERT_EQ(boy.arrayOfHands.size(), 2U);
    EXPECT_EQ(boy.arrayOfHands[1]->name(), "PlacingObjectForRightHand");
    EXPECT_FALSE(log::capturedLines().empty());
}

TEST_F(CharacterTest, ChangesGarmentsOnlyToIndicesInsideItsArrays) {
    loadRoom(boyInRoom());
    CharacterManager& boy = character("Boy");
    GameObject& dress0 = *boy.arrayOfDress[0];
    GameObject& dress1 = *boy.arrayOfDress[1];

    // Changing the garment switches the variants but leaves currentDressNumber at the 1 it was
    // loaded with. Whoever calls this has to store the new number.
    boy.ChangeMyDressTo(0);
    EXPECT_TRUE(dress0.activeSelf());
    EXPECT_FALSE(dress1.activeSelf());
    EXPECT_EQ(boy.currentDressNumber, 1) << "the caller keeps the number";

    // The two nearest wrong values: -1 lies just before the first dress and 2 just past the
    // second.
    for (const int outside : {-1, 2}) {
        SCOPED_TRACE(outside);
        // Cleared in each round, so that the warning for -1 cannot pass for the one expected for
        // 2.
        log::clearCapture();
        boy.ChangeMyDressTo(outside);
        EXPECT_TRUE(dress0.activeSelf()) << "the worn dress stays on";
        EXPECT_FALSE(log::capturedLines().empty());
    }
    boy.ChangeMyShoesTo(-1);
    EXPECT_TRUE(boy.arrayOfShoes[0]->activeSelf());
}

TEST_F(CharacterTest, NoActiveGarmentLeavesTheNumberAtMinusOne) {
    loadRoom(boyInRoom());
    CharacterManager& boy = character("Boy");
    boy.arrayOfShoes[0]->setActive(false);
    // Set by hand, since loading had stored 0. The call that follows must find no active shoes and
    // so leave -1 in place.
    boy.currentShoesNumber = -1;
    boy.GetActiveShoesNumber();
    EXPECT_EQ(boy.currentShoesNumber, -1);
    // Dress 1 is still active from loading, so both are on now. The result is 1, not 0, because a
    // later active entry replaces an earlier one.
    boy.arrayOfDress[0]->setActive(true);
    boy.GetActiveDressNumber();
    EXPECT_EQ(boy.currentDressNumber, 1) << "the last active entry wins";
}

}  // namespace
}  // namespace sprout::test
