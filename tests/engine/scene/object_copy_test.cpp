// Copies of live objects: fields copied, references inside the copy remapped, outside ones kept.
#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "tests/engine/scene/test_components.h"

namespace sprout {
namespace {

// Builds Basket with its child Apple and a separate Lamp, links them through Holder and Pointer
// fields, then copies the basket with instantiate. The checks follow each reference out of the
// copy: those to the basket, the apple or the holder must lead to their counterparts in the copy,
// while the one to the lamp stays as it was.
TEST(ObjectCopy, RemapsReferencesIntoTheCopyAndKeepsOutsideOnes) {
    World world;
    AssetCatalog catalog;
    SceneLoader loader(world, catalog);
    world.setService(&loader);
    test::registerTestComponents(world.types());

    GameObject& outside = world.createObject("Lamp");
    GameObject& basket = world.createObject("Basket");
    basket.transform().setWorldPosition({2, 1, 0});
    GameObject& apple = world.createObject("Apple", &basket.transform());
    apple.setActive(false);
    auto& holder = basket.addComponent<test::Holder>();
    holder.count = 4;
    holder.target = &apple;
    // One outside and one inside reference in the same list: item 0 must stay Lamp and item 1 must
    // become the copy, so remapping is decided item by item.
    holder.points = {&outside, &basket};
    basket.addComponent<test::Pointer>().holder = &holder;

    GameObject* copy = instantiate(basket);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, &basket);
    EXPECT_EQ(copy->name(), "Basket");
    EXPECT_EQ(copy->transform().worldPosition(), (Vec3{2, 1, 0}));
    const auto* copied = copy->getComponent<test::Holder>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->count, 4);
    ASSERT_NE(copied->target.get(), nullptr);
    EXPECT_NE(copied->target.get(), &apple) << "the reference points into the copy";
    EXPECT_EQ(copied->target->transform().parent(), &copy->transform());
    EXPECT_FALSE(copied->target->activeSelf());
    EXPECT_EQ(copied->points[0].get(), &outside);
    EXPECT_EQ(copied->points[1].get(), copy);
    EXPECT_EQ(copy->getComponent<test::Pointer>()->holder.get(), copied);
}

}  // namespace
}  // namespace sprout
