#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace engine {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TransformTest : public ::testing::Test {
 protected:
  World world;
  Transform& parent = world.CreateGameObject("Parent")->transform();
  Transform& child = world.CreateGameObject("Child")->transform();
};

TEST_F(TransformTest, WorldPoseComposesThroughTheParent) {
  parent.SetPosition({10, 0, 0});
  parent.SetRotation(Quat::Euler(0, 90, 0));
  parent.SetLocalScale({2, 2, 2});
  child.SetParent(&parent, false);
  child.SetLocalPosition({0, 0, 1});
  ExpectNear(child.position(), {12, 0, 0});
  ExpectNear(child.forward(), {1, 0, 0});
  ExpectNear(child.lossyScale(), {2, 2, 2});
  ExpectNear(parent.InverseTransformPoint(child.position()), {0, 0, 1});

  child.SetPosition({10, 0, -4});
  ExpectNear(child.localPosition(), {2, 0, 0});
}

TEST_F(TransformTest, SetParentKeepsOrResetsTheWorldPose) {
  parent.SetPosition({5, 0, 0});
  parent.SetLocalScale({2, 1, 1});
  child.SetPosition({1, 2, 3});
  child.SetParent(&parent, true);
  ExpectNear(child.position(), {1, 2, 3});
  ExpectNear(child.lossyScale(), {1, 1, 1});
  child.SetParent(nullptr, true);
  ExpectNear(child.position(), {1, 2, 3});

  child.SetParent(&parent, false);
  ExpectNear(child.localPosition(), {1, 2, 3});
  ExpectNear(child.position(), {7, 2, 3});
}

TEST_F(TransformTest, DirectionsLookAtAndRotate) {
  ExpectNear(child.forward(), {0, 0, 1});
  ExpectNear(child.right(), {1, 0, 0});
  ExpectNear(child.up(), {0, 1, 0});

  child.LookAt(Vector3(-3, 0, 0));
  ExpectNear(child.forward(), {-1, 0, 0});
  ExpectNear(child.eulerAngles(), {0, 270, 0});

  child.SetRotation(Quat::identity());
  child.Rotate({0, 90, 0});
  child.Rotate({90, 0, 0}, Space::Self);  // pitch about its own right axis (now world -Z)
  ExpectNear(child.forward(), {0, -1, 0});

  child.SetRotation(Quat::identity());
  child.Rotate({0, 90, 0});
  child.Rotate({90, 0, 0}, Space::World);  // pitch about world X
  ExpectNear(child.forward(), {1, 0, 0});
  ExpectNear(child.up(), {0, 0, 1});
}

TEST_F(TransformTest, ZeroScaleParentGivesFiniteLocalPoints) {
  parent.SetLocalScale({0, 1, 1});
  const Vector3 local = parent.InverseTransformPoint({3, 1, 1});
  EXPECT_TRUE(std::isfinite(local.x));
  EXPECT_TRUE(std::isfinite(local.y));
}

}  // namespace
}  // namespace engine
