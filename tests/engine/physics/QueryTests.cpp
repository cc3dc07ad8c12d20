/*
 * Tests the questions that can be put to the physics world: rays, sphere and capsule casts, sphere
 * overlaps and closest points. Most tests share one small scene and compare the object's name and
 * the distance with values worked out from the shapes' sizes. Layer masks and trigger handling are
 * varied along the way to show which colliders a query accepts. Two tests follow when a moved
 * collider becomes visible to queries, which depends on whether the world has stepped since it was
 * added and on syncing.
 */
#include <array>
#include <limits>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PlaneCollider.h"
#include "tests/engine/physics/PhysicsTestUtil.h"

namespace {

using engine::Collider;
using engine::LayerMask;
using engine::PhysicsWorld;
using engine::QueryTriggerInteraction;
using engine::RaycastHit;
using engine::Vector3;

constexpr int kEnvironment = 6;
constexpr int kEnemy = 7;

// Along +X from the origin: a trigger at 3, an enemy at 5, a wall at 10; a floor below everything.
class QueryTest : public physics_test::PhysicsFixture {
 protected:
  // The near sides along +X are at 2.5 for the zone, 4.5 for the enemy and 9.5 for the wall, and
  // the floor lies at y = -2. The zone stays on layer 0, so masks for the other two layers leave
  // it out.
  void SetUp() override {
    Box("Zone", Vector3(3.0f, 0.0f, 0.0f), Vector3(1.0f))->SetIsTrigger(true);
    Sphere("Enemy", Vector3(5.0f, 0.0f, 0.0f), 0.5f, kEnemy);
    Box("Wall", Vector3(10.0f, 0.0f, 0.0f), Vector3(1.0f, 4.0f, 4.0f), kEnvironment);
    Make("Floor", Vector3(0.0f, -2.0f, 0.0f), kEnvironment)->AddComponent<engine::PlaneCollider>();
  }
};

// One ray and its expected answer. The distance is not looked at when no hit is expected.
struct RayCase {
  const char* name;
  Vector3 origin;
  Vector3 direction;
  float maxDistance;
  std::uint32_t mask;
  QueryTriggerInteraction triggers;
  const char* expected;  // nullptr: no hit
  float distance;
  friend void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }
};

class RaycastTest : public QueryTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastTest, ReportsTheNearestAcceptedCollider) {
  const RayCase& c = GetParam();
  RaycastHit hit;
  const bool found = physics.Raycast(c.origin, c.direction, hit, c.maxDistance, c.mask, c.triggers);
  // Without a hit there is nothing in hit to compare, so the case ends here.
  if (c.expected == nullptr) {
    EXPECT_FALSE(found);
    return;
  }
  ASSERT_TRUE(found);
  EXPECT_EQ(hit.collider->gameObject().name(), c.expected);
  EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
  // The direction is normalised because a case may pass another length: with (2, 0, 0) the wall is
  // still reported at 9.5, not at 4.75.
  EXPECT_NEAR(glm::length(hit.point - (c.origin + glm::normalize(c.direction) * c.distance)), 0.0f, 1e-3f);
}

constexpr float kFar = PhysicsWorld::kMaxDistance;
constexpr auto kAll = LayerMask::kEverything;
constexpr auto kGlobal = QueryTriggerInteraction::UseGlobal;

// Distances run to the near side: 3 - 0.5 = 2.5 for the zone, 10 - 0.5 = 9.5 for the wall, so a
// limit of 9.4 falls just short. From x = -50 the wall is 50 + 9.5 = 59.5 away. A ray from the
// enemy's centre passes over the enemy and finds the wall after 9.5 - 5 = 4.5. A zero direction is
// answered with no hit.
INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastTest,
    ::testing::Values(
        RayCase{"triggersAreHitByDefault", Vector3(0.0f), Vector3(1, 0, 0), kFar, kAll, kGlobal, "Zone", 2.5f},
        RayCase{"triggersCanBeIgnored", Vector3(0.0f), Vector3(1, 0, 0), kFar, kAll, QueryTriggerInteraction::Ignore,
                "Enemy", 4.5f},
        RayCase{"maskPicksTheLayer", Vector3(0.0f), Vector3(2, 0, 0), kFar, LayerMask::Bit(kEnvironment), kGlobal,
                "Wall", 9.5f},
        RayCase{"maxDistanceStopsShort", Vector3(0.0f), Vector3(1, 0, 0), 9.4f, LayerMask::Bit(kEnvironment), kGlobal,
                nullptr, 0.0f},
        RayCase{"infinityIsClamped", Vector3(-50.0f, 0, 0), Vector3(1, 0, 0), std::numeric_limits<float>::infinity(),
                LayerMask::Bit(kEnvironment), kGlobal, "Wall", 59.5f},
        RayCase{"originInsideIsNotReported", Vector3(5.0f, 0, 0), Vector3(1, 0, 0), kFar, kAll, kGlobal, "Wall", 4.5f},
        RayCase{"downOntoThePlane", Vector3(1.0f, 0, 0), Vector3(0, -1, 0), kFar, kAll, kGlobal, "Floor", 2.0f},
        RayCase{"nothingThere", Vector3(0.0f), Vector3(0, 1, 0), kFar, kAll, kGlobal, nullptr, 0.0f},
        RayCase{"zeroDirection", Vector3(0.0f), Vector3(0.0f), kFar, kAll, kGlobal, nullptr, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueryTest, TheLargestDistanceReachesPastTheTarget) {
  // A line-of-sight check: the wall behind the enemy still blocks when cast without a length limit.
  RaycastHit hit;
  ASSERT_TRUE(
      physics.Raycast(Vector3(0.0f), Vector3(1, 0, 0), hit, PhysicsWorld::kMaxDistance, LayerMask::Bit(kEnvironment)));
  EXPECT_EQ(hit.collider->gameObject().name(), "Wall");
  // The normal points back against the ray, out of the wall's near face.
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
}

TEST_F(QueryTest, SphereCastSkipsWhatItStartsIn) {
  RaycastHit hit;
  // Starting inside the zone, the sphere reports the enemy next.
  ASSERT_TRUE(physics.SphereCast(Vector3(3.0f, 0, 0), 0.25f, Vector3(1, 0, 0), hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "Enemy");
  // The sphere's front starts at 3 + 0.25 = 3.25 and the enemy begins at 4.5, which leaves 1.25.
  EXPECT_NEAR(hit.distance, 1.25f, 1e-2f);
  // A sphere already overlapping the enemy sees the wall.
  ASSERT_TRUE(physics.SphereCast(Vector3(5.2f, 0, 0), 0.5f, Vector3(1, 0, 0), hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "Wall");
  // The front starts at 5.2 + 0.5 = 5.7 and the wall begins at 9.5, which leaves 3.8.
  EXPECT_NEAR(hit.distance, 3.8f, 1e-2f);
  // After 2 the front has come to 2.25, short of the zone's side at 2.5.
  EXPECT_FALSE(physics.SphereCast(Vector3(0.0f), 0.25f, Vector3(1, 0, 0), hit, 2.0f));
}

TEST_F(QueryTest, CapsuleCastFindsTheEnemyLayerAhead) {
  RaycastHit hit;
  // The two points are the centres of the capsule's end spheres. Its axis passes the enemy's
  // centre 0.5 to the side in x, so the contact is off-centre.
  const Vector3 p1(4.5f, -0.5f, 2.0f);
  const Vector3 p2(4.5f, 0.5f, 2.0f);
  ASSERT_TRUE(physics.CapsuleCast(p1, p2, 0.5f, Vector3(0, 0, -1), hit, 5.0f, LayerMask::Bit(kEnemy)));
  EXPECT_EQ(hit.collider->gameObject().name(), "Enemy");
  // They touch when the axis is 0.5 + 0.5 = 1 from the enemy's centre. With 0.5 of that in x,
  // sqrt(1 - 0.25) = 0.866 is left in z, so the capsule travels 2 - 0.866 = 1.134.
  EXPECT_NEAR(hit.distance, 2.0f - std::sqrt(0.75f), 1e-2f);
  EXPECT_FALSE(physics.CapsuleCast(p1, p2, 0.5f, Vector3(0, 0, 1), 5.0f, LayerMask::Bit(kEnemy))) << "wrong way";
  EXPECT_FALSE(physics.CapsuleCast(p1, p2, 0.5f, Vector3(0, 0, -1), 0.5f, LayerMask::Bit(kEnemy))) << "too short";
  // Overlapping the enemy from the start: not reported.
  EXPECT_FALSE(physics.CapsuleCast(Vector3(5, -0.5f, 0), Vector3(5, 0.5f, 0), 0.5f, Vector3(0, 0, -1), 5.0f,
                                   LayerMask::Bit(kEnemy)));
}

TEST_F(QueryTest, OverlapSphereFillsAFixedBuffer) {
  // A ring of ten spheres around (0, 0, -20).
  for (int i = 0; i < 10; ++i) {
    // A tenth of a full turn, 2 * pi / 10, so the ten spheres are evenly spaced.
    const float a = 0.6283185f * static_cast<float>(i);
    Sphere("Ring" + std::to_string(i), Vector3(2.0f * std::cos(a), 0.0f, -20.0f + 2.0f * std::sin(a)), 0.3f, kEnemy);
  }
  std::array<Collider*, 4> small{};
  // The result counts the colliders written, not those found: ten overlap, but the buffer has room
  // for four.
  EXPECT_EQ(physics.OverlapSphere(Vector3(0, 0, -20), 2.5f, small, LayerMask::Bit(kEnemy)), 4);
  EXPECT_EQ(small[0]->gameObject().name(), "Ring0") << "registration order";
  EXPECT_EQ(small[3]->gameObject().name(), "Ring3");
  std::array<Collider*, 50> large{};
  EXPECT_EQ(physics.OverlapSphere(Vector3(0, 0, -20), 2.5f, large, LayerMask::Bit(kEnemy)), 10);
  // The ring's radius is 2 and each sphere's is 0.3, so their nearest points are 1.7 from the
  // centre: 1.69 misses them all and 1.71 reaches them all.
  EXPECT_EQ(physics.OverlapSphere(Vector3(0, 0, -20), 1.69f, large, LayerMask::Bit(kEnemy)), 0) << "just out of reach";
  EXPECT_EQ(physics.OverlapSphere(Vector3(0, 0, -20), 1.71f, large, LayerMask::Bit(kEnemy)), 10) << "just touching";
  // The floor is 2 below the centre, within the radius of 2.5, and the plane reaches this far out;
  // the wall is much too far away.
  EXPECT_EQ(physics.OverlapSphere(Vector3(0, 0, -20), 2.5f, large, LayerMask::Bit(kEnvironment)), 1)
      << "the floor only";
}

// The zone's side is at z = 0.5, 0.4 from the first centre and so within 0.45. The corner point is
// 0.4 past the box on each axis, about 0.69 from the corner, which a radius of 0.5 does not reach
// although the bounds overlap. The last centre is 0.5 above the floor, within 0.6.
TEST_F(QueryTest, OverlapSphereTestsTheRealShapes) {
  std::vector<Collider*> found = physics.OverlapSphere(Vector3(3.0f, 0.0f, 0.9f), 0.45f);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->gameObject().name(), "Zone");
  EXPECT_TRUE(physics.OverlapSphere(Vector3(3.0f, 0.0f, 0.9f), 0.45f, kAll, QueryTriggerInteraction::Ignore).empty());
  // The box's corner region: inside its bounds but outside the box.
  EXPECT_TRUE(physics.OverlapSphere(Vector3(3.9f, 0.9f, 0.9f), 0.5f, kAll).empty());
  // A point near the floor plane.
  found = physics.OverlapSphere(Vector3(-4.0f, -1.5f, 0.0f), 0.6f);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->gameObject().name(), "Floor");
}

TEST_F(QueryTest, QueriesSeeMovesOnceSynced) {
  // A collider enabled since the last step is re-read before every query...
  Collider* crate = Box("Crate", Vector3(0.0f, 0.0f, 40.0f), Vector3(1.0f));
  crate->transform().SetPosition(Vector3(0.0f, 0.0f, 50.0f));
  EXPECT_EQ(physics.OverlapSphere(Vector3(0.0f, 0.0f, 50.0f), 0.1f).size(), 1u);
  // ...older ones are read at each step or on request.
  world.Step(0.02f);
  // The step above ends the wall's time as a new collider, so from here on a move alone does not
  // reach the queries. at(0) throws if nothing is found, so a missing wall cannot go unnoticed.
  Collider* wall = physics.OverlapSphere(Vector3(10.0f, 0.0f, 0.0f), 0.1f).at(0);
  wall->transform().SetPosition(Vector3(10.0f, 0.0f, 30.0f));
  EXPECT_EQ(physics.OverlapSphere(Vector3(10.0f, 0.0f, 0.0f), 0.1f).size(), 1u) << "still where it was synced";
  physics.SyncTransforms();
  EXPECT_TRUE(physics.OverlapSphere(Vector3(10.0f, 0.0f, 0.0f), 0.1f).empty());
  // Cast from the wall's old place towards its new one at z = 30, so the same sync that emptied
  // the first has filled the second.
  EXPECT_TRUE(physics.Raycast(Vector3(10.0f, 0.0f, 0.0f), Vector3(0, 0, 1), 40.0f, LayerMask::Bit(kEnvironment)));

  // From here on older colliders are also brought up to date before a query, without a call to
  // SyncTransforms.
  physics.SetAutoSyncTransforms(true);
  wall->transform().SetPosition(Vector3(10.0f, 0.0f, 0.0f));
  EXPECT_EQ(physics.OverlapSphere(Vector3(10.0f, 0.0f, 0.0f), 0.1f).size(), 1u) << "auto-sync: at once";
}

// A new collider is read again after every change, however it is made, and only then.
TEST_F(QueryTest, NewCollidersFollowEveryChangeBeforeTheNextStep) {
  Collider* crate = Box("Crate", Vector3(0.0f, 0.0f, 40.0f), Vector3(1.0f));
  // Counts the colliders touching a small sphere on the z axis. The rest of the scene is far from
  // these points, so 1 means the crate is there and 0 that it is not.
  const auto at = [&](float z, std::uint32_t mask = kAll) {
    return physics.OverlapSphere(Vector3(0.0f, 0.0f, z), 0.1f, mask).size();
  };
  EXPECT_EQ(at(40.0f), 1u);
  EXPECT_EQ(at(40.0f), 1u) << "nothing changed between two queries";
  crate->transform().SetPosition(Vector3(0.0f, 0.0f, 50.0f));
  EXPECT_EQ(at(40.0f), 0u);
  EXPECT_EQ(at(50.0f), 1u);
  crate->gameObject().SetLayer(kEnemy);
  EXPECT_EQ(at(50.0f, LayerMask::Bit(kEnemy)), 1u) << "a new layer";
  engine::GameObject* holder = Make("Holder", Vector3(0.0f, 0.0f, 60.0f));
  // With false the crate keeps its local position instead of its place in the world, so it moves
  // to 60 + 50 = 110.
  crate->transform().SetParent(&holder->transform(), false);
  EXPECT_EQ(at(110.0f), 1u) << "a new parent";
  holder->transform().SetLocalPosition(Vector3(0.0f, 0.0f, 70.0f));
  EXPECT_EQ(at(120.0f), 1u) << "a moved parent";
  // The scale also stretches the crate's offset from its parent: 70 + 2 * 50 = 170.
  holder->transform().SetLocalScale(Vector3(2.0f));
  EXPECT_EQ(at(170.0f), 1u) << "a scaled parent";
  // After a step it is an old collider: read at each step or on request.
  world.Step(0.02f);
  crate->transform().SetPosition(Vector3(0.0f, 0.0f, 90.0f));
  EXPECT_EQ(at(90.0f), 0u);
  // The query still sees the crate where the step read it, although its transform has moved on to
  // 90.
  EXPECT_EQ(at(170.0f), 1u);
}

struct ClosestCase {
  const char* name;
  Vector3 point;
  Vector3 expected;
  friend void PrintTo(const ClosestCase& c, std::ostream* os) { *os << c.name; }
};

class ClosestPointTest : public physics_test::PhysicsFixture, public ::testing::WithParamInterface<ClosestCase> {};

TEST_P(ClosestPointTest, OnTheSurfaceOrTheQueryPointInside) {
  // A 2 m box at x = 0, a sphere at x = 10, a 4 m capsule at x = 20.
  Box("Box", Vector3(0.0f), Vector3(2.0f));
  Sphere("Sphere", Vector3(10.0f, 0, 0), 1.0f);
  auto* capsule = Make("Capsule", Vector3(20.0f, 0, 0))->AddComponent<engine::CapsuleCollider>();
  // The height includes the round ends: with radius 1 the capsule runs from y = -2 to 2 and its
  // straight part from -1 to 1.
  capsule->SetHeight(4.0f);
  capsule->SetRadius(1.0f);
  const ClosestCase& c = GetParam();
  // The shapes stand at x = 0, 10 and 20, so the limits 5 and 15 lie halfway between them and the
  // query point's x alone picks the shape. A new case must keep its point on its own shape's side.
  const std::string name = c.point.x < 5.0f ? "Box" : (c.point.x < 15.0f ? "Sphere" : "Capsule");
  Collider* collider = nullptr;
  for (Collider* candidate : world.FindObjectsByType<Collider>()) {
    if (candidate->gameObject().name() == name) collider = candidate;
  }
  ASSERT_NE(collider, nullptr);
  // Asked without a step after the shapes were added and sized.
  const Vector3 q = physics.ClosestPoint(*collider, c.point);
  EXPECT_NEAR(glm::length(q - c.expected), 0.0f, 1e-4f) << q.x << " " << q.y << " " << q.z;
}

// Outside a box each coordinate is clamped to its half size, so (-3, 3, 3) becomes (-1, 1, 1); a
// point inside comes back unchanged. The sphere's point is pulled in from 4 to its radius of 1. At
// y = 0.5 the capsule is straight, so y stays and x becomes 20 + 1 = 21, while the point above it
// lands on the top at y = 2.
INSTANTIATE_TEST_SUITE_P(Shapes, ClosestPointTest,
                         ::testing::Values(ClosestCase{"boxFace", Vector3(0, 5, 0), Vector3(0, 1, 0)},
                                           ClosestCase{"boxCorner", Vector3(-3, 3, 3), Vector3(-1, 1, 1)},
                                           ClosestCase{"boxInside", Vector3(0.5f, 0.2f, 0), Vector3(0.5f, 0.2f, 0)},
                                           ClosestCase{"sphere", Vector3(10, 0, 4), Vector3(10, 0, 1)},
                                           ClosestCase{"capsuleSide", Vector3(23, 0.5f, 0), Vector3(21, 0.5f, 0)},
                                           ClosestCase{"capsuleCap", Vector3(20, 8, 0), Vector3(20, 2, 0)}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
