// Handles to objects and components: they read as none once their target is gone, even when its slot is
// reused.
#include <gtest/gtest.h>

#include "core_test_support.h"

namespace sprout {
namespace {

using testing::CallLog;
using testing::Probe;
using testing::runFrame;

// Has no behaviour of its own; the tests need only its type and its identity.
class Marker : public Component {};

TEST(Handles, UnsetHandlesReadAsNone) {
    const ObjectRef object;
    const ObjectRef null_object = nullptr;
    const ComponentRef<Marker> component;
    const ComponentHandle plain;
    EXPECT_TRUE(object.isNone());
    EXPECT_FALSE(null_object);
    EXPECT_EQ(object.get(), nullptr);
    EXPECT_TRUE(component.isNone());
    EXPECT_EQ(plain.get(), nullptr);
    EXPECT_TRUE(ObjectId{}.isNone());
}

// An id pairs a slot index with a generation. The index is used again for the next object, so only
// the changed generation keeps an old handle from resolving to the newcomer.
TEST(Handles, ObjectHandleReadsAsNoneAfterDestructionAndDoesNotFollowAReusedSlot) {
    World world;
    GameObject& first = world.createObject("First");
    const ObjectRef first_ref = &first;
    const ObjectId first_id = first.id();
    EXPECT_EQ(first_ref.get(), &first);
    EXPECT_EQ(first_ref->name(), "First");
    EXPECT_EQ(world.resolve(first_id), &first);

    world.destroy(first);
    // No frame runs in this test, so the end-of-frame destruction is called by hand.
    world.flushDestroyed();
    EXPECT_TRUE(first_ref.isNone());
    EXPECT_EQ(world.resolve(first_id), nullptr);

    GameObject& second = world.createObject("Second");
    EXPECT_EQ(second.id().index, first_id.index) << "the freed slot is reused";
    EXPECT_NE(second.id().generation, first_id.generation);
    // Asked again now that the slot is occupied: the earlier check could pass merely because the
    // slot was empty.
    EXPECT_TRUE(first_ref.isNone());
    const ObjectRef second_ref = &second;
    EXPECT_EQ(second_ref.get(), &second);
    EXPECT_FALSE(second_ref == first_ref);
    EXPECT_TRUE(second_ref == ObjectRef(&second));
}

TEST(Handles, ComponentHandleReadsAsNoneOnceThatComponentIsGone) {
    World world;
    GameObject& object = world.createObject("Object");
    Marker& first = object.addComponent<Marker>();
    const ComponentRef<Marker> first_ref = &first;
    const ComponentHandle plain = &first;
    EXPECT_EQ(first_ref.get(), &first);
    EXPECT_EQ(plain.get(), &first);
    EXPECT_EQ(plain.object().get(), &object);

    world.destroy(first);
    // The replacement is added before the flush, so the handle cannot rely on object and type
    // alone to tell the two components apart.
    Marker& second = object.addComponent<Marker>();
    world.flushDestroyed();
    EXPECT_TRUE(first_ref.isNone()) << "a new component of the same type on the same object is another one";
    EXPECT_EQ(plain.get(), nullptr);
    const ComponentRef<Marker> second_ref = &second;
    EXPECT_EQ(second_ref.get(), &second);
    EXPECT_FALSE(second_ref == first_ref);

    // Destroying the object takes its components with it, so the handle to the component must read
    // as none as well.
    world.destroy(object);
    world.flushDestroyed();
    EXPECT_TRUE(second_ref.isNone());
}

// "Early" and its marker are made before 2000 further objects, so their handles have to survive
// the growth of the table.
TEST(Handles, HandlesKeepResolvingWhileTheTableGrows) {
    World world;
    GameObject& early = world.createObject("Early");
    const ComponentRef<Marker> marker = &early.addComponent<Marker>();
    std::vector<ObjectRef> many;
    many.reserve(2000);
    for (int i = 0; i < 2000; ++i) many.emplace_back(&world.createObject("Object " + std::to_string(i)));
    EXPECT_EQ(marker.get(), early.getComponent<Marker>());
    EXPECT_EQ(many[1234]->name(), "Object 1234");
    // Destroys the even indexes, 1000 objects. The 1000 odd ones and "Early" remain, which gives
    // the count of 1001; index 1000 is gone and 1001 still resolves.
    for (size_t i = 0; i < many.size(); i += 2) world.destroy(*many[i]);
    world.flushDestroyed();
    EXPECT_EQ(world.objectCount(), 1001U);
    EXPECT_TRUE(many[1000].isNone());
    EXPECT_EQ(many[1001]->name(), "Object 1001");
}

TEST(Handles, DiscardingATreeFreesItAtOnceWithoutLifecycleCalls) {
    // Declared before the world so that it is destroyed after it: the probe keeps a reference to
    // this log and writes to it in its lifecycle calls.
    CallLog log;
    World world;
    GameObject& held = world.createHeldObject("Held", nullptr);
    GameObject& part = world.createHeldObject("Part", &held.transform());
    part.addComponent<Probe>(log, "P");
    const ObjectRef part_ref = &part;

    // Only the parent is passed, and the part goes with it. The checks follow without a flush,
    // because the objects must be gone at once. The frame run afterwards shows that no start,
    // update or destroy call was left waiting for the probe.
    world.discardImmediately(held);
    EXPECT_TRUE(part_ref.isNone());
    EXPECT_EQ(world.objectCount(), 0U);
    EXPECT_TRUE(world.roots().empty());
    runFrame(world);
    EXPECT_EQ(log, CallLog{});
}

}  // namespace
}  // namespace sprout
