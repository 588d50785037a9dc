// Room doors and the lift in the mechanisms rooms, worked as a child would: through the door into the
// playground and back, and up in the lift with the girl and her teddy and down again.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/ui/ui.h"
#include "game/characters/character_manager.h"
#include "game/core/camera_controller.h"
#include "game/core/game_manager.h"
#include "game/core/interactable.h"
#include "game/core/item_mover.h"
#include "game/mechanisms/door_scripts.h"
#include "game/mechanisms/elevator_handling.h"
#include "game/mechanisms/lift_ride.h"
#include "game/shell/splash_controller.h"
#include "mechanism_fixture.h"

namespace sprout::test {
namespace {

using game::GameManager;

// Plays the room door and the lift in loaded scenes, by taps, direct button clicks and counted
// frames, and checks the state at chosen moments on the way. Every test opens "mechanisms"; the
// lift tests then let its first 2 s pass before a tap is meant to count. A ride sets the holds in
// GameManager, ItemMover and CameraController, changes the scene behind the curtain and hands its
// passengers to the next lift, while LiftRide::current marks it as under way. Those holds and that
// pointer are shared by the whole process, so a ride still running when a test ends is destroyed
// before the engine goes.
class DoorLiftTest : public MechanismFixture {
  protected:
    ~DoorLiftTest() override {
        // This runs before the base destructor and before engine_ is destroyed, so the world can
        // still be used. A ride may well be unfinished here: the test that presses the button
        // right after the door opens ends only half a second into one.
        if (game::LiftRide::current != nullptr) world().destroy(game::LiftRide::current->gameObject());
        step();
    }
    void open(const std::string& scene) {
        // A failed ASSERT leaves only this helper, not the test that called it. The frame after
        // the load lets the scene's scripts start before the test touches them.
        ASSERT_TRUE(engine_.scenes().loadNow(scene)) << scene;
        step();
    }
    std::string sceneName() { return engine_.scenes().activeSceneName(); }
    Vec2 liftAt() {
        // Looked up anew on each call, because after a ride the same path names the lift of
        // another floor.
        const Vec3 lift = find("Room/Lift")->transform().worldPosition();
        return {lift.x, lift.y};
    }
    // A part of the cabin where no passenger stands.
    Vec2 cabin() { return liftAt() + Vec2{1.7F, 2.3F}; }
    // The names of the parts shown now, depth first: which dress and shoes are on, what is in the hands.
    static std::vector<std::string> shownParts(const GameObject& object) {
        std::vector<std::string> names;
        // A hidden part ends its whole branch, so children that are themselves active but lie
        // under it are not listed. Parents of the first object are not looked at.
        if (!object.activeSelf()) return names;
        names.push_back(object.name());
        for (const Transform* child : object.transform().children()) {
            // Each child's full branch is added before the next child, so comparing two lists also
            // compares the order of the parts.
            for (std::string& name : shownParts(child->gameObject())) names.push_back(std::move(name));
        }
        return names;
    }
    // Both button points lie 2.85 units right of the lift's origin, 1.1 units apart in height, and
    // well clear of the point cabin() gives.
    void tapUp() { tap(liftAt() + Vec2{2.85F, 0.6F}); }
    void tapDown() { tap(liftAt() + Vec2{2.85F, -0.5F}); }
};

// ---- Doors.

TEST_F(DoorLiftTest, TheDoorOpensOffersTheWayAndLeadsIntoItsSceneOnceBehindTheCurtain) {
    open("mechanisms");
    auto& door = component<game::DoorScripts>("Room/Room Door");
    EXPECT_FALSE(door.isOpen());
    EXPECT_FALSE(find("Room/Room Door/Way Canvas/Way Button")->activeSelf()) << "no way through a shut door";
    // The camera starts at the lift; the door is at the room's left end.
    find("Main Camera")->transform().setWorldPosition({-20.0F, 0, -10});
    // World points become screen points through the main camera, so the camera has to be moved
    // first. From x -20 the door is 6.9 units left of the centre.
    tap({-26.9F, -0.1F});
    EXPECT_TRUE(door.isOpen());
    Button& way = component<Button>("Room/Room Door/Way Canvas/Way Button");
    EXPECT_TRUE(way.gameObject().activeSelf());
    // Two clicks with no frame between them: the second must not begin another passage.
    way.click();
    way.click();
    step();
    EXPECT_EQ(component<Animator>("Curtain").currentStateName(), "curtain_close");
    // With the single frame above, about 1.92 s have passed since the clicks and the old room must
    // still be there. The next 0.2 s bring it to about 2.12 s, so the change of scene has to fall
    // between the two.
    stepSeconds(1.9F);
    EXPECT_EQ(sceneName(), "mechanisms");
    stepSeconds(0.2F);
    EXPECT_EQ(sceneName(), "playground");

    // And back: the playground's own door leads into the mechanisms room.
    Button& back = component<Button>("Room Door/Way Canvas/Way Button");
    // Shown by hand, which skips the tap that would open this door; only the way through it
    // matters here.
    back.gameObject().setActive(true);
    back.click();
    stepSeconds(2.2F);
    EXPECT_EQ(sceneName(), "mechanisms");
}

TEST_F(DoorLiftTest, ADoorIntoNoSceneStaysInItsRoomWithTheCurtainOpen) {
    open("mechanisms");
    auto& door = component<game::DoorScripts>("Room/Room Door");
    door.nextSceneName = "no_such_room";
    log::clearCapture();
    // The click goes straight to the button component, so the door need not be opened first.
    component<Button>("Room/Room Door/Way Canvas/Way Button").click();
    stepSeconds(2.5F);
    EXPECT_EQ(sceneName(), "mechanisms");
    size_t told = 0;
    // Each comparison adds 0 or 1, so this counts lines, not mentions. An attempt repeated in
    // every frame would give far more than one.
    for (const log::Line& line : log::capturedLines())
        told += line.text.find("no_such_room") != std::string::npos;
    EXPECT_EQ(told, 1U) << "one line names the door's missing scene";
    EXPECT_NE(component<Animator>("Curtain").currentStateName(), "curtain_close");
}

// ---- The lift.

TEST_F(DoorLiftTest, ARideUpAndBackDownTakesTheGirlAndHerTeddyWithHerDressAndWhatSheHolds) {
    open("mechanisms");
    EXPECT_FALSE(GameManager::Instance().ForLift) << "the lift waits 2 s after its scene starts";
    // This tap comes before the 2 s are over and must leave both the scene and the level alone.
    tapUp();
    EXPECT_EQ(sceneName(), "mechanisms");
    EXPECT_EQ(GameManager::Instance().SelectedLevel, 0);
    stepSeconds(2.0F);
    ASSERT_TRUE(GameManager::Instance().ForLift);

    GameObject& girl = *find("Room/Lift/Cabin Floor/Spot Left/Girl");
    EXPECT_TRUE(component<game::CharacterManager>("Room/Lift/Cabin Floor/Spot Left/Girl").isAllowToDrag);
    // She holds a star and wears what she wears now.
    GameObject* hand =
        find("Room/Lift/Cabin Floor/Spot Left/Girl/Figure/Arm Right/Hand Right/PlacingObjectForRightHand");
    ASSERT_NE(hand, nullptr);
    ASSERT_GT(hand->transform().childCount(), 0U);
    // The star is a bare object with no components; its name in the list of shown parts is enough
    // to follow it through the ride.
    world().createObject("Star", hand->transform().child(0));
    // The names are copies, so they can still be compared after the scene has changed. The check
    // on the size keeps two nearly empty lists from passing as equal.
    const std::vector<std::string> wornBefore = shownParts(girl);
    ASSERT_GT(wornBefore.size(), 10U);

    // All the holds below must be in place as soon as the tap is handled, before the door or the
    // curtain has finished moving.
    tapUp();
    EXPECT_TRUE(GameManager::Instance().ForUI);
    EXPECT_TRUE(GameManager::Instance().ForMiniGame);
    EXPECT_FALSE(GameManager::Instance().ForLift);
    EXPECT_TRUE(game::ItemMover::stop);
    EXPECT_TRUE(game::CameraController::stop);
    EXPECT_EQ(GameManager::Instance().SelectedLevel, 1);
    EXPECT_FALSE(component<game::CharacterManager>("Room/Lift/Cabin Floor/Spot Left/Girl").isAllowToDrag)
        << "passengers are locked as the door closes";
    stepSeconds(1.05F);
    EXPECT_EQ(component<Animator>("Curtain").currentStateName(), "curtain_close");
    stepSeconds(1.6F);
    EXPECT_EQ(sceneName(), "mechanisms_floor1");

    GameObject* arrived = find("Room/Lift/Cabin Floor/Spot Left/Girl");
    ASSERT_NE(arrived, nullptr);
    EXPECT_NE(find("Room/Lift/Cabin Floor/Spot Right/Teddy Bear"), nullptr);
    const std::vector<std::string> wornAfter = shownParts(*arrived);
    EXPECT_EQ(wornAfter, wornBefore) << "the same dress, shoes and the star in her hand";
    EXPECT_NE(std::find(wornAfter.begin(), wornAfter.end(), "Star"), wornAfter.end());
    auto& rider = *arrived->getComponent<game::CharacterManager>();
    // The size is asserted before the list is indexed. The places are then compared by address, so
    // an object of the same name from the floor below would not pass.
    ASSERT_EQ(rider.arrayOfAreasToCollideWith.size(), 2U);
    EXPECT_EQ(&rider.arrayOfAreasToCollideWith[0]->gameObject(), find("Room/Lift/Cabin Floor"))
        << "her places are this floor's";
    EXPECT_EQ(&rider.arrayOfAreasToCollideWith[1]->gameObject(), find("Room/Chair/Seat"));

    // The floor's pause panel lets the scene's holds go as it starts; the lift itself waits 2 s.
    EXPECT_FALSE(GameManager::Instance().ForLift) << "the arriving lift takes no tap for 2 s";
    // Level 1 must stay selected: a tap that got through would set it to 0, as the same tap does
    // further down.
    tapDown();
    EXPECT_EQ(GameManager::Instance().SelectedLevel, 1);
    stepSeconds(2.05F);
    EXPECT_FALSE(GameManager::Instance().ForUI);
    EXPECT_FALSE(GameManager::Instance().ForMiniGame);
    EXPECT_FALSE(game::ItemMover::stop);
    EXPECT_TRUE(GameManager::Instance().ForLift);
    EXPECT_TRUE(rider.isAllowToDrag) << "freed once the cabin is open";
    EXPECT_EQ(game::LiftRide::current, nullptr);

    tapDown();
    EXPECT_EQ(GameManager::Instance().SelectedLevel, 0);
    // The way down is given about as long as the way up, where 1.05 s and 1.6 s were stepped.
    stepSeconds(2.7F);
    EXPECT_EQ(sceneName(), "mechanisms");
    EXPECT_NE(find("Room/Lift/Cabin Floor/Spot Left/Girl"), nullptr);
    EXPECT_NE(find("Room/Lift/Cabin Floor/Spot Right/Teddy Bear"), nullptr);
}

// What rode along starts afresh on the new floor: reset, the teddy goes back to its place in the cabin it
// arrived in, and so does the star in the girl's hand, not to where either was on the floor below.
TEST_F(DoorLiftTest, AfterARideAResetBringsThePassengersBackToWhereTheyArrived) {
    open("mechanisms");
    stepSeconds(2.1F);
    GameObject* hand =
        find("Room/Lift/Cabin Floor/Spot Left/Girl/Figure/Arm Right/Hand Right/PlacingObjectForRightHand");
    ASSERT_NE(hand, nullptr);
    // Both star and held are used again after the ride. That works only because the passengers'
    // own objects travel to the new floor instead of being built again there.
    GameObject& star = world().createObject("Star", &hand->transform());
    star.addComponent<SpriteRenderer>().sprite = SpriteName{"items/ball"};
    auto& held = star.addComponent<game::Interactable>();
    step();
    tapUp();
    stepSeconds(2.7F);
    ASSERT_EQ(sceneName(), "mechanisms_floor1");

    const std::string spot = "Room/Lift/Cabin Floor/Spot Right";
    GameObject* teddy = find(spot + "/Teddy Bear");
    ASSERT_NE(teddy, nullptr);
    auto& bear = *teddy->getComponent<game::Interactable>();
    // Parent, place and ChildOfPAO are all changed first, so each of the three checks after
    // ResetMe can pass only if the reset restores that value.
    teddy->transform().setParent(nullptr, true);
    teddy->transform().setWorldPosition({liftAt().x + 8.0F, -3.8F, 0});
    bear.ChildOfPAO = false;
    bear.ResetMe();
    EXPECT_EQ(teddy->transform().parent(), &find(spot)->transform()) << "back on its spot in this cabin";
    EXPECT_NEAR((teddy->transform().worldPosition() - find(spot)->transform().worldPosition()).length(), 0.0F,
                1e-4F);
    EXPECT_TRUE(bear.ChildOfPAO);

    GameObject* arrivedHand =
        find("Room/Lift/Cabin Floor/Spot Left/Girl/Figure/Arm Right/Hand Right/PlacingObjectForRightHand");
    ASSERT_NE(arrivedHand, nullptr);
    // The star is left without a parent at the world's origin, so only the reset can bring it back
    // under the hand.
    star.transform().setParent(nullptr, true);
    star.transform().setWorldPosition({0, 0, 0});
    held.ResetMe();
    EXPECT_EQ(star.transform().parent(), &arrivedHand->transform()) << "back in her hand";
}

TEST_F(DoorLiftTest, ACabinTapOpensOrClosesTheDoorAtMostOncePerSecondAndAQuarter) {
    open("mechanisms");
    stepSeconds(2.1F);
    auto& lift = component<game::ElevatorHandling>("Room/Lift");
    ASSERT_EQ(lift.CurrentState(), game::LiftStatus::open);
    tap(cabin());
    EXPECT_EQ(lift.CurrentState(), game::LiftStatus::close);
    EXPECT_FALSE(component<game::CharacterManager>("Room/Lift/Cabin Floor/Spot Left/Girl").isAllowToDrag);
    tap(cabin());
    EXPECT_EQ(lift.CurrentState(), game::LiftStatus::close) << "too soon";
    // The 1.3 s are counted from the refused tap, so they exceed the 1.25 s limit whether or not a
    // refused tap starts the wait again.
    stepSeconds(1.3F);
    tap(cabin());
    EXPECT_EQ(lift.CurrentState(), game::LiftStatus::open);
    // Opening does not free her at once; the lock goes only within the next 0.15 s.
    EXPECT_FALSE(component<game::CharacterManager>("Room/Lift/Cabin Floor/Spot Left/Girl").isAllowToDrag);
    stepSeconds(0.15F);
    EXPECT_TRUE(component<game::CharacterManager>("Room/Lift/Cabin Floor/Spot Left/Girl").isAllowToDrag);
}

TEST_F(DoorLiftTest, AButtonRightAfterTheDoorOpensKeepsThePassengersLockedForTheRide) {
    open("mechanisms");
    stepSeconds(2.1F);
    auto& lift = component<game::ElevatorHandling>("Room/Lift");
    // Setting the state directly avoids the limit on cabin taps, so the door can shut and open
    // within two frames.
    lift.setCurrentState(game::LiftStatus::close);
    step();
    lift.setCurrentState(game::LiftStatus::open);
    tapUp();
    // Half a second outlasts the short delay after which an opened door frees the passengers. If
    // the ride did not stop that release, she could be dragged while the lift is moving.
    stepSeconds(0.5F);
    EXPECT_FALSE(component<game::CharacterManager>("Room/Lift/Cabin Floor/Spot Left/Girl").isAllowToDrag);
}

TEST_F(DoorLiftTest, ARideToAFloorThatWillNotLoadIsCalledOffAndLetsEverythingGo) {
    open("mechanisms");
    stepSeconds(2.1F);
    component<game::ElevatorHandling>("Room/Lift").SceneNameToLoadUp = "no_such_floor";
    log::clearCapture();
    tapUp();
    // Longer than the 2.7 s a good ride is given, to leave time for the failed load and for the
    // door to open again.
    stepSeconds(4.0F);
    EXPECT_EQ(sceneName(), "mechanisms");
    EXPECT_FALSE(GameManager::Instance().ForUI);
    EXPECT_FALSE(GameManager::Instance().ForMiniGame);
    EXPECT_FALSE(game::ItemMover::stop);
    EXPECT_TRUE(GameManager::Instance().ForLift);
    EXPECT_EQ(GameManager::Instance().SelectedLevel, 0) << "the ride never happened";
    EXPECT_NE(find("Room/Lift/Cabin Floor/Spot Left/Girl"), nullptr) << "back on her place";
    EXPECT_EQ(component<game::ElevatorHandling>("Room/Lift").CurrentState(), game::LiftStatus::open);
    // The door is open already, but the passengers are freed a moment later, as after a cabin tap.
    stepSeconds(0.2F);
    EXPECT_TRUE(component<game::CharacterManager>("Room/Lift/Cabin Floor/Spot Left/Girl").isAllowToDrag);
}

TEST_F(DoorLiftTest, ARideThatEndsOnAFloorWithoutALiftLetsTheHoldsGo) {
    open("mechanisms");
    stepSeconds(2.1F);
    component<game::ElevatorHandling>("Room/Lift").SceneNameToLoadUp = "playground";
    tapUp();
    stepSeconds(2.7F);
    ASSERT_EQ(sceneName(), "playground");
    EXPECT_NE(game::LiftRide::current, nullptr) << "no lift here takes the passengers";
    // With no lift to end the ride, it has to end by itself within these 2 s and drop the holds.
    stepSeconds(2.0F);
    EXPECT_FALSE(GameManager::Instance().ForUI);
    EXPECT_FALSE(GameManager::Instance().ForMiniGame);
    EXPECT_FALSE(game::ItemMover::stop);
    EXPECT_EQ(game::LiftRide::current, nullptr);
    EXPECT_NE(anywhere("Girl"), nullptr) << "she stepped out into the playground";
}

}  // namespace
}  // namespace sprout::test
