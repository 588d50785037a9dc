// Places that remember: a child changes a place in every way it can (carries, dresses, seats, opens,
// switches, cooks, generates), leaves by each way out and comes back, or quits and starts again, and finds
// everything where it was, nothing doubled and nothing lost; the lift's riders are in one place only; a
// kept state from a changed scene file gives back what still matches; the parent starts places fresh.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/graphics/graphics.h"
#include "game/ads/parental_gate.h"
#include "game/characters/character_bar_controller.h"
#include "game/characters/character_manager.h"
#include "game/core/interactable.h"
#include "game/core/item_mover.h"
#include "game/core/object_generator.h"
#include "game/mechanisms/bill_generator_printer.h"
#include "game/mechanisms/lift_ride.h"
#include "game/mechanisms/locker_object.h"
#include "game/mechanisms/switcher_object.h"
#include "game/mechanisms/vending_machine.h"
#include "game/props/shared_counters.h"
#include "game/world_state/kept_parts.h"
#include "game/world_state/scene_memory.h"
#include "game/world_state/world_memory.h"
#include "tests/game/shell/shell_fixture.h"

namespace sprout::test {
namespace {

using game::CharacterManager;
using game::Interactable;
using game::WorldMemory;

const std::vector<std::string> kPlaces = {"home",          "supermarket", "restaurant", "bedroom",
                                          "birthday_room", "school",      "playground"};

class WorldMemoryTest : public ShellFixture {
  protected:
    WorldMemoryTest() {
        // The recipe step is process-wide: an earlier test's must not look like this one's.
        game::state::update = 0;
        startGame();
    }
    ~WorldMemoryTest() override {
        if (game::LiftRide::current != nullptr) world().destroy(game::LiftRide::current->gameObject());
        step();
        memory_.reset();
    }

    void startGame(game::WorldMemoryOptions options = {}) {
        memory_ = std::make_unique<WorldMemory>(world(), options);
    }
    // Quitting and starting again: the memory keeps the place on screen and writes it, the next run reads
    // the store from scratch.
    void quitAndStartAgain(game::WorldMemoryOptions options = {}) {
        memory_.reset();
        open("town_map");
        step();
        startGame(options);
    }
    void openPlace(const std::string& scene) {
        open(scene);
        // The curtain opens, the bar closes itself, the lift wakes.
        stepSeconds(2.1F);
    }
    void lookAt(float x) {
        Transform& view = Camera::main(world())->transform();
        view.setWorldPosition({x, view.worldPosition().y, view.worldPosition().z});
        step();
    }

    static std::string rounded(Vec3 point) {
        std::ostringstream text;
        text << std::lround(point.x * 100.0F) << "," << std::lround(point.y * 100.0F);
        return text.str();
    }
    static bool underBar(const GameObject& object) {
        const auto* bar = game::CharacterBarController::instance;
        return bar != nullptr && object.transform().isChildOf(bar->transform());
    }

    // What a child sees of a place: where each carried thing and character is, in which parent and at which
    // depth, what shows, each character's dress and shoes, each locker's side and switch's state, the shared
    // counters; and how many objects carry each name (nothing doubled, nothing lost).
    std::map<std::string, std::string> sight() {
        std::map<std::string, std::string> seen;
        std::map<std::string, int> names;
        std::vector<const Transform*> open;
        for (GameObject* root : world().roots()) {
            if (!world().isPersistent(*root)) open.push_back(&root->transform());
        }
        while (!open.empty()) {
            const Transform* part = open.back();
            open.pop_back();
            for (size_t i = 0; i < part->childCount(); ++i) open.push_back(part->child(i));
            const GameObject& object = part->gameObject();
            if (object.isDestroyPending()) continue;
            ++names[object.name()];
            std::string& line = seen[part->path()];
            line += object.activeSelf() ? "shown" : "hidden";
            if (const auto* thing = object.getComponent<Interactable>()) {
                line +=
                    " at " + rounded(part->worldPosition()) + " drag " + std::to_string(thing->isAllowToDrag);
                for (const SpriteRenderer* sprite : object.getComponentsInChildren<SpriteRenderer>(true)) {
                    line += " " + sprite->sortingLayerName + ":" + std::to_string(sprite->sortingOrder);
                }
            }
            if (const auto* character = object.getComponent<CharacterManager>()) {
                line += " dress " + std::to_string(character->currentDressNumber) + " shoes " +
                        std::to_string(character->currentShoesNumber);
            }
            if (const auto* locker = object.getComponent<game::LockerObject>()) {
                line += locker->CurrentState() == game::lockerState::open ? " open" : " closed";
            }
            if (const auto* switcher = object.getComponent<game::SwitcherObject>()) {
                line += switcher->isOn() ? " on" : " off";
            }
        }
        for (const auto& [name, count] : names) seen["count of " + name] = std::to_string(count);
        seen["recipe step"] = std::to_string(game::state::update);
        return seen;
    }

    // Every kind of change a child makes, on whatever the place holds.
    void changeEverything() {
        // Carry: a few things picked up by the finger and let go elsewhere.
        int carried = 0;
        for (Interactable* thing : world().findObjectsOfType<Interactable>()) {
            if (carried == 3) break;
            if (dynamic_cast<CharacterManager*>(thing) != nullptr || !thing->isAllowToDrag ||
                underBar(thing->gameObject()))
                continue;
            const Vec2 from = worldXY(thing->gameObject());
            lookAt(from.x);
            drag(from, from + Vec2{1.5F, 0.5F});
            ++carried;
        }
        // Seat and dress: characters carried a little and given their next dress and shoes.
        for (CharacterManager* character : world().findObjectsOfType<CharacterManager>()) {
            if (character->arrayOfDress.size() > 1)
                character->ChangeMyDressTo((character->currentDressNumber + 1) %
                                           static_cast<int>(character->arrayOfDress.size()));
            if (character->arrayOfShoes.size() > 1)
                character->ChangeMyShoesTo((character->currentShoesNumber + 1) %
                                           static_cast<int>(character->arrayOfShoes.size()));
        }
        for (CharacterManager* character : world().findObjectsOfType<CharacterManager>()) {
            if (underBar(character->gameObject()) || !character->isAllowToDrag) continue;
            const Vec2 from = worldXY(character->gameObject()) + Vec2{0.0F, 1.0F};
            lookAt(from.x);
            drag(from, from + Vec2{-2.0F, 0.0F});
            break;
        }
        // Open and switch.
        for (game::LockerObject* locker : world().findObjectsOfType<game::LockerObject>()) {
            if (locker->CurrentState() == game::lockerState::close)
                locker->setCurrentState(game::lockerState::open);
        }
        for (game::SwitcherObject* switcher : world().findObjectsOfType<game::SwitcherObject>())
            switcher->CustomCallFromOthers();
        // Cook: the recipe a step on.
        if (world().findObjectOfType<game::state>() != nullptr) game::state::update = 3;
        // Generate: each generator tapped once.
        for (game::ObjectGenerator* generator : world().findObjectsOfType<game::ObjectGenerator>()) {
            generator->onPointerDown();
            generator->onPointerUp();
            // A generator that hands its thing straight to the finger: the child lets it go.
            if (const GameObject* held = game::ItemMover::selectedItem.get()) {
                const Vec2 at = worldXY(*held);
                lookAt(at.x);
                press(at);
                step();
                release();
                stepSeconds(1.0F);
            }
        }
        // The till prints a bill; the vending machine hands out the good chosen by a tap and its button.
        for (game::bill_generator_printer* printer :
             world().findObjectsOfType<game::bill_generator_printer>()) {
            printer->onPointerDown();
            stepSeconds(1.5F);
        }
        for (game::VendingMachine* machine : world().findObjectsOfType<game::VendingMachine>()) {
            if (machine->ItemsInMachine.size() < 2 || !machine->ButtonToGenerate) continue;
            const Collider2D* good = machine->ItemsInMachine[1].get();
            if (good == nullptr) continue;
            for (const GameObject* target : {&good->gameObject(), machine->ButtonToGenerate.get()}) {
                lookAt(worldXY(*target).x);
                press(worldXY(*target));
                step();
                release();
                step();
            }
            stepSeconds(3.0F);
        }
        stepSeconds(2.0F);
    }

    static std::string differences(const std::map<std::string, std::string>& before,
                                   const std::map<std::string, std::string>& after) {
        std::string text;
        for (const auto& [path, line] : before) {
            const auto found = after.find(path);
            if (found == after.end()) {
                text += "lost " + path + " (" + line + ")\n";
            } else if (found->second != line) {
                text += path + ": " + line + " became " + found->second + "\n";
            }
        }
        for (const auto& [path, line] : after) {
            if (!before.contains(path)) text += "new " + path + " (" + line + ")\n";
        }
        return text;
    }

    std::unique_ptr<WorldMemory> memory_;
};

// The ways out of a place: each ends the scene differently.
enum class WayOut { SceneChange, TownMap, Quit, Background };

struct PlaceAndWay {
    std::string place;
    WayOut way;
};

const char* wayName(WayOut way) {
    const char* ways[] = {"SceneChange", "TownMap", "Quit", "Background"};
    return ways[static_cast<int>(way)];
}

std::string nameOf(const ::testing::TestParamInfo<PlaceAndWay>& info) {
    return info.param.place + "_" + wayName(info.param.way);
}

void PrintTo(const PlaceAndWay& param, std::ostream* out) {
    *out << param.place << " left by " << wayName(param.way);
}

class WorldMemoryWayOutTest : public WorldMemoryTest, public ::testing::WithParamInterface<PlaceAndWay> {};

TEST_P(WorldMemoryWayOutTest, EverythingIsWhereTheChildLeftIt) {
    const PlaceAndWay& param = GetParam();
    openPlace(param.place);
    changeEverything();
    const auto left = sight();

    switch (param.way) {
        case WayOut::SceneChange:
            open("town_map");
            step();
            break;
        case WayOut::TownMap:
            // Through the loading scene, as the map button and the back key go.
            game::loading_controller::LoadLevel(world(), 3);
            ASSERT_GE(stepUntilSceneChanges(5), 0);
            ASSERT_GE(stepUntilSceneChanges(600), 0) << "the loading scene leads on";
            EXPECT_EQ(sceneIndex(), 3);
            break;
        case WayOut::Quit:
            quitAndStartAgain();
            break;
        case WayOut::Background:
            // The system may end a game in the background without another word: what it kept then is all.
            engine_.setForeground(false);
            memory_->flush();
            {
                const SettingsStore stored = SettingsStore::open(settingsFile().string());
                ASSERT_TRUE(stored.getText(std::string(game::kKeptScenePrefix) + param.place).has_value());
            }
            engine_.setForeground(true);
            game::state::update = 0;
            open("town_map");
            step();
            break;
    }
    game::state::update = 0;  // a new run starts with no recipe step
    open(param.place);
    // Things made again start in the next frame, and make their shadows then.
    step(2);
    EXPECT_EQ(differences(left, sight()), "");
    // And it stays so: nothing of the first steps moves it afterwards.
    stepSeconds(2.0F);
    EXPECT_EQ(differences(left, sight()), "");
}

std::vector<PlaceAndWay> everyPlaceAndWay() {
    std::vector<PlaceAndWay> cases;
    for (const std::string& place : kPlaces) {
        for (WayOut way : {WayOut::SceneChange, WayOut::Quit}) cases.push_back({place, way});
    }
    cases.push_back({"home", WayOut::TownMap});
    cases.push_back({"bedroom", WayOut::Background});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Places, WorldMemoryWayOutTest, ::testing::ValuesIn(everyPlaceAndWay()), nameOf);

TEST_F(WorldMemoryTest, AFreshVisitRunsItsFirstStepsAndARestoredOneStartsStill) {
    openPlace("home");
    const auto fresh = sight();
    memory_->forgetPlace("home");
    step();
    openPlace("home");
    EXPECT_EQ(differences(fresh, sight()), "") << "an untouched place comes back the same";

    changeEverything();
    open("town_map");
    step();
    log::clearCapture();
    open("home");
    step();
    // No locker swings shut and nothing sounds: every tween of the first steps is gone with the restore.
    int voices = 0;
    for (GameObject* root : world().roots()) {
        if (world().isPersistent(*root)) continue;
        for (const AudioSource* source : root->getComponentsInChildren<AudioSource>(true))
            voices += source->isPlaying() ? 1 : 0;
    }
    EXPECT_EQ(voices, 0);
    bool restoredLine = false;
    for (const log::Line& line : log::capturedLines()) restoredLine |= line.text.starts_with("Restored home");
    EXPECT_TRUE(restoredLine);
}

// Fresh values read a few objects at a time (as a large place does over its first frames while it stands
// still) are the same as those read at once: the same changes are kept against them.
TEST_F(WorldMemoryTest, FreshValuesReadAShareAtATimeMeasureTheSameChanges) {
    memory_.reset();
    open("home");
    game::KeptParts parts;
    game::addGameKeptParts(parts);
    game::SceneMemory at_once(parts);
    game::SceneMemory in_shares(parts);
    at_once.learnObjects(world());
    in_shares.learnObjects(world());
    step();
    at_once.learnFreshValues(world());
    in_shares.beginFreshValues(world());
    int shares = 1;
    while (!in_shares.learnSomeFreshValues(7)) ++shares;
    EXPECT_GT(shares, 10) << "a home holds well over 70 objects";
    stepSeconds(2.1F);
    changeEverything();
    const nlohmann::json kept = at_once.capture(world());
    EXPECT_FALSE(kept["changes"].empty());
    EXPECT_EQ(in_shares.capture(world()), kept);
}

TEST_F(WorldMemoryTest, ATeddyThatRidesTheLiftIsInOnePlaceOnly) {
    const std::string teddy = "Room/Lift/Cabin Floor/Spot Right/Teddy Bear";
    openPlace("supermarket");
    ASSERT_NE(find(teddy), nullptr);
    const Vec2 lift = worldXY(*find("Room/Lift"));
    lookAt(lift.x + 6.0F);
    press(lift + Vec2{2.85F, 0.6F});
    step();
    release();
    step();
    stepSeconds(3.0F);
    ASSERT_EQ(scene(), "restaurant");
    ASSERT_NE(find(teddy), nullptr);
    stepSeconds(2.1F);

    const auto countTeddies = [&] {
        int count = 0;
        for (const Interactable* thing : world().findObjectsOfType<Interactable>(true))
            count += thing->gameObject().name() == "Teddy Bear" ? 1 : 0;
        return count;
    };
    for (int round = 0; round < 2; ++round) {
        open("town_map");
        step();
        openPlace("supermarket");
        EXPECT_EQ(countTeddies(), 0) << "round " << round << ": the teddy left the shop by the lift";
        if (round == 1) quitAndStartAgain();
        openPlace("restaurant");
        EXPECT_EQ(countTeddies(), 1) << "round " << round << ": the teddy is in the restaurant, once";
        EXPECT_NE(find(teddy), nullptr);
    }
    const auto shop = memory_->keptState("supermarket");
    ASSERT_TRUE(shop);
    EXPECT_NE((*shop)["gone"].dump().find("Teddy Bear"), std::string::npos);
}

TEST_F(WorldMemoryTest, TheGirlPutToBedFromTheBarIsStillAsleepThereAndTheBarKeepsTheOthers) {
    openPlace("bedroom");
    const std::string mattress = "Room/Big Bed/Mattress";
    lookAt(worldXY(*find(mattress)).x);
    GameObject* button = game::CharacterBarController::instance->characterPanelTransform.get();
    ASSERT_NE(button, nullptr);
    tapUi(*button);
    stepSeconds(1.0F);
    GameObject* girl = nullptr;
    for (CharacterManager* member : world().findObjectsOfType<CharacterManager>(true))
        if (member->gameObject().name() == "Girl") girl = &member->gameObject();
    ASSERT_NE(girl, nullptr);
    drag(girl->transform().find("Figure/Torso")->worldPosition().xy(),
         worldXY(*find(mattress)) + Vec2{0.0F, 0.3F}, 1.5F);
    ASSERT_EQ(girl->transform().parent(), &find(mattress + "/Point 1")->transform());
    ASSERT_EQ(girl->getComponent<Animator>()->currentStateName(), "Lie");
    std::vector<std::string> inBar;
    for (const CharacterManager* member : world().findObjectsOfType<CharacterManager>(true))
        if (underBar(member->gameObject())) inBar.push_back(member->transform().path());

    for (const bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "after a restart" : "after a visit to the map");
        if (quit) {
            quitAndStartAgain();
        } else {
            open("town_map");
            step();
        }
        open("bedroom");
        step(2);
        const GameObject* back = find(mattress + "/Point 1/Girl");
        ASSERT_NE(back, nullptr) << "she is on the bed";
        EXPECT_EQ(back->getComponent<Animator>()->currentStateName(), "Lie");
        EXPECT_FALSE(back->getComponent<CharacterManager>()->isInCharacterBar);
        const Transform* sleepy = back->transform().find("Figure/Head/Sleepy");
        ASSERT_NE(sleepy, nullptr);
        EXPECT_GT(sleepy->gameObject().getComponent<SpriteRenderer>()->color.a, 0.0F) << "her eyes shut";
        std::vector<std::string> stillInBar;
        for (const CharacterManager* member : world().findObjectsOfType<CharacterManager>(true))
            if (underBar(member->gameObject())) stillInBar.push_back(member->transform().path());
        EXPECT_EQ(stillInBar, inBar);
    }
}

TEST_F(WorldMemoryTest, AThingInTheFingerAsThePlaceEndsIsLetGoThere) {
    openPlace("home");
    const auto fresh = sight();
    Interactable* thing = nullptr;
    for (Interactable* candidate : world().findObjectsOfType<Interactable>()) {
        if (dynamic_cast<CharacterManager*>(candidate) == nullptr && candidate->isAllowToDrag &&
            !underBar(candidate->gameObject())) {
            thing = candidate;
            break;
        }
    }
    ASSERT_NE(thing, nullptr);
    const Vec2 from = worldXY(thing->gameObject());
    lookAt(from.x);
    press(from);
    step();
    moveTo(from + Vec2{1.0F, 2.0F});
    step(3);
    ASSERT_TRUE(game::ItemMover::selectedItem) << "the finger holds it";
    const std::string heldName = thing->gameObject().name();
    open("town_map");
    step();
    EXPECT_FALSE(game::ItemMover::selectedItem);
    release();
    step();
    open("home");
    step(2);
    // It rests where a lifted finger would have let it go, drawn among the room's things, not over them.
    bool found = false;
    for (const Interactable* other : world().findObjectsOfType<Interactable>()) {
        if (other->gameObject().name() != heldName) continue;
        found = true;
        for (const SpriteRenderer* sprite : other->gameObject().getComponentsInChildren<SpriteRenderer>(true))
            EXPECT_NE(sprite->sortingLayerName, game::kDragSortingLayer) << other->transform().path();
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(sight()["count of " + heldName], fresh.at("count of " + heldName));
}

TEST_F(WorldMemoryTest, AKeptStateFromAnotherSceneFileGivesBackWhatStillMatches) {
    openPlace("home");
    changeEverything();
    const auto left = sight();
    memory_->keepCurrentScene();
    auto kept = *memory_->keptState("home");
    // The scene file changed under the kept state: one value the file now sets otherwise, one object that
    // is no more, a format from another version, and a change of an object the file no longer has.
    ASSERT_FALSE(kept["changes"].empty());
    size_t moved = 0;
    while (moved + 1 < kept["changes"].size() && !kept["changes"][moved]["now"].contains("transform"))
        ++moved;
    nlohmann::json& first = kept["changes"][moved];
    const std::string changedKey = first["key"];
    for (auto& [name, value] : first["was"].items()) value = "another fresh value";
    kept["changes"].push_back(
        {{"key", "Room/Nothing Here"}, {"was", {{"active", true}}}, {"now", {{"active", false}}}});
    kept["file"] = "0000000000000000";
    memory_.reset();
    {
        SettingsStore store = SettingsStore::open(settingsFile().string());
        ASSERT_TRUE(store.setText(std::string(game::kKeptScenePrefix) + "home", kept.dump()));
    }
    open("town_map");
    step();
    startGame();
    log::clearCapture();
    open("home");
    step();
    const auto back = sight();
    // Everything but the object whose fresh value changed is as it was left.
    std::string unexpected;
    for (const auto& [path, line] : left) {
        const auto found = back.find(path);
        if (found != back.end() && found->second != line && path != changedKey &&
            !path.starts_with("count of "))
            unexpected += path + ": " + line + " became " + found->second + "\n";
    }
    EXPECT_EQ(unexpected, "");
    int lines = 0;
    for (const log::Line& line : log::capturedLines())
        lines += line.text.find("from a kept state of another scene file") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);

    // A kept state of another format, one that is no JSON at all, or one with values of the wrong kinds
    // everywhere leaves the place open as its file says, without a crash.
    const std::vector<std::string> broken = {
        R"({"format": 99, "changes": []})", "{not json", R"({"format": "1"})", "[1, 2]",
        R"({"format": 1, "changes": [5, {"key": 5}, {"key": "Room", "now": {"transform": "x", "parent": {"kept": 3},
            "SpriteRenderer#0.sprite": 12, "active": "yes"}, "was": 4}], "gone": [7, "Room/Nothing"],
            "added": [{"key": "+0", "object": {"name": 3}}, {"key": 1}, 2]})"};
    for (const std::string& text : broken) {
        memory_.reset();
        {
            SettingsStore store = SettingsStore::open(settingsFile().string());
            ASSERT_TRUE(store.setText(std::string(game::kKeptScenePrefix) + "home", text));
        }
        open("town_map");
        step();
        startGame();
        openPlace("home");
        EXPECT_EQ(scene(), "home") << text;
        EXPECT_NE(find("Room"), nullptr) << text;
    }
}

TEST_F(WorldMemoryTest, ThePlayerStartsAPlaceOrTheWholeTownFresh) {
    openPlace("bedroom");
    const auto freshBedroom = sight();
    changeEverything();
    open("school");
    stepSeconds(2.1F);
    const auto freshSchool = sight();
    changeEverything();
    const auto leftSchool = sight();
    open("bedroom");
    step();
    ASSERT_NE(differences(freshBedroom, sight()), "");

    memory_->forgetPlace("bedroom");
    step();
    stepSeconds(2.1F);
    EXPECT_EQ(scene(), "bedroom");
    EXPECT_EQ(differences(freshBedroom, sight()), "") << "the bedroom opens again as its file says";
    open("school");
    step();
    EXPECT_EQ(differences(leftSchool, sight()), "") << "the school is still as it was left";

    memory_->forgetTown();
    step();
    stepSeconds(2.1F);
    EXPECT_EQ(differences(freshSchool, sight()), "");
    quitAndStartAgain();
    EXPECT_FALSE(memory_->keptState("bedroom").has_value());
    openPlace("school");
    EXPECT_EQ(differences(freshSchool, sight()), "") << "nothing of the old town comes back after a restart";
}

TEST_F(WorldMemoryTest, TheSettingsPanelStartsAPlaceFreshOnlyBehindTheGrownUpGate) {
    openPlace("home");
    const auto fresh = sight();
    changeEverything();
    const auto left = sight();
    const auto answerGate = [&](bool rightly) {
        for (int round = 0; round < game::ParentalGate::kRounds; ++round) {
            game::ParentalGate* gate = game::ParentalGate::current();
            ASSERT_NE(gate, nullptr) << "no gate is open";
            const int count = gate->dotCount();
            gate->choose(rightly || round + 1 < game::ParentalGate::kRounds ? count : count % 9 + 1);
        }
        step();
    };
    for (const bool rightly : {false, true}) {
        SCOPED_TRACE(rightly ? "the parent answers" : "a child guesses");
        tapButton("Pause Panel/Others/Settings");
        tapButton("Pause Panel/Settings Panel/Panel/Fresh Place");
        answerGate(rightly);
        if (!rightly) tapButton("Pause Panel/Settings Panel/Panel/Close");
        stepSeconds(2.1F);
        EXPECT_EQ(scene(), "home");
        EXPECT_EQ(differences(rightly ? fresh : left, sight()), "");
    }
}

TEST_F(WorldMemoryTest, AFreshRunIgnoresTheKeptStateAndKeepsIt) {
    openPlace("home");
    changeEverything();
    const auto left = sight();
    quitAndStartAgain({.fresh = true});
    openPlace("home");
    EXPECT_NE(differences(left, sight()), "") << "--fresh opens the home as its file says";
    quitAndStartAgain();
    open("home");
    step(2);
    EXPECT_EQ(differences(left, sight()), "") << "and the kept home is still there for the next run";
}

TEST_F(WorldMemoryTest, AllPlacesTogetherKeepWellUnderAMegabyte) {
    size_t total = 0;
    std::map<std::string, size_t> made;
    for (const std::string& place : kPlaces) {
        openPlace(place);
        changeEverything();
        memory_->keepCurrentScene();
        const nlohmann::json kept = *memory_->keptState(place);
        total += kept.dump().size();
        made[place] = kept["added"].size();
    }
    EXPECT_LT(total, 1024U * 1024U);
    // What the generators, the till and the vending machine made is among what is kept.
    EXPECT_GE(made["supermarket"], 2U);
}

}  // namespace
}  // namespace sprout::test
