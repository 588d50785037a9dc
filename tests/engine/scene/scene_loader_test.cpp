// Scene and template files: fields of every kind, references, templates, and all-or-nothing refusal.
#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "tests/engine/scene/test_components.h"

namespace sprout {
namespace {

// Builds scene text and files into a World through a SceneLoader and checks the objects, fields,
// references, wake order or error text that come out. Building and releasing are separate steps: a
// build makes the objects, and release lets the active ones wake, so a test can look at the world
// in between. The refusal cases run on the same fixture and check that a failed build adds no
// object and wakes nothing. The wake order and the captured log outlive a single test, so the
// constructor clears both.
class SceneLoaderTest : public ::testing::Test {
  protected:
    // The component types have to be registered before a build, or "Holder" and "Pointer" in the
    // scene text would be unknown types. The loader is also set as a service of the world because
    // instantiate() is handed only the world, with no loader beside it.
    SceneLoaderTest()
        : catalog_(std::filesystem::path(SPROUT_TEST_DATA_DIR) / "data"), loader_(world_, catalog_) {
        test::registerTestComponents(world_.types());
        world_.setService(&loader_);
        test::wakeOrder().clear();
        log::clearCapture();
    }

    // Releases only a build that succeeded; a failed one comes back untouched, so the caller must
    // still check ok() before looking for objects. Tests that need the moment between building and
    // waking call the loader directly instead.
    BuildResult buildAndRelease(const std::string& text) {
        BuildResult result = loader_.buildSceneText(text, "test.json");
        if (result.ok()) loader_.release(result);
        return result;
    }

    // The order matters: members are constructed from top to bottom, and loader_ is given world_
    // and catalog_, so both must stand before it. Destruction runs the other way, which takes the
    // loader down before the world it works on.
    World world_;
    AssetCatalog catalog_;
    SceneLoader loader_;
};

TEST_F(SceneLoaderTest, SetsFieldsOfEveryKindAndResolvesReferences) {
    const BuildResult result = loader_.buildSceneFile(catalog_.root() / "scenes" / "room.json");
    ASSERT_TRUE(result.ok()) << result.error;
    loader_.release(result);

    GameObject* table = world_.findObject("Room/Table");
    ASSERT_NE(table, nullptr);
    const auto* holder = table->getComponent<test::Holder>();
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(holder->flag);
    EXPECT_EQ(holder->count, 3);
    EXPECT_FLOAT_EQ(holder->speed, 1.5F);
    EXPECT_EQ(holder->label, "wood");
    EXPECT_EQ(holder->offset, (Vec3{1, 2, 0}));
    // 128 of 255 is about 0.50196, which a float cannot hold exactly, hence a tolerance instead of
    // equality.
    EXPECT_NEAR(holder->tint.a, 128.0F / 255.0F, 1e-6);
    EXPECT_EQ(table->transform().worldPosition(), (Vec3{1, 2, 0}));

    // The shelf is inactive: found by path through its parent, but not by a look-up of active objects.
    Transform* shelf = world_.findObject("Room")->transform().find("Shelf");
    ASSERT_NE(shelf, nullptr);
    EXPECT_EQ(world_.findObject("Shelf"), nullptr);
    // A reference resolves to an inactive object as well, although findObject("Shelf") has just
    // returned null for the same one.
    EXPECT_EQ(holder->target.get(), &shelf->gameObject());
    ASSERT_EQ(holder->points.size(), 2U);
    EXPECT_EQ(holder->points[0].get(), table);
    EXPECT_EQ(holder->points[1].get(), &shelf->gameObject());
    // The table's Holder refers to the shelf, and the shelf's Pointer refers back to that Holder.
    // Whichever object is built first names one that is not there yet, so references can only be
    // resolved once both exist.
    EXPECT_EQ(shelf->gameObject().getComponent<test::Pointer>()->holder.get(), holder);
}

TEST_F(SceneLoaderTest, WakesInFileOrderOnlyActiveObjects) {
    const BuildResult result = loader_.buildSceneFile(catalog_.root() / "scenes" / "room.json");
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_TRUE(test::wakeOrder().empty()) << "nothing wakes before the whole scene is built";
    loader_.release(result);
    // The Shelf carries a Pointer but is inactive, so release passes over it and no "Pointer
    // Shelf" entry appears here.
    EXPECT_EQ(test::wakeOrder(), (std::vector<std::string>{"Holder Table", "Holder BigCup"}));
    // The shelf is reached through its parent because findObject skips inactive objects. Its
    // component wakes inside setActive itself, with no second release, so the entry can be read on
    // the very next line.
    world_.findObject("Room")->transform().find("Shelf")->gameObject().setActive(true);
    EXPECT_EQ(test::wakeOrder().back(), "Pointer Shelf");
}

TEST_F(SceneLoaderTest, TemplateInstancesTakeOverridesAndKeepTheirOwnReferences) {
    // Two copies of one template: A changes only its name and position, while B sets a field,
    // changes the existing child Handle through "override", and gains a new child Saucer through
    // "name".
    const BuildResult result = buildAndRelease(R"({"objects": [
        {"template": "cup", "name": "A", "position": [5, 0, 0]},
        {"template": "cup", "name": "B", "components": [{"type": "Holder", "count": 9}],
         "children": [{"override": "Handle", "tag": "Grip"}, {"name": "Saucer"}]}]})");
    ASSERT_TRUE(result.ok()) << result.error;
    GameObject* a = world_.findObject("A");
    GameObject* b = world_.findObject("B");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->tag(), "Item");
    // The template's own count is 1. A leaves it alone, and B's 9 must neither leak into A nor be
    // lost from B.
    EXPECT_EQ(a->getComponent<test::Holder>()->count, 1);
    EXPECT_EQ(b->getComponent<test::Holder>()->count, 9);
    EXPECT_EQ(b->getComponents<test::Holder>().size(), 1U) << "an override sets fields, it adds no component";
    // Each copy's reference points at its own handle.
    EXPECT_EQ(a->getComponent<test::Holder>()->target.get(), &a->transform().find("Handle")->gameObject());
    // If references were resolved once for the template rather than for each copy, both holders
    // would point at the same handle and one of these two checks would fail.
    EXPECT_EQ(b->getComponent<test::Holder>()->target.get(), &b->transform().find("Handle")->gameObject());
    EXPECT_EQ(b->transform().find("Handle")->gameObject().tag(), "Grip");
    EXPECT_NE(b->transform().find("Saucer"), nullptr);
    // A stands at x = 5 by its override, and the template's handle adds 0.5, giving 5.5. The child
    // therefore follows the position given to the instance, not the one in the template.
    EXPECT_NEAR(a->transform().find("Handle")->worldPosition().x, 5.5F, 1e-5);
}

// One refusal case. `what` only labels a failure, `text` is the scene to build, and
// `expected_error` is compared whole, so any change to a loader message must be made here too. The
// pointers refer to string literals, which live as long as the program, so copying a case is cheap
// and leaves nothing dangling.
struct BadScene {
    const char* what;
    const char* text;
    const char* expected_error;
};

// Joins the fixture with a parameter. GoogleTest constructs a new fixture for each case, so every
// bad scene meets an empty world and a cleared wake order.
class SceneLoaderRefusal : public SceneLoaderTest, public ::testing::WithParamInterface<BadScene> {};

// The object count is taken before the build so that the check is about what the build left, even
// if the fixture later starts with objects of its own. The result is not released, since there is
// nothing built to wake.
TEST_P(SceneLoaderRefusal, RefusesWithAMessageNamingThePlaceAndLeavesNothing) {
    const BadScene& bad = GetParam();
    const size_t before = world_.objectCount();
    const BuildResult result = loader_.buildSceneText(bad.text, "bad.json");
    ASSERT_FALSE(result.ok()) << bad.what;
    EXPECT_EQ(result.error, bad.expected_error) << bad.what;
    EXPECT_EQ(world_.objectCount(), before) << bad.what << ": a refused scene leaves no object behind";
    EXPECT_TRUE(test::wakeOrder().empty()) << bad.what << ": nothing of a refused scene wakes";
}

INSTANTIATE_TEST_SUITE_P(
    Errors, SceneLoaderRefusal,
    ::testing::Values(
        BadScene{
            "malformed JSON", "{\"objects\": [\n  {\"name\": \"A\",}\n]}",
            "bad.json: line 2, column 16: malformed JSON: syntax error while parsing object key - unexpected "
            "'}'; expected string literal"},
        BadScene{"not a scene", "[1, 2]", "bad.json: a scene is {\"objects\": [...]}"},
        BadScene{"object without name", R"({"objects": [{"tag": "x"}]})",
                 "bad.json: every object needs a \"name\" string"},
        BadScene{"unknown object key",
                 R"({"objects": [{"name": "A", "children": [{"name": "B", "postion": [1]}]}]})",
                 "bad.json: A/B: unknown key \"postion\""},
        BadScene{"unknown component",
                 R"({"objects": [{"name": "A", "components": [{"type": "Sprinkler"}]}]})",
                 "bad.json: A: unknown component type \"Sprinkler\""},
        BadScene{"unknown field",
                 R"({"objects": [{"name": "A", "components": [{"type": "Holder", "cont": 1}]}]})",
                 "bad.json: A: Holder: unknown field \"cont\""},
        BadScene{"wrong type",
                 R"({"objects": [{"name": "A", "components": [{"type": "Holder", "count": "3"}]}]})",
                 "bad.json: A: Holder.count: expected a whole number, found \"3\""},
        BadScene{"wrong vector",
                 R"({"objects": [{"name": "A", "components": [{"type": "Holder", "offset": [1, "x"]}]}]})",
                 "bad.json: A: Holder.offset: expected numbers, found [1,\"x\"]"},
        BadScene{"dangling reference",
                 R"({"objects": [{"name": "A", "components": [{"type": "Holder", "target": "A/Nowhere"}]}]})",
                 "bad.json: A: Holder.target: no object at \"A/Nowhere\""},
        BadScene{"dangling item of a list",
                 R"({"objects": [{"name": "A", "components": [{"type": "Holder", "points": ["A", "#b"]}]}]})",
                 "bad.json: A: Holder.points: item 1: no object at \"#b\""},
        BadScene{
            "reference to a missing component",
            R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"type": "Pointer", "holder": "A"}]}]})",
            "bad.json: B: Pointer.holder: A has no component of type Holder; name it with \"component\""},
        BadScene{"missing template", R"({"objects": [{"name": "A", "children": [{"template": "teapot"}]}]})",
                 "bad.json: A: no template named \"teapot\""},
        BadScene{
            "objectId of the wrong type",
            R"({"objects": [{"name": "A", "components": [{"type": "Holder", "target": {"objectId": ["a", 1]}}]}]})",
            "bad.json: A: Holder.target: \"objectId\" must be [index, generation] of whole numbers, found "
            "[\"a\",1]"},
        BadScene{
            "objectId of a negative index",
            R"({"objects": [{"name": "A", "components": [{"type": "Holder", "target": {"objectId": [-1, 1]}}]}]})",
            "bad.json: A: Holder.target: \"objectId\" must be [index, generation] of whole numbers, found "
            "[-1,1]"},
        BadScene{
            "objectId of no object",
            R"({"objects": [{"name": "A", "components": [{"type": "Holder", "target": {"objectId": [999, 1]}}]}]})",
            "bad.json: A: Holder.target: no live object has the objectId [999,1]"},
        BadScene{"empty name", R"({"objects": [{"name": "A", "children": [{"name": ""}]}]})",
                 "bad.json: A: an object's \"name\" is empty"},
        BadScene{"name holding a slash", R"({"objects": [{"name": "Cup/Saucer"}]})",
                 "bad.json: an object's \"name\" cannot hold '/', which separates the names of a path; found "
                 "\"Cup/Saucer\""},
        BadScene{"renamed template holding a slash", R"({"objects": [{"template": "cup", "name": "a/b"}]})",
                 "bad.json: Cup: an object's \"name\" cannot hold '/', which separates the names of a path; "
                 "found \"a/b\""},
        BadScene{"repeated key", R"({"objects": [{"name": "A", "position": [1, 2], "name": "B"}]})",
                 "bad.json: objects[0].name: the key \"name\" appears twice in one object"},
        BadScene{"number beyond a double", R"({"objects": [{"name": "A", "position": [0, 1e400]}]})",
                 "bad.json: objects[0].position[1]: number overflow parsing '1e400'"},
        BadScene{"position beyond a float", R"({"objects": [{"name": "A", "position": [1e39, 0]}]})",
                 "bad.json: A: position: the number 1e+39 is out of range"},
        BadScene{"rotation beyond a float", R"({"objects": [{"name": "A", "rotation": -1e39}]})",
                 "bad.json: A: rotation: the number -1e+39 is out of range"},
        BadScene{"field beyond a float",
                 R"({"objects": [{"name": "A", "components": [{"type": "Holder", "speed": 1e300}]}]})",
                 "bad.json: A: Holder.speed: the number 1e+300 is out of range"}));

TEST_F(SceneLoaderTest, DeepOrBrokenTemplatesAndStaleReferencesAreRefused) {
    // Children nested far deeper than any room would crash a recursive build; the depth is refused first.
    std::string deep = R"({"objects": [)";
    // Each child opens an object and an array, two levels of nesting, so 30,000 of them reach
    // about 60,000 levels, and the limit of 128 is passed after some 63 children. The closing loop
    // must run equally often: the text is then valid JSON, and depth is the only reason to refuse
    // it.
    for (int i = 0; i < 30000; ++i) deep += R"({"name": "N", "children": [)";
    for (int i = 0; i < 30000; ++i) deep += "]}";
    deep += "]}";
    BuildResult result = loader_.buildSceneText(deep, "deep.json");
    EXPECT_NE(result.error.find("deep.json: line 1, column "), std::string::npos) << result.error;
    EXPECT_NE(result.error.find(": nested deeper than 128 levels"), std::string::npos) << result.error;

    // The fault lies in the template, so the message names unnamed.json and not the scene text
    // that copies it. A search is used because the file's folder may come before the name.
    result = loader_.buildSceneText(R"({"objects": [{"template": "unnamed"}]})", "bad.json");
    EXPECT_NE(result.error.find("unnamed.json: every object needs a \"name\" string"), std::string::npos)
        << result.error;

    // An objectId that once named an object no longer does once it is gone.
    GameObject& gone = world_.createObject("Gone");
    // The id is copied out while the object still lives; `gone` must not be used after the
    // discard. The id is then written into the scene text as [index, generation].
    const ObjectId id = ObjectRef(&gone).id();
    world_.discardImmediately(gone);
    result = loader_.buildSceneText(
        R"({"objects": [{"name": "A", "components": [{"type": "Holder", "target": )"
        R"({"objectId": [)" +
            std::to_string(id.index) + ", " + std::to_string(id.generation) + "]}}]}]}",
        "bad.json");
    EXPECT_NE(result.error.find("Holder.target: no live object has the objectId"), std::string::npos)
        << result.error;
    // Gone was discarded and none of the three refused builds left anything, so the count is
    // exactly zero.
    EXPECT_EQ(world_.objectCount(), 0U);
}

// Each copy of such a template asks for another copy, so without a limit on nesting the build
// would never end. The limit is met partway through building, which is why the empty world is
// checked as well as the message.
TEST_F(SceneLoaderTest, TemplateThatCopiesItselfIsRefused) {
    const BuildResult result = loader_.buildSceneText(R"({"objects": [{"template": "loop"}]})", "bad.json");
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error.find("templates nest too deeply"), std::string::npos) << result.error;
    EXPECT_EQ(world_.objectCount(), 0U);
}

// There is no release step here: instantiate builds, attaches the copy to the given parent and
// wakes it in one call, so code can use the cup at once. Failure gives a null pointer, and the
// reason goes to the error log, because the caller receives no BuildResult to read it from.
TEST_F(SceneLoaderTest, TemplateCopiedInCodeWakesBeforeTheCallReturns) {
    GameObject& shelf = world_.createObject("Shelf");
    GameObject* cup = instantiate(world_, TemplateName{"cup"}, &shelf.transform());
    ASSERT_NE(cup, nullptr);
    EXPECT_EQ(cup->transform().parent(), &shelf.transform());
    EXPECT_EQ(test::wakeOrder(), (std::vector<std::string>{"Holder Cup"}));
    EXPECT_EQ(instantiate(world_, TemplateName{"teapot"}), nullptr);
    EXPECT_TRUE(log::captured(log::Level::Error, "copy of template teapot: no template named \"teapot\""));
}

}  // namespace
}  // namespace sprout
