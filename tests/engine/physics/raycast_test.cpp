// Ray queries: nearest first, ties by creation, starts inside colliders, limits and exact hit geometry.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace sprout {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::namesOf;
using testing::PhysicsTest;

void expectHit(const RaycastHit2D& hit, const std::string& name, float distance, Vec2 point, Vec2 normal) {
    SCOPED_TRACE(name);
    EXPECT_EQ(hit.collider->gameObject().name(), name);
    EXPECT_NEAR(hit.distance, distance, 1e-4F);
    EXPECT_NEAR(hit.point.x, point.x, 1e-4F);
    EXPECT_NEAR(hit.point.y, point.y, 1e-4F);
    EXPECT_NEAR(hit.normal.x, normal.x, 1e-4F);
    EXPECT_NEAR(hit.normal.y, normal.y, 1e-4F);
}

// A shelf stack under a falling item: created bottom first, so creation order is the reverse of nearness.
class ShelfStack : public PhysicsTest {
  protected:
    void SetUp() override {
        box("Floor", {0, -6}, {10, 1});
        circle("Ball", {0.5F, -3}, 1.0F);
        box("Shelf", {0, 0}, {4, 1});
    }
};

TEST_F(ShelfStack, ADownwardRayHitsNearestFirstWithExactPointsAndNormals) {
    const std::vector<RaycastHit2D> hits = physics.raycastAll({0, 10}, {0, -1});
    ASSERT_EQ(hits.size(), 3U);
    expectHit(hits[0], "Shelf", 9.5F, {0, 0.5F}, {0, 1});
    // The ray passes 0.5 from the ball's centre: it enters at height sqrt(1 - 0.25) above it.
    const float rise = std::sqrt(0.75F);
    expectHit(hits[1], "Ball", 13.0F - rise, {0, -3 + rise}, {-0.5F, rise});
    expectHit(hits[2], "Floor", 15.5F, {0, -5.5F}, {0, 1});
}

TEST_F(ShelfStack, DistanceLimitsAndDirectionLength) {
    EXPECT_THAT(namesOf(physics.raycastAll({0, 10}, {0, -1}, 9.4F)), IsEmpty());
    EXPECT_THAT(namesOf(physics.raycastAll({0, 10}, {0, -1}, 9.5F)), ElementsAre("Shelf"))
        << "a hit at the very end counts";
    EXPECT_THAT(namesOf(physics.raycastAll({0, 10}, {0, -1}, 15.0F)), ElementsAre("Shelf", "Ball"));
    // The distance is in world units whatever the length of the direction.
    const std::vector<RaycastHit2D> long_direction = physics.raycastAll({0, 10}, {0, -40}, 12.5F);
    ASSERT_THAT(namesOf(long_direction), ElementsAre("Shelf", "Ball"));
    EXPECT_NEAR(long_direction[0].distance, 9.5F, 1e-4F);
    EXPECT_THAT(namesOf(physics.raycastAll({0, 10}, {0, 1})), IsEmpty()) << "upwards there is nothing";
    EXPECT_THAT(namesOf(physics.raycastAll({0, -20}, {0, 1})), ElementsAre("Floor", "Ball", "Shelf"));
    EXPECT_THAT(namesOf(physics.raycastAll({0, 10}, {0, -1}, 0.0F)), IsEmpty());
}

TEST_F(ShelfStack, AnUnlimitedRayReachesFarColliders) {
    box("Far", {0, -5000}, {1, 1});
    const std::vector<RaycastHit2D> hits = physics.raycastAll({0, 10000}, {0, -1});
    ASSERT_THAT(namesOf(hits), ElementsAre("Shelf", "Ball", "Floor", "Far"));
    EXPECT_NEAR(hits[0].distance, 9999.5F, 1e-2F);
    EXPECT_NEAR(hits[3].distance, 14999.5F, 1e-2F);
}

TEST_F(ShelfStack, CollidersHoldingTheStartAreHitAtDistanceZero) {
    const std::vector<RaycastHit2D> from_shelf = physics.raycastAll({0, 0}, {0, -1});
    ASSERT_EQ(from_shelf.size(), 3U);
    expectHit(from_shelf[0], "Shelf", 0.0F, {0, 0}, {0, 1});
    EXPECT_EQ(from_shelf[1].collider->gameObject().name(), "Ball");

    // Two colliders around the start tie at 0 and keep creation order; the rest follows by distance.
    circle("Halo", {0, 0}, 3.0F);
    const std::vector<RaycastHit2D> hits = physics.raycastAll({0, 0}, {0, -1});
    ASSERT_THAT(namesOf(hits), ElementsAre("Shelf", "Halo", "Ball", "Floor"));
    expectHit(hits[1], "Halo", 0.0F, {0, 0}, {0, 1});

    // The start on an edge counts as inside.
    expectHit(physics.raycastAll({2, 0}, {1, 0}).front(), "Shelf", 0.0F, {2, 0}, {-1, 0});
}

TEST_F(PhysicsTest, EqualDistancesGoInCreationOrder) {
    // Three boxes with the same top edge; created in the order Middle, Left, Right but placed so that
    // the list of the broad phase does not give creation order by chance.
    box("Middle", {0, 0}, {2, 2});
    box("Left", {-0.5F, 0}, {2, 2});
    box("Right", {0.5F, 0}, {2, 2});
    box("Lower", {0, -0.5F}, {2, 2});
    const std::vector<RaycastHit2D> hits = physics.raycastAll({0, 5}, {0, -1});
    ASSERT_THAT(namesOf(hits), ElementsAre("Middle", "Left", "Right", "Lower"));
    EXPECT_EQ(hits[0].distance, hits[1].distance);
    EXPECT_EQ(hits[1].distance, hits[2].distance);
    EXPECT_GT(hits[3].distance, hits[2].distance);
}

TEST_F(PhysicsTest, AConcaveOutlineIsHitOnceWhereTheRayEntersIt) {
    // A U shape: the ray from above goes down the left arm, then inside the bottom, and only the entry
    // counts.
    polygon("Cup", {0, 0}, {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}});
    const std::vector<RaycastHit2D> through_arm = physics.raycastAll({0.5F, 10}, {0, -1});
    ASSERT_EQ(through_arm.size(), 1U);
    expectHit(through_arm[0], "Cup", 7.0F, {0.5F, 3}, {0, 1});
    const std::vector<RaycastHit2D> into_the_hollow = physics.raycastAll({1.5F, 10}, {0, -1});
    ASSERT_EQ(into_the_hollow.size(), 1U);
    expectHit(into_the_hollow[0], "Cup", 9.0F, {1.5F, 1}, {0, 1});
    const std::vector<RaycastHit2D> sideways = physics.raycastAll({-1, 2}, {1, 0});
    ASSERT_EQ(sideways.size(), 1U);
    expectHit(sideways[0], "Cup", 1.0F, {0, 2}, {-1, 0});
}

TEST_F(PhysicsTest, RaysSeeMovedAndTurnedColliders) {
    BoxCollider2D& door = box("Door", {0, 0}, {2, 4});
    EXPECT_NEAR(physics.raycastAll({-5, 0}, {1, 0}).front().distance, 4.0F, 1e-4F);
    door.transform().setLocalEulerAngles({0, 60, 0});
    EXPECT_NEAR(physics.raycastAll({-5, 0}, {1, 0}).front().distance, 4.5F, 1e-4F) << "narrower about Y";
    door.transform().setWorldPosition({3, 0, 0});
    EXPECT_NEAR(physics.raycastAll({-5, 0}, {1, 0}).front().distance, 7.5F, 1e-4F);
}

}  // namespace
}  // namespace sprout
