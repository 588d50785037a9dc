// The scene data of a live tree: ids in walk order, only the children the rules take, references into the
// tree by id and out of it as the rules write them, and components that cannot be made left out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/object_describer.h"
#include "tests/engine/scene/test_components.h"

namespace sprout {
namespace {

// Builds small worlds and compares the JSON that ObjectDescriber writes for one root object with
// what the tree and the rules call for. Objects inside the tree get an id made of the prefix and a
// number, and references to them are written as that id after a "#". References to anything else
// go through the outside rule, or become a live object id when no rule is given. This component
// type is never registered with the world, so it stands for one that cannot be written.
struct Unregistered : Component {};

TEST(ObjectDescriber, WritesTheTreeTheRulesTakeWithReferencesInsideByIdAndOutsideAsAsked) {
    World world;
    test::registerTestComponents(world.types());
    GameObject& lamp = world.createObject("Lamp");
    GameObject& basket = world.createObject("Basket");
    GameObject& apple = world.createObject("Apple", &basket.transform());
    GameObject& pear = world.createObject("Pear", &basket.transform());
    GameObject& seed = world.createObject("Seed", &apple.transform());
    auto& holder = basket.addComponent<test::Holder>();
    holder.count = 3;
    // The seed sits two levels below the holder, so its id must be settled by the time this field
    // is written.
    holder.target = &seed;
    // One reference for each remaining case: an object beside the tree, a child the rules refuse,
    // and null.
    holder.points = {&lamp, &pear, nullptr};
    basket.addComponent<Unregistered>();

    // The leftOut rule holds this list by reference, so it is declared before the describer and
    // outlives it.
    std::vector<std::string> left_out;
    const ObjectDescriber describer(
        basket, {.idPrefix = "kept",
                 .includes = [&](const GameObject& child) { return &child != &pear; },
                 .outside =
                     [](const GameObject& target) {
                         return nlohmann::json{{"path", target.transform().path()}};
                     },
                 .leftOut = [&](const GameObject& object) { left_out.push_back(object.name()); }});
    const nlohmann::json entry = describer.entry();

    EXPECT_EQ(entry["name"], "Basket");
    EXPECT_EQ(entry["id"], "kept0");
    ASSERT_EQ(entry["children"].size(), 1U) << "the pear is not part of the tree";
    const nlohmann::json& written_apple = entry["children"][0];
    EXPECT_EQ(written_apple["name"], "Apple");
    ASSERT_EQ(written_apple["children"].size(), 1U);
    const std::string seed_id = written_apple["children"][0]["id"];
    // Only the prefix is checked here; the full id is read back and reused to check the holder's
    // target.
    EXPECT_EQ(seed_id.rfind("kept", 0), 0U);

    ASSERT_EQ(entry["components"].size(), 1U) << "the unregistered component is left out";
    const nlohmann::json& fields = entry["components"][0];
    EXPECT_EQ(fields["type"], "Holder");
    EXPECT_EQ(fields["enabled"], true);
    EXPECT_EQ(fields["count"], 3);
    EXPECT_EQ(fields["target"], "#" + seed_id);
    EXPECT_EQ(fields["points"][0], (nlohmann::json{{"path", "Lamp"}}));
    EXPECT_EQ(fields["points"][1], (nlohmann::json{{"path", "Basket/Pear"}}))
        << "a child left out is outside";
    EXPECT_TRUE(fields["points"][2].is_null());
    // The rule is told the object that owns the dropped component, once. The pear, refused by
    // includes, is not reported.
    EXPECT_EQ(left_out, std::vector<std::string>{"Basket"});
}

TEST(ObjectDescriber, WithoutRulesTakesEveryChildAndWritesOutsideReferencesByLiveId) {
    World world;
    test::registerTestComponents(world.types());
    GameObject& lamp = world.createObject("Lamp");
    GameObject& basket = world.createObject("Basket");
    world.createObject("Apple", &basket.transform());
    basket.addComponent<test::Holder>().target = &lamp;

    const ObjectDescriber describer(basket, {.idPrefix = "copy"});
    const nlohmann::json entry = describer.entry();

    EXPECT_EQ(entry["id"], "copy0");
    ASSERT_EQ(entry["children"].size(), 1U);
    // Numbers follow the walk, parent first: the basket is 0 and its child 1.
    EXPECT_EQ(entry["children"][0]["id"], "copy1");
    // The generation is written beside the index, so the pair names this very lamp.
    EXPECT_EQ(entry["components"][0]["target"],
              (nlohmann::json{{"objectId", {lamp.id().index, lamp.id().generation}}}));
    EXPECT_EQ(describer.referenceTo(nullptr), nullptr);
}

}  // namespace
}  // namespace sprout
