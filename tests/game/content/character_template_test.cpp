// The family: wardrobes that match the clothing items garment by garment, a resting first pose (standing,
// or sitting on the floor for the baby), poses that really move the parts, hands that hold and raise the
// arm, voices and faces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/animation_data.h"
#include "engine/animation/animator.h"
#include "engine/graphics/graphics.h"
#include "engine/physics/physics.h"
#include "game/characters/character_manager.h"
#include "game/characters/cloth_attacher_objects.h"
#include "game/core/placing_object_data.h"
#include "tests/game/content/content_fixture.h"

namespace sprout::test {
namespace {

using game::CharacterManager;
using game::PlacingObjectData;

// One row of the parameter table. The strings are glued into template paths, so a row must match
// the names on disk exactly; size scales most of the distances the tests compare, and rows that
// leave it out get 1.0.
struct CastMember {
    const char* name;     // template characters/<name>
    const char* title;    // the root's name
    const char* dresses;  // clothing templates clothes/<dresses>_dress_<i>
    const char* shoes;    // clothing templates clothes/<shoes>_shoes_<i>
    // Compared exactly with the length of the character's wardrobe, so a garment lost from a
    // template fails a test instead of just shortening the loops over the wardrobe.
    int dressCount;
    float size = 1.0F;  // of its body kind: the baby is a small child
};

// Each row runs through every TEST_P below. Grandma shares the dress items of Mum, and the sister
// those of the girl and boy, so a change to one clothing item has to suit all the characters that
// name its prefix.
const CastMember kCast[] = {
    {"girl", "Girl", "child", "child", 6},
    {"boy", "Boy", "child", "child", 6},
    {"mum", "Mum", "mum", "adult", 4},
    {"grandpa", "Grandpa", "grandpa", "adult", 4},
    {"shopkeeper", "Shopkeeper", "shopkeeper", "adult", 4},
    {"cook", "Cook", "cook", "adult", 4},
    {"teacher", "Teacher", "teacher", "adult", 4},
    {"baby", "Baby", "baby", "baby", 4, 0.62F},
    {"grandma", "Grandma", "mum", "adult", 4},
    {"sister", "Sister", "child", "child", 6},
};
constexpr int kShoeCount = 3;

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CastMember. Without it, a failing case would print the struct as raw bytes.
void PrintTo(const CastMember& member, std::ostream* out) {
    *out << member.name;
}

// Holder is the parent of the character and of the clothing items, and it sits at y -4. World
// heights are therefore compared with the character's root and not with zero.
const char* const kCharacterRoom = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
  {"name": "Game", "components": [{"type": "MainScript", "bgTransform": "Wall"}]},
  {"name": "Wall", "components": [{"type": "SpriteRenderer", "sprite": "playground/wall_tile"}]},
  {"name": "Holder", "position": [0, -4, 0]}
]})";

// Builds the one character named by the test parameter in a small room and gives the tests short
// ways to reach its parts. GoogleTest makes a new fixture for every test and parameter, so
// garments changed or poses played in one test do not carry over to another.
class CharacterTemplateTest : public ContentFixture, public ::testing::WithParamInterface<CastMember> {
  protected:
    // The order matters: the scene has to be loaded before Holder can be found as the parent. The
    // closing step lets tests read the first pose straight away, without stepping themselves.
    void SetUp() override {
        loadSceneText(kCharacterRoom);
        built_ = instantiate(world(), TemplateName{std::string("characters/") + GetParam().name},
                             &find("Holder")->transform());
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // built_ without checking it again.
        ASSERT_NE(built_, nullptr) << loggedProblems();
        step();
    }

    CharacterManager& character() { return *built_->getComponent<CharacterManager>(); }
    Animator& animator() { return *built_->getComponent<Animator>(); }
    // Paths are relative to the character's root, with slashes between names. A missing part
    // records a failure and yields the root, which keeps the test running; later numbers in that
    // test may then describe the root, so read the first failure first. ASSERT_NE cannot be used
    // here because it needs a function returning void.
    Transform& part(const std::string& path) {
        Transform* found = built_->transform().find(path);
        EXPECT_NE(found, nullptr) << "no part " << path;
        return found != nullptr ? *found : built_->transform();
    }
    // Faces and leg pictures are swapped by their alpha, so an object counts as hidden at 0 even
    // while it is active. The path must lead to an object with a SpriteRenderer.
    float alphaOf(const std::string& path) {
        return part(path).gameObject().getComponent<SpriteRenderer>()->color.a;
    }
    // The expression objects and the sleepy face: the faces drawn on the head.
    std::vector<std::string> visibleFaces() {
        // Names are collected in this fixed order, so callers can compare the whole vector with a
        // single expected face. Any alpha above 0 counts, so a face that has only half faded out
        // still shows up as a second entry.
        std::vector<std::string> shown;
        for (const char* face : {"Normal", "Smile", "Sad", "Surprize", "Sleepy"}) {
            if (alphaOf(std::string("Figure/Head/") + face) > 0.0F) shown.emplace_back(face);
        }
        return shown;
    }
    // The rest pose is the first state of the character's own animator: "<name>_stand", or for a
    // character that rests sitting on the floor, "<name>_floor_sit".
    bool restsOnTheFloor() {
        return animator().firstStateName() == std::string(GetParam().name) + "_floor_sit";
    }
    // The hip height of the rig as its template lays it out, standing, whatever pose it rests in.
    float standingHip() {
        // Read from the template's JSON and not from the live rig, because a character resting on
        // the floor already has its hips lowered by the time a test runs. Only direct children of
        // the root are searched, and index 1 of the position is y.
        std::ifstream file(assetFolder() / "templates" / "characters" /
                           (std::string(GetParam().name) + ".json"));
        // The parser throws on a file that is absent or malformed, which GoogleTest reports as a
        // failure of the running test.
        const nlohmann::json rig = nlohmann::json::parse(file);
        for (const nlohmann::json& child : rig["children"])
            if (child["name"] == "Figure") return child["position"][1].get<float>();
        ADD_FAILURE() << "no Figure in the template";
        return 0.0F;
    }
    std::vector<std::string> stateNames() {
        std::vector<std::string> names;
        for (const AnimatorState& state : animator().controllerData()->states) names.push_back(state.name);
        return names;
    }

    GameObject* built_ = nullptr;
};

// Counts variants that are switched on by their own flag. The && binds tighter than the ?:, so an
// empty reference adds 0 and is never dereferenced.
int activeCount(const std::vector<ObjectRef>& variants) {
    int active = 0;
    for (const ObjectRef& variant : variants) active += variant && variant->activeSelf() ? 1 : 0;
    return active;
}

TEST_P(CharacterTemplateTest, IsTaggedAndCarriedByOneBoxWithThreeVoicesAndFourExpressions) {
    EXPECT_EQ(built_->name(), GetParam().title);
    EXPECT_EQ(built_->tag(), "Character");
    EXPECT_NE(built_->getComponent<BoxCollider2D>(), nullptr)
        << "the item mover finds characters by their box";
    CharacterManager& member = character();
    ASSERT_GE(member.CharacterVoices.size(), 3U) << "a pick-up plays one of the first three";
    // A set drops repeats, so equal sizes mean that no two voices share a clip name.
    std::set<std::string> distinct;
    for (const AudioClipName& voice : member.CharacterVoices) distinct.insert(voice.name);
    EXPECT_EQ(distinct.size(), member.CharacterVoices.size()) << "each voice once";
    // Two fields pointing at the same object collapse into one entry and bring the size below
    // four. A single empty field still counts as an entry, since null is a distinct value, which
    // is why null is looked for separately.
    const std::set<GameObject*> faces{member.Smile.get(), member.Sad.get(), member.Surprize.get(),
                                      member.Normal.get()};
    EXPECT_EQ(faces.size(), 4U) << "four different expression objects";
    EXPECT_EQ(faces.count(nullptr), 0U);
    // Null was already reported above; skipping it here keeps the loop from dereferencing it.
    for (GameObject* face : faces) {
        if (face != nullptr) {
            EXPECT_NE(face->getComponent<SpriteRenderer>(), nullptr) << face->name();
        }
    }
}

TEST_P(CharacterTemplateTest, WearsExactlyOneDressAndOnePairOfShoes) {
    CharacterManager& wearer = character();
    ASSERT_EQ(static_cast<int>(wearer.arrayOfDress.size()), GetParam().dressCount);
    ASSERT_EQ(static_cast<int>(wearer.arrayOfShoes.size()), kShoeCount);
    EXPECT_EQ(activeCount(wearer.arrayOfDress), 1);
    EXPECT_EQ(activeCount(wearer.arrayOfShoes), 1);
    // Only the lower bound is checked, so a template is free to choose which garment it starts
    // with.
    EXPECT_GE(wearer.currentDressNumber, 0);
    EXPECT_GE(wearer.currentShoesNumber, 0);
}

// Garment i of the character is garment i of every clothing item of its kind: the worn picture of the
// character's variant i and the item's folded and hanging pictures at i name the same garment.
TEST_P(CharacterTemplateTest, EveryGarmentHasItsClothingItemWithTheSameIndex) {
    CharacterManager& wearer = character();
    struct Kind {
        std::vector<ObjectRef>* variants;
        std::string templatePrefix;
        const char* tag;
    };
    // For Grandma and i = 2 this gives clothes/mum_dress_2 and clothes/adult_shoes_2, whose tags
    // must be Dress and Shoes.
    const Kind kinds[] = {
        {&wearer.arrayOfDress, std::string("clothes/") + GetParam().dresses + "_dress_", "Dress"},
        {&wearer.arrayOfShoes, std::string("clothes/") + GetParam().shoes + "_shoes_", "Shoes"},
    };
    for (const Kind& kind : kinds) {
        for (size_t i = 0; i < kind.variants->size(); ++i) {
            const std::string name = kind.templatePrefix + std::to_string(i);
            GameObject* item = instantiate(world(), TemplateName{name}, &find("Holder")->transform());
            ASSERT_NE(item, nullptr) << name << ": " << loggedProblems();
            auto* cloth = item->getComponent<game::ClothAttacherObjects>();
            ASSERT_NE(cloth, nullptr) << name;
            EXPECT_EQ(item->tag(), kind.tag) << name;
            // The item's stored index has to equal the number in its template name, because that
            // number is what ties it to the character's variant.
            EXPECT_EQ(cloth->currentIndexHolding, static_cast<int>(i)) << name;
            EXPECT_EQ(cloth->targetObjectTag, "Character") << name;
            // Fatal on purpose: both picture lists are indexed with i further down, so they must
            // be as long as the wardrobe.
            ASSERT_EQ(cloth->arrayOfFoldedTextures.size(), kind.variants->size()) << name;
            ASSERT_EQ(cloth->arrayofUnFoldedTexture.size(), kind.variants->size()) << name;

            // The worn picture: a dress is one sprite, shoes are a left and a right one.
            GameObject* variant = (*kind.variants)[i].get();
            ASSERT_NE(variant, nullptr);
            // Only one variant of each kind is active, so the search has to reach inactive objects
            // as well. For shoes it yields just one of the two sprites, which is enough to name
            // the pair.
            const SpriteRenderer* worn = variant->getComponentInChildren<SpriteRenderer>(true);
            ASSERT_NE(worn, nullptr) << variant->name();
            std::string stem = worn->sprite.name;
            // Cuts the side off a shoe's sprite name: x_left becomes x, and the item must then
            // show x_folded and x_hanging. A dress without such an ending keeps its name as it is.
            for (const char* side : {"_left", "_right"}) {
                if (stem.ends_with(side)) stem.resize(stem.size() - std::string(side).size());
            }
            EXPECT_EQ(cloth->arrayOfFoldedTextures[i].name, stem + "_folded") << name;
            EXPECT_EQ(cloth->arrayofUnFoldedTexture[i].name, stem + "_hanging") << name;
            // Each item is removed before the next one is built, so they do not pile up under
            // Holder.
            world().destroy(*item);
        }
    }
}

TEST_P(CharacterTemplateTest, HandsArePlacingAreasThatRaiseTheirArm) {
    CharacterManager& holder = character();
    const char* const names[] = {game::kLeftHandName, game::kRightHandName};
    // The list is kept in a local first because begin and end must come from the same vector;
    // calling stateNames() once for each would mix iterators of two temporaries.
    const std::set<std::string> states = [&] {
        const std::vector<std::string> list = stateNames();
        return std::set<std::string>(list.begin(), list.end());
    }();
    ASSERT_EQ(holder.arrayOfHands.size(), 2U);
    // The order of arrayOfHands is part of the contract: index 0 is the left hand and index 1 the
    // right.
    for (int side = 0; side < 2; ++side) {
        GameObject* hand = holder.arrayOfHands[static_cast<size_t>(side)].get();
        ASSERT_NE(hand, nullptr);
        EXPECT_EQ(hand->name(), names[side]) << "found by name when AutoGetParts is used";
        auto* area = hand->getComponent<PlacingObjectData>();
        ASSERT_NE(area, nullptr) << hand->name();
        EXPECT_NE(hand->getComponent<Collider2D>(), nullptr) << "items find a hand by its collider";
        ASSERT_GE(hand->transform().childCount(), 1U);
        ASSERT_EQ(area->arrayOfPoints.size(), 1U);
        EXPECT_EQ(area->arrayOfPoints[0].get(), &hand->transform().child(0)->gameObject())
            << "its first child";
        // The next three checks belong together: the area is set to use the animator of its
        // parent, that parent must be this character's animator, and the clip it asks for must be
        // one of that animator's states.
        EXPECT_TRUE(area->UseAnimattorOfParent);
        EXPECT_EQ(area->MyParent.get(), &animator());
        EXPECT_EQ(states.count(area->clipToPlay), 1U) << hand->name() << " plays " << area->clipToPlay;
    }
}

TEST_P(CharacterTemplateTest, StartsInItsRestPoseAndBreathes) {
    const std::string rest = animator().firstStateName();
    EXPECT_TRUE(rest == std::string(GetParam().name) + "_stand" || restsOnTheFloor()) << rest;
    EXPECT_EQ(animator().firstClipName(), rest) << "hands and the item mover play the first clip by its name";
    const float hip = part("Figure").localPosition().y;
    // The branch follows the name of the first state, not a field of the cast table, so switching
    // a character between standing and floor rest changes which checks apply to it.
    if (restsOnTheFloor()) {
        // The bottom on the floor, the standing legs splayed out to the sides, each shoe on its foot and on
        // the ground: neither floating above the floor nor sunk into it.
        EXPECT_LT(hip, 0.6F * standingHip()) << "sitting: the hips low";
        EXPECT_EQ(alphaOf("Figure/Leg Left/Standing"), 1.0F);
        EXPECT_EQ(alphaOf("Figure/Leg Left/Sitting"), 0.0F);
        const float root = built_->transform().worldPosition().y;
        const float rootX = built_->transform().worldPosition().x;
        const auto* torso = part("Figure/Torso").gameObject().getComponent<SpriteRenderer>();
        const Rect body = torso->bounds();
        // The root marks the floor. The tolerance shrinks with the character: for the baby it is
        // 0.35 * 0.62, about 0.22 units.
        EXPECT_NEAR(body.min.y, root, 0.35F * GetParam().size) << "the bottom rests on the floor";
        // Starts far above any shoe so the first one replaces it. If no shoe is found the value
        // stays huge and the ground check below fails instead of passing unnoticed.
        float lowest = 1e9F;
        for (const SpriteRenderer* shoe :
             part("Figure/Shoes").gameObject().getComponentsInChildren<SpriteRenderer>(false)) {
            const Rect worn = shoe->bounds();
            lowest = std::min(lowest, worn.min.y);
            const Vec2 middle{worn.min.x + worn.size.x * 0.5F, worn.min.y + worn.size.y * 0.5F};
            EXPECT_GT(std::fabs(middle.x - rootX), 0.5F * GetParam().size) << "a foot out beside the body";
            // The side is decided by where the shoe is in the world, not by its name, so the shoe
            // is compared with the leg it actually lies beside.
            const bool left = middle.x < rootX;
            const Rect leg = part(left ? "Figure/Leg Left/Standing" : "Figure/Leg Right/Standing")
                                 .gameObject()
                                 .getComponent<SpriteRenderer>()
                                 ->bounds();
            // With the legs splayed, the foot end is the edge farthest from the body: the smallest
            // x on the left, the largest on the right. The shoe's own outer edge must lie within
            // 0.2 * size of it, which is about 0.12 for the baby.
            const float outer = left ? leg.min.x : leg.max().x;
            EXPECT_NEAR(left ? worn.min.x : worn.max().x, outer, 0.2F * GetParam().size)
                << "the shoe sits on the end of its leg";
        }
        EXPECT_NEAR(lowest, root, 0.12F * GetParam().size) << "the shoes rest on the ground";
    } else {
        EXPECT_GT(hip, 1.0F * GetParam().size) << "standing: the hips above the feet";
        EXPECT_NEAR(hip, standingHip(), 1e-3F) << "standing as the rig is laid out";
        EXPECT_EQ(alphaOf("Figure/Leg Left/Standing"), 1.0F);
        EXPECT_EQ(alphaOf("Figure/Leg Left/Sitting"), 0.0F);
    }
    EXPECT_EQ(visibleFaces(), std::vector<std::string>{"Normal"});

    // A gentle idle motion: the chest and the head do not stay put.
    const Vec3 chest = part("Figure/Torso").localScale();
    const Vec3 head = part("Figure/Head").localPosition();
    // The two samples are one second apart, so an idle motion that returns to the same value after
    // exactly that time would look like no motion at all.
    stepSeconds(1.0F);
    EXPECT_NE(part("Figure/Torso").localScale().y, chest.y);
    EXPECT_NE(part("Figure/Head").localPosition().y, head.y);
    EXPECT_NEAR(part("Figure").localPosition().y, hip, 1e-4F) << "idling never lowers the hips";
}

// What a shared pose must look like after it has settled. Zero in an arm field means that arm's
// angle is not checked for the pose.
struct PoseCase {
    const char* state;
    float hipHeight;   // Figure's local y; negative: the height of the rest pose
    float figureTurn;  // degrees about z
    bool sittingLegs;
    const char* face;
    float leftArm;  // degrees of Arm Left at least this far from 0 (0: hanging)
    float rightArm;
};

// Hip heights are given for size 1 and scaled in the test: lying puts the baby's hips at 0.75 *
// 0.62 = 0.465. The arm limits have opposite signs because the left arm rises towards negative
// angles and the right towards positive ones.
const PoseCase kPoses[] = {
    {"Sit", 0.0F, 0.0F, true, "Smile", 0.0F, 0.0F},
    {"Lie", 0.75F, 90.0F, false, "Sleepy", 0.0F, 0.0F},
    {"HoldLeft", -1.0F, 0.0F, false, "Smile", -60.0F, 0.0F},
    {"HoldRight", -1.0F, 0.0F, false, "Smile", 0.0F, 60.0F},
};

TEST_P(CharacterTemplateTest, EveryPoseMovesThePartsAndShowsOneFace) {
    const float restHip = part("Figure").localPosition().y;
    // Poses are played one after another without returning to rest, so something left over from
    // the previous pose, such as the sitting legs when lying down, shows up as a failure.
    for (const PoseCase& pose : kPoses) {
        SCOPED_TRACE(pose.state);
        // Cleared for each pose so that a logged problem is reported under the pose that caused
        // it.
        log::clearCapture();
        animator().play(pose.state);
        stepSeconds(1.0F);
        EXPECT_EQ(loggedProblems(), "") << "every track finds its part";
        // Only a negative hipHeight falls back to the rest height; 0 is a real value and puts the
        // hips level with the root, as in Sit.
        EXPECT_NEAR(part("Figure").localPosition().y,
                    pose.hipHeight < 0 ? restHip : pose.hipHeight * GetParam().size, 1e-3F);
        EXPECT_NEAR(normalizedDegrees(part("Figure").localEulerAngles().z), pose.figureTurn, 1e-2F);
        EXPECT_EQ(alphaOf("Figure/Leg Right/Sitting"), pose.sittingLegs ? 1.0F : 0.0F);
        EXPECT_EQ(alphaOf("Figure/Leg Right/Standing"), pose.sittingLegs ? 0.0F : 1.0F);
        EXPECT_EQ(visibleFaces(), std::vector<std::string>{pose.face});
        const float left = normalizedDegrees(part("Figure/Arm Left").localEulerAngles().z);
        const float right = normalizedDegrees(part("Figure/Arm Right").localEulerAngles().z);
        if (pose.leftArm != 0.0F) {
            EXPECT_LT(left, pose.leftArm) << "the left arm is raised";
        }
        if (pose.rightArm != 0.0F) {
            EXPECT_GT(right, pose.rightArm) << "the right arm is raised";
        }
        // A held item sits upright however the arm turns: the hand's point is not turned in the world.
        for (const char* point : {"Figure/Arm Left/Hand Left/PlacingObjectForLeftHand/Point",
                                  "Figure/Arm Right/Hand Right/PlacingObjectForRightHand/Point"}) {
            // Lying turns the whole figure by 90 degrees, so an upright point is only demanded of
            // poses that leave the figure unturned.
            if (pose.figureTurn == 0.0F) {
                EXPECT_NEAR(normalizedDegrees(part(point).worldEulerAngles().z), 0.0F, 0.5F) << point;
            }
        }
    }
    // And back: the first state undoes every pose.
    animator().play(animator().firstStateName());
    // Just a tenth of a second is allowed for the return, and the limits below are wider than in
    // the loop: 0.05 for the hips and 5 degrees for the arm.
    stepSeconds(0.1F);
    EXPECT_NEAR(part("Figure").localPosition().y, restHip, 0.05F);
    EXPECT_NEAR(normalizedDegrees(part("Figure/Arm Left").localEulerAngles().z), 0.0F, 5.0F);
    EXPECT_EQ(alphaOf("Figure/Leg Left/Standing"), 1.0F);
}

// Where a hand takes an item: its point, and the hand's own picture.
struct HandParts {
    const char* point;
    const char* picture;
};
// Left first, then right. The shoulder test picks its entries by index, so the order must stay as
// it is.
const HandParts kHands[] = {
    {"Figure/Arm Left/Hand Left/PlacingObjectForLeftHand/Point", "Figure/Arm Left/Hand Left/Shape"},
    {"Figure/Arm Right/Hand Right/PlacingObjectForRightHand/Point", "Figure/Arm Right/Hand Right/Shape"},
};

TEST_P(CharacterTemplateTest, HandPointsLieInThePalmInEveryPose) {
    // The empty entry stands for the character's own first state, whose name differs from one
    // character to the next and so cannot be written in the list.
    for (const char* state : {"", "Sit", "HoldLeft", "HoldRight"}) {
        SCOPED_TRACE(*state == 0 ? "standing" : state);
        animator().play(*state == 0 ? animator().firstStateName() : std::string(state));
        stepSeconds(1.0F);
        for (const HandParts& hand : kHands) {
            const Vec2 point = part(hand.point).worldPosition().xy();
            const Rect palm = part(hand.picture).gameObject().getComponent<SpriteRenderer>()->bounds();
            // Tested against the hand's drawn rectangle, so moving either the point or the hand
            // picture in a template can break this.
            EXPECT_TRUE(palm.contains(point))
                << hand.point << " at (" << point.x << ", " << point.y << ") is off the hand's picture";
        }
    }
}

TEST_P(CharacterTemplateTest, AHeldThingIsRaisedBesideTheShoulderNotOverTheFace) {
    const float root = built_->transform().worldPosition().x;
    // Each hold state is paired with the hand it raises; swapping the two would measure the arm
    // that hangs down.
    for (const auto& [state, hand] : {std::pair{"HoldLeft", kHands[0]}, std::pair{"HoldRight", kHands[1]}}) {
        SCOPED_TRACE(state);
        animator().play(state);
        stepSeconds(1.0F);
        const Vec3 held = part(hand.point).worldPosition();
        const Vec3 neck = part("Figure/Head").worldPosition();
        const Vec3 shoulderLevel =
            part(std::string(hand.point).starts_with("Figure/Arm Left") ? "Figure/Arm Left"
                                                                        : "Figure/Arm Right")
                .worldPosition();
        // Together the two height checks form a band: below the head's position and no more than
        // 0.5 under the arm's own. That 0.5 is the same for every size, while the sideways
        // distance scales, to about 0.56 for the baby.
        EXPECT_LT(held.y, neck.y) << "the held thing's middle is below the chin";
        EXPECT_GT(held.y, shoulderLevel.y - 0.5F) << "the arm is raised to it";
        EXPECT_GT(std::fabs(held.x - root), 0.9F * GetParam().size) << "out beside the body";
    }
}

// The renderer must be on the object itself, as children are not searched. Dress variants and the
// Left and Right shoes are measured through this, so their sprites have to sit directly on those
// objects.
Rect pictureOf(const GameObject& object) {
    return object.getComponent<SpriteRenderer>()->bounds();
}
Vec2 middleOf(const Rect& rect) {
    return {rect.min.x + rect.size.x * 0.5F, rect.min.y + rect.size.y * 0.5F};
}

// Every garment of the wardrobe, worn in every pose a child sees: the dress over the body, centred on it,
// and each shoe on the foot of its own leg, whether standing, sitting, lying or holding something up.
TEST_P(CharacterTemplateTest, EveryGarmentSitsOnTheBodyInEveryPose) {
    CharacterManager& wearer = character();
    const float size = GetParam().size;
    for (const char* state : {"", "Sit", "Lie", "HoldLeft", "HoldRight"}) {
        SCOPED_TRACE(*state == 0 ? "resting" : state);
        animator().play(*state == 0 ? animator().firstStateName() : std::string(state));
        stepSeconds(1.0F);
        // Measured once per pose, since changing garments does not move the body and no time
        // passes inside the garment loops.
        const Rect torso = pictureOf(part("Figure/Torso").gameObject());
        for (size_t dress = 0; dress < wearer.arrayOfDress.size(); ++dress) {
            // The bounds are read right after the change with no step between, so a newly worn
            // dress must already be in place for the current pose.
            wearer.ChangeMyDressTo(static_cast<int>(dress));
            const Rect worn = pictureOf(*wearer.arrayOfDress[dress]);
            EXPECT_TRUE(worn.contains(middleOf(torso))) << "dress " << dress << " is off the body";
            // Short side is compared with short side and long with long, because lying down swaps
            // width and height. A torso of 1 by 2 needs a dress whose short side is at least 0.8
            // and whose long side is at most 4.4.
            EXPECT_GE(std::min(worn.size.x, worn.size.y), 0.8F * std::min(torso.size.x, torso.size.y))
                << "dress " << dress << " is too small for the body";
            EXPECT_LE(std::max(worn.size.x, worn.size.y), 2.2F * std::max(torso.size.x, torso.size.y))
                << "dress " << dress << " is too big for the body";
        }
        for (size_t pair = 0; pair < wearer.arrayOfShoes.size(); ++pair) {
            wearer.ChangeMyShoesTo(static_cast<int>(pair));
            for (const char* side : {"Left", "Right"}) {
                const Transform* shoe = wearer.arrayOfShoes[pair]->transform().find(side);
                ASSERT_NE(shoe, nullptr);
                const std::string leg = std::string("Figure/Leg ") + side;
                // Each leg has two pictures, and the shoe must lie on the one that is showing.
                // Deciding by alpha lets the same check serve sitting and all the other poses.
                const bool sitting = alphaOf(leg + "/Sitting") > 0.0F;
                Rect foot = pictureOf(part(leg + (sitting ? "/Sitting" : "/Standing")).gameObject());
                const float slack = 0.2F * size;
                // Widens the leg's rectangle by the slack on all four sides. At size 1 a leg 0.4
                // wide is treated as 0.8 wide, which leaves room for a shoe that sticks out past
                // the end of the leg.
                foot = Rect::fromMinMax(foot.min - Vec2{slack, slack}, foot.max() + Vec2{slack, slack});
                const Vec2 at = middleOf(pictureOf(shoe->gameObject()));
                EXPECT_TRUE(foot.contains(at)) << "the " << side << " shoe of pair " << pair << " at ("
                                               << at.x << ", " << at.y << ") is off its leg";
            }
        }
    }
    // Checked once at the end, so it covers every pose and every garment change of this test.
    EXPECT_EQ(loggedProblems(), "");
}

// What a hand is given: a cup, an apple, toys, and a balloon held by its knot rather than its middle.
struct HeldThing {
    const char* name;  // template props/<name>
    const char* grip;  // the part the hand closes on; empty: the pivot
};
// With an empty grip the thing's own origin must end in the hand; for the balloon it is the child
// called Knot.
const HeldThing kHeldThings[] = {
    {"cup", ""}, {"fruit_apple", ""}, {"toy_car", ""}, {"teddy_bear", ""}, {"balloon_sky", "Knot"},
};

TEST_P(CharacterTemplateTest, AThingLetGoOverAHandEndsInItsGripOnceTheArmHasRisen) {
    for (const HeldThing& thing : kHeldThings) {
        for (int side = 0; side < 2; ++side) {
            SCOPED_TRACE(std::string(thing.name) + (side == 0 ? " in the left hand" : " in the right hand"));
            log::clearCapture();
            // The previous round leaves an arm raised, so each one starts again from the rest pose
            // and gets half a second to settle.
            animator().play(animator().firstStateName());
            stepSeconds(0.5F);
            GameObject* hand = character().arrayOfHands[static_cast<size_t>(side)].get();
            ASSERT_NE(hand, nullptr);
            GameObject* given = instantiate(world(), TemplateName{std::string("props/") + thing.name});
            ASSERT_NE(given, nullptr) << loggedProblems();
            auto* held = given->getComponent<game::Interactable>();
            ASSERT_NE(held, nullptr);
            // Limits the thing to this one hand's collider, so the other hand cannot take it and
            // the result depends on a single target.
            held->arrayOfAreasToCollideWith = {ComponentRef<Collider2D>(hand->getComponent<Collider2D>())};
            // Let go right on the grip point as it is before the pose: the arm then rises to hold it.
            given->transform().setWorldPosition(hand->transform().child(0)->worldPosition());
            held->InteractedWith();
            // Time for the arm to finish rising. Measuring earlier would catch the thing still on
            // its way.
            stepSeconds(1.5F);

            const Transform& point = *hand->transform().child(0);
            // The thing must become a child of the point itself, not merely of the hand, so that
            // it follows the point as the arm moves.
            ASSERT_EQ(given->transform().parent(), &point) << "taken by the hand";
            const Transform* grip =
                *thing.grip == 0 ? &given->transform() : given->transform().find(thing.grip);
            ASSERT_NE(grip, nullptr);
            const Vec2 off = grip->worldPosition().xy() - point.worldPosition().xy();
            // This limit is not scaled by size: the grip must meet the point within 0.02 units on
            // the baby as well as on the adults.
            EXPECT_LT(std::hypot(off.x, off.y), 0.02F)
                << "it ends " << off.x << ", " << off.y << " from the grip";
            EXPECT_EQ(loggedProblems(), "");
            // Removes the thing and steps once, so the next round finds the hand empty.
            world().destroy(*given);
            step();
        }
    }
}

// The Sit pose puts the hips at the root, so the distance from the root down to the lowest leg or
// shoe is how far the legs hang. With a standing hip height of 2.0 it must lie between 0.8 and
// 1.6: less would lose the shins, more would look like straight legs.
TEST_P(CharacterTemplateTest, SittingBendsTheKneesAndTheFeetHangFromTheSeat) {
    const float hipHeight = standingHip();
    animator().play("Sit");
    stepSeconds(1.0F);
    // The seat is the root; what shows of the legs and the shoes hangs well short of a standing leg.
    float lowest = 1e9F;
    for (const char* leg : {"Figure/Leg Left/Sitting", "Figure/Leg Right/Sitting"}) {
        lowest = std::min(lowest, part(leg).gameObject().getComponent<SpriteRenderer>()->bounds().min.y);
    }
    // Shoes are included because they may reach lower than the leg pictures.
    for (const SpriteRenderer* shoe :
         part("Figure/Shoes").gameObject().getComponentsInChildren<SpriteRenderer>(false)) {
        lowest = std::min(lowest, shoe->bounds().min.y);
    }
    const float hang = built_->transform().worldPosition().y - lowest;
    EXPECT_LT(hang, 0.8F * hipHeight)
        << "the feet reach " << hang << " below the seat; the hips are " << hipHeight << " high standing";
    EXPECT_GT(hang, 0.4F * hipHeight) << "the shins still hang below the seat";
}

INSTANTIATE_TEST_SUITE_P(TheFamily, CharacterTemplateTest, ::testing::ValuesIn(kCast),
                         [](const ::testing::TestParamInfo<CastMember>& info) {
                             // The name becomes the last part of the test's name, as in
                             // TheFamily/CharacterTemplateTest.StartsInItsRestPoseAndBreathes/baby.
                             // GoogleTest needs these to be unique and made of letters, digits and
                             // underscores, so cast names must keep to that.
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace sprout::test
