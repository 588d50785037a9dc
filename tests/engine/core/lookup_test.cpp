// Look-ups of objects by name, path, tag and component type, of components on trees, and of services.
#include <gtest/gtest.h>

#include "engine/core/core.h"

namespace sprout {
namespace {

// Swing derives from Seat, so look-ups for Seat also return swings. The other two are unrelated
// types that such look-ups must pass over.
class Seat : public Component {};
class Swing : public Seat {};
class Slide : public Component {};
class Sandpit : public Component {};

// Park > [Bench(Seat) > Cushion(Seat), Playground(Swing, Slide) > Hidden(inactive, Seat, Sandpit)], Gate
// and a second root named Bench too, to show that the first in scene order wins.
class LookupTest : public ::testing::Test {
  protected:
    // Fills the tree with components and tags, and keeps the pointers the tests compare with.
    void SetUp() override {
        // A slide on the root besides the one on the playground, so that a search upwards from
        // Cushion has something to reach.
        park.addComponent<Slide>();
        bench_seat = &bench.addComponent<Seat>();
        cushion_seat = &cushion.addComponent<Seat>();
        swing = &playground.addComponent<Swing>();
        slide = &playground.addComponent<Slide>();
        hidden.setActive(false);
        hidden_seat = &hidden.addComponent<Seat>();
        hidden.addComponent<Sandpit>();
        bench.setTag("Rest");
        other_bench.setTag("Rest");
        hidden.setTag("Rest");
        gate.setTag("Exit");
    }

    // The order of these members matters: the world must exist before its objects, each parent
    // before its child, and the roots end up as Park, Gate, Bench.
    World world;
    GameObject& park = world.createObject("Park");
    GameObject& bench = world.createObject("Bench", &park.transform());
    GameObject& cushion = world.createObject("Cushion", &bench.transform());
    GameObject& playground = world.createObject("Playground", &park.transform());
    GameObject& hidden = world.createObject("Hidden", &playground.transform());
    GameObject& gate = world.createObject("Gate");
    GameObject& other_bench = world.createObject("Bench");
    Seat* bench_seat = nullptr;
    Seat* cushion_seat = nullptr;
    Swing* swing = nullptr;
    Slide* slide = nullptr;
    Seat* hidden_seat = nullptr;
};

// A plain name is searched for through the whole scene, while a path is followed from a root, step
// by step.
TEST_F(LookupTest, FindObjectTakesANameOrAPathAndSkipsInactiveOnes) {
    struct Case {
        const char* query;
        GameObject* expected;
    };
    const Case cases[] = {
        {"Bench", &bench},  // the first in scene order
        {"Park/Bench", &bench},     {"Park/Bench/Cushion", &cushion},
        {"Cushion", &cushion},      {"Gate", &gate},
        {"Hidden", nullptr},        {"Park/Playground/Hidden", nullptr},
        {"Bench/Cushion", nullptr},  // a path starts at a root: this Bench root has no Cushion
        {"Gate/Cushion", nullptr},  {"Nowhere", nullptr},
        {"Park/Nowhere", nullptr},
    };
    for (const Case& entry : cases) EXPECT_EQ(world.findObject(entry.query), entry.expected) << entry.query;

    // Cushion is a child of the destroyed bench, so it vanishes from look-ups in the same call,
    // before any frame has run.
    world.destroy(bench);
    EXPECT_EQ(world.findObject("Bench"), &other_bench) << "an object being destroyed is not found";
    EXPECT_EQ(world.findObject("Cushion"), nullptr);
}

TEST_F(LookupTest, FindObjectsWithTagListsActiveOnesInSceneOrder) {
    // Hidden has this tag too, but it is inactive and left out.
    EXPECT_EQ(world.findObjectsWithTag("Rest"), (std::vector<GameObject*>{&bench, &other_bench}));
    EXPECT_EQ(world.findObjectsWithTag("Exit"), std::vector<GameObject*>{&gate});
    EXPECT_TRUE(world.findObjectsWithTag("Nothing").empty());
    // Objects that were given no tag read as "Untagged". Gate and both benches have tags of their
    // own, and Hidden was set to "Rest".
    EXPECT_EQ(world.findObjectsWithTag("Untagged"), (std::vector<GameObject*>{&park, &cushion, &playground}));
    EXPECT_TRUE(gate.compareTag("Exit"));
}

TEST_F(LookupTest, FindObjectsOfTypeSeesDerivedTypesAndInactiveOnesOnlyWhenAsked) {
    EXPECT_EQ(world.findObjectOfType<Seat>(), bench_seat);
    // Depth-first order puts Cushion before Playground. The swing counts as a Seat because of its
    // base class.
    EXPECT_EQ(world.findObjectsOfType<Seat>(), (std::vector<Seat*>{bench_seat, cushion_seat, swing}));
    EXPECT_EQ(world.findObjectsOfType<Seat>(true),
              (std::vector<Seat*>{bench_seat, cushion_seat, swing, hidden_seat}));
    EXPECT_EQ(world.findObjectOfType<Sandpit>(), nullptr);
    EXPECT_NE(world.findObjectOfType<Sandpit>(true), nullptr);

    world.destroy(bench);
    // Destroying the bench takes its own seat and the cushion's with it, so the swing is now the
    // first.
    EXPECT_EQ(world.findObjectOfType<Seat>(), swing);
}

// Looks on a single object, then down its tree, then up through its parents. Only the downward
// searches shown here take the flag for inactive objects.
TEST_F(LookupTest, ComponentLookUpsOnAnObjectAndItsTree) {
    EXPECT_EQ(playground.getComponent<Seat>(), swing);
    EXPECT_EQ(playground.getComponent<Slide>(), slide);
    EXPECT_EQ(playground.getComponent<Sandpit>(), nullptr);
    // The base class matches everything on the object, here the swing and the slide. Components of
    // children are not counted.
    EXPECT_EQ(playground.getComponents<Component>().size(), 2U);

    // Park has no seat itself, so the search goes on to its children in scene order.
    EXPECT_EQ(park.getComponentInChildren<Seat>(), bench_seat);
    EXPECT_EQ(park.getComponentsInChildren<Seat>(), (std::vector<Seat*>{bench_seat, cushion_seat, swing}));
    EXPECT_EQ(park.getComponentsInChildren<Seat>(true),
              (std::vector<Seat*>{bench_seat, cushion_seat, swing, hidden_seat}));
    EXPECT_EQ(playground.getComponentInChildren<Sandpit>(), nullptr);
    EXPECT_NE(playground.getComponentInChildren<Sandpit>(true), nullptr);
    EXPECT_EQ(hidden.getComponentInChildren<Seat>(), nullptr) << "an inactive object is skipped itself too";
    EXPECT_EQ(hidden.getComponentInChildren<Seat>(true), hidden_seat);

    EXPECT_EQ(cushion.getComponentInParent<Seat>(), cushion_seat) << "the object itself first";
    EXPECT_EQ(cushion.getComponentInParent<Slide>(), park.getComponent<Slide>());
    // The search upwards can start from an inactive object and still finds the swing on its
    // parent.
    EXPECT_EQ(hidden.getComponentInParent<Swing>(), swing);
    // The swing is on a neighbouring branch, and the search upwards visits parents only.
    EXPECT_EQ(cushion.getComponentInParent<Swing>(), nullptr);
}

// Type names come from the world's type registry, so the order of registering and adding matters.
TEST_F(LookupTest, FindComponentByTypeNameUsesRegisteredNames) {
    // Both types are registered before the porch swing is added, which is what gives that
    // component its name.
    world.types().add<Seat>("Seat");
    world.types().add<Swing>("Swing");
    GameObject& porch = world.createObject("Porch");
    Swing& porch_swing = porch.addComponent<Swing>();
    EXPECT_EQ(porch.findComponentByTypeName("Swing"), &porch_swing);
    EXPECT_EQ(porch_swing.typeName(), "Swing");
    // By type a Swing would pass as a Seat, as in the tests above. The search by name does not
    // look at base classes.
    EXPECT_EQ(porch.findComponentByTypeName("Seat"), nullptr) << "names are exact";
    EXPECT_EQ(playground.findComponentByTypeName("Swing"), nullptr)
        << "added before its type was registered, so it has no name";
}

// A held object is hidden from searches by name and by type alike, although it already has its
// component.
TEST_F(LookupTest, HeldObjectsAreNotFoundUntilReleased) {
    GameObject& held = world.createHeldObject("Kiosk", nullptr);
    held.addComponent<Sandpit>();
    EXPECT_EQ(world.findObject("Kiosk"), nullptr);
    EXPECT_EQ(world.findObjectOfType<Sandpit>(), nullptr);
    world.releaseHeld(held);
    EXPECT_EQ(world.findObject("Kiosk"), &held);
    EXPECT_EQ(world.findObjectOfType<Sandpit>(), held.getComponent<Sandpit>());
}

// A service is found by its type alone, with no name. The types are local ones, which shows that a
// service needs no base class.
TEST(Services, AreFoundByTypeAndMissingOnesReadAsNull) {
    struct Jukebox {
        int volume = 3;
    };
    struct Kettle {};
    World world;
    Jukebox jukebox;
    EXPECT_EQ(world.findService<Jukebox>(), nullptr);
    world.setService(&jukebox);
    EXPECT_EQ(world.findService<Jukebox>(), &jukebox);
    EXPECT_EQ(world.findService<Kettle>(), nullptr);
    // Setting null takes the service away again. The type must be written out, since nullptr does
    // not tell which service is meant.
    world.setService<Jukebox>(nullptr);
    EXPECT_EQ(world.findService<Jukebox>(), nullptr);
}

}  // namespace
}  // namespace sprout
