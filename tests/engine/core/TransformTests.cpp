/*
 * Checks transform arithmetic through a hierarchy and the caching of world-space poses. The
 * fixture tests work on a parent and a child in one world and compare with hand-computed values,
 * within a tolerance. The cache tests instead compare two chains that went through the same
 * changes, one read after each change and one read only at the end, and demand exact equality.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace engine {
namespace {

// Compares each axis within 1e-4, because rotations leave small float errors that an exact
// comparison would reject.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TransformTest : public ::testing::Test {
 protected:
  World world;
  // Both references point into objects of the world, so world has to stay declared above them:
  // members are initialised in declaration order.
  Transform& parent = world.CreateGameObject("Parent")->transform();
  Transform& child = world.CreateGameObject("Child")->transform();
};

TEST_F(TransformTest, WorldPoseComposesThroughTheParent) {
  parent.SetPosition({10, 0, 0});
  parent.SetRotation(Quat::Euler(0, 90, 0));
  parent.SetLocalScale({2, 2, 2});
  child.SetParent(&parent, false);
  child.SetLocalPosition({0, 0, 1});
  // The local point (0, 0, 1) is scaled to (0, 0, 2), turned 90 degrees about Y to (2, 0, 0), then
  // moved by (10, 0, 0).
  ExpectNear(child.position(), {12, 0, 0});
  ExpectNear(child.forward(), {1, 0, 0});
  ExpectNear(child.lossyScale(), {2, 2, 2});
  ExpectNear(parent.InverseTransformPoint(child.position()), {0, 0, 1});

  child.SetPosition({10, 0, -4});
  // The same path backwards: the offset from the parent is (0, 0, -4), turning it back gives (4,
  // 0, 0), and dividing by the scale of 2 leaves (2, 0, 0).
  ExpectNear(child.localPosition(), {2, 0, 0});
}

TEST_F(TransformTest, SetParentKeepsOrResetsTheWorldPose) {
  parent.SetPosition({5, 0, 0});
  parent.SetLocalScale({2, 1, 1});
  child.SetPosition({1, 2, 3});
  child.SetParent(&parent, true);
  // To stay put under the parent, the local x has to become (1 - 5) / 2 = -2 and the local x scale
  // 0.5.
  ExpectNear(child.position(), {1, 2, 3});
  ExpectNear(child.lossyScale(), {1, 1, 1});
  child.SetParent(nullptr, true);
  ExpectNear(child.position(), {1, 2, 3});

  child.SetParent(&parent, false);
  ExpectNear(child.localPosition(), {1, 2, 3});
  // Here the local values are carried over unchanged, so the world x becomes 5 + 2 * 1 = 7.
  ExpectNear(child.position(), {7, 2, 3});
}

TEST_F(TransformTest, DirectionsLookAtAndRotate) {
  ExpectNear(child.forward(), {0, 0, 1});
  ExpectNear(child.right(), {1, 0, 0});
  ExpectNear(child.up(), {0, 1, 0});

  child.LookAt(Vector3(-3, 0, 0));
  ExpectNear(child.forward(), {-1, 0, 0});
  // A yaw of -90 degrees is reported as 270.
  ExpectNear(child.eulerAngles(), {0, 270, 0});

  child.SetRotation(Quat::identity());
  child.Rotate({0, 90, 0});
  child.Rotate({90, 0, 0}, Space::Self);  // pitch about its own right axis (now world -Z)
  ExpectNear(child.forward(), {0, -1, 0});

  child.SetRotation(Quat::identity());
  child.Rotate({0, 90, 0});
  child.Rotate({90, 0, 0}, Space::World);  // pitch about world X
  // After the yaw, forward already lies on world X, so turning about that axis leaves it alone and
  // tips only up, from Y to Z.
  ExpectNear(child.forward(), {1, 0, 0});
  ExpectNear(child.up(), {0, 0, 1});
}

TEST_F(TransformTest, ZeroScaleParentGivesFiniteLocalPoints) {
  parent.SetLocalScale({0, 1, 1});
  const Vector3 local = parent.InverseTransformPoint({3, 1, 1});
  // Undoing a scale of 0 has no exact answer, so the test asks that the result be finite and not
  // which value it has.
  EXPECT_TRUE(std::isfinite(local.x));
  EXPECT_TRUE(std::isfinite(local.y));
}

// World-space reads are cached; a cached read must be exactly what reading afresh gives after any change above
// it. The same chain is built in a world that read it after every change and in one that never read it before.
struct Chain {
  Transform* root;
  Transform* mid;
  Transform* leaf;
  Transform* other;
};

Chain MakeChain(World& world) {
  Chain c{&world.CreateGameObject("Root")->transform(), &world.CreateGameObject("Mid")->transform(),
          &world.CreateGameObject("Leaf")->transform(), &world.CreateGameObject("Other")->transform()};
  c.mid->SetParent(c.root, false);
  c.leaf->SetParent(c.mid, false);
  c.root->SetLocalPosition({1, 2, 3});
  c.mid->SetLocalPosition({0, 1, 2});
  c.mid->SetLocalScale({1, 2, 1});
  c.leaf->SetLocalPosition({0.5f, 0, -1});
  c.leaf->SetLocalRotation(Quat::Euler(10, 20, 30));
  c.other->SetPosition({-4, 0, 7});
  c.other->SetRotation(Quat::Euler(0, 45, 0));
  return c;
}

struct Reading {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
  Matrix4x4 matrix;
  Vector3 point;
  // Exact on purpose, unlike ExpectNear: even a rounding difference between a cached and a fresh
  // value counts as a failure.
  bool operator==(const Reading&) const = default;
};

Reading Read(const Transform& t) {
  return {t.position(), t.rotation(), t.lossyScale(), t.localToWorldMatrix(), t.TransformPoint({1, 1, 1})};
}

TEST(TransformPoseCacheTest, ACachedReadEqualsAFreshOneAfterEveryChangeAbove) {
  const std::vector<std::pair<std::string, std::function<void(Chain&)>>> changes = {
      {"the root moves",
       [](Chain& c) {
         c.root->SetLocalPosition({3, 0, -2});
       }},
      {"the middle turns", [](Chain& c) { c.mid->SetLocalRotation(Quat::Euler(0, 30, 0)); }},
      {"the root scales",
       [](Chain& c) {
         c.root->SetLocalScale({2, 2, 3});
       }},
      {"the middle moves in world space",
       [](Chain& c) {
         c.mid->SetPosition({5, 5, 5});
       }},
      {"the root rotates about an axis",
       [](Chain& c) {
         c.root->Rotate({1, 0, 0}, 25.0f, Space::World);
       }},
      {"the leaf looks at a point", [](Chain& c) { c.leaf->LookAt(Vector3(0, 10, 0)); }},
      {"the middle goes under another keeping its pose", [](Chain& c) { c.mid->SetParent(c.other, true); }},
      {"the other moves with it",
       [](Chain& c) {
         c.other->SetPosition({0, 0, 1});
       }},
      {"the middle goes back as it is", [](Chain& c) { c.mid->SetParent(c.root, false); }},
      {"the middle becomes a root", [](Chain& c) { c.mid->SetParent(nullptr, true); }},
      {"the leaf's euler angles are set",
       [](Chain& c) {
         c.leaf->SetLocalEulerAngles({0, 90, 0});
       }},
  };
  World readAlong;
  Chain cached = MakeChain(readAlong);
  for (std::size_t i = 0; i < changes.size(); ++i) {
    // The changes pile up on this one chain, and the Read calls below fill its caches before the
    // next change arrives.
    changes[i].second(cached);
    World fresh;
    Chain unread = MakeChain(fresh);
    // Replays changes 0 to i without a Read in between. For i = 2 the new chain gets three changes
    // and is then read for the first time.
    for (std::size_t j = 0; j <= i; ++j) changes[j].second(unread);
    EXPECT_TRUE(Read(*cached.leaf) == Read(*unread.leaf)) << "the leaf after " << changes[i].first;
    EXPECT_TRUE(Read(*cached.mid) == Read(*unread.mid)) << "the middle after " << changes[i].first;
  }
}

TEST(TransformPoseCacheTest, AnObjectMadeAfterOneIsDestroyedReadsItsOwnPose) {
  World world;
  Transform& parent = world.CreateGameObject("Parent")->transform();
  parent.SetPosition({10, 0, 0});
  GameObject* gone = world.CreateGameObject("Gone");
  gone->transform().SetParent(&parent, false);
  // This read gives the doomed object a computed pose, which its successor must not pick up.
  ExpectNear(gone->transform().position(), {10, 0, 0});
  world.DestroyImmediate(gone);
  Transform& made = world.CreateGameObject("Made")->transform();
  made.SetParent(&parent, false);
  made.SetLocalPosition({0, 3, 0});
  ExpectNear(made.position(), {10, 3, 0});
  ExpectNear(made.lossyScale(), {1, 1, 1});
}

}  // namespace
}  // namespace engine
