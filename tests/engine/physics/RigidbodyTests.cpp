/*
 * Runs rigidbodies through small physics scenes and compares the resulting transforms and
 * velocities with values worked out by hand. A test builds objects with the fixture's helpers,
 * adds a Rigidbody to an object that has a collider on itself or on a child, advances time with
 * StepSeconds, then reads the transform the simulation has written back. Two parameterized suites
 * repeat one set of checks over kinds of ground and over motion settings. The remaining tests
 * cover teleports, child colliders, disabled colliders and a changed gravity.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/MeshCollider.h"
#include "engine/physics/PlaneCollider.h"
#include "tests/engine/physics/PhysicsTestUtil.h"

namespace {

using engine::RigidbodyConstraints;
using engine::Vector3;
using physics_test::PhysicsFixture;

class RigidbodyTest : public PhysicsFixture {};

enum class Ground { Plane, Box, Mesh };

const char* GroundName(Ground ground) {
  switch (ground) {
    case Ground::Plane:
      return "Plane";
    case Ground::Box:
      return "Box";
    case Ground::Mesh:
      return "Mesh";
  }
  // Reached only for a value outside the enumerators, so that the function returns a string on
  // every path.
  return "?";
}
// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages
// instead of the raw enum value.
void PrintTo(Ground ground, std::ostream* os) { *os << GroundName(ground); }

class FallingBodyTest : public PhysicsFixture, public ::testing::WithParamInterface<Ground> {
 protected:
  // The three grounds share one surface height, y = 0, so a single set of expected numbers fits
  // them all.
  void MakeGround() {
    switch (GetParam()) {
      case Ground::Plane:
        Make("Ground", Vector3(0.0f))->AddComponent<engine::PlaneCollider>();
        break;
      case Ground::Box:
        // The box is 1 m high and centred at y = -0.5, which puts its top face at y = 0.
        Box("Ground", Vector3(0.0f, -0.5f, 0.0f), Vector3(20.0f, 1.0f, 20.0f));
        break;
      case Ground::Mesh:
        // The index order makes both triangles face up: for 0, 2, 1 the cross product of the edges
        // (20, 0, 20) and (20, 0, 0) points along +y. Reversing it would turn the surface to face
        // down.
        Make("Ground", Vector3(0.0f))
            ->AddComponent<engine::MeshCollider>()
            ->SetMesh({{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}}, {0, 2, 1, 0, 3, 2});
        break;
    }
  }
};

TEST_P(FallingBodyTest, LandsAndRestsOnTheGround) {
  MakeGround();
  engine::SphereCollider* ball = Sphere("Ball", Vector3(1.0f, 5.0f, 2.0f), 0.5f);
  auto* body = ball->gameObject().AddComponent<engine::Rigidbody>();
  // Under a gravity of 9.81 the ball drops about 1.2 m in this half second, from 5 to roughly 3.8,
  // so it is below 4 but still in the air.
  StepSeconds(0.5f);
  EXPECT_LT(ball->transform().position().y, 4.0f) << "falls under gravity";
  StepSeconds(3.0f);
  const Vector3 p = ball->transform().position();
  // The centre of a resting ball is one radius above the surface. The 5 cm tolerance leaves room
  // for contact offset and settling, while x and z are held to 1 mm because nothing pushes the
  // ball sideways.
  EXPECT_NEAR(p.y, 0.5f, 0.05f);
  EXPECT_NEAR(p.x, 1.0f, 1e-3f);
  EXPECT_NEAR(p.z, 2.0f, 1e-3f);
  EXPECT_LT(glm::length(body->velocity()), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Grounds, FallingBodyTest, ::testing::Values(Ground::Plane, Ground::Box, Ground::Mesh),
                         [](const auto& info) { return std::string(GroundName(info.param)); });

struct MotionCase {
  const char* name;
  bool useGravity;
  bool kinematic;
  RigidbodyConstraints constraints;
  Vector3 velocity;
  // When falls is true the y component is not compared at all; only x and z are.
  Vector3 expectedDelta;  // after 1 s, ignoring gravity's share when it applies
  bool falls;
  friend void PrintTo(const MotionCase& c, std::ostream* os) { *os << c.name; }
};

class RigidbodyMotionTest : public PhysicsFixture, public ::testing::WithParamInterface<MotionCase> {};

TEST_P(RigidbodyMotionTest, FollowsItsSettings) {
  const MotionCase& c = GetParam();
  // There is no ground in this scene, so nothing but the settings under test can stop or deflect
  // the box.
  engine::BoxCollider* box = Box("Body", Vector3(0.0f, 10.0f, 0.0f), Vector3(1.0f));
  auto* body = box->gameObject().AddComponent<engine::Rigidbody>();
  body->SetUseGravity(c.useGravity);
  body->SetIsKinematic(c.kinematic);
  body->SetConstraints(c.constraints);
  body->SetVelocity(c.velocity);
  StepSeconds(1.0f);
  const Vector3 delta = box->transform().position() - Vector3(0.0f, 10.0f, 0.0f);
  EXPECT_NEAR(delta.x, c.expectedDelta.x, 0.02f);
  EXPECT_NEAR(delta.z, c.expectedDelta.z, 0.02f);
  // A free fall of 1 s covers about 4.9 m at 9.81; the loose bound of 4 m proves that gravity
  // acted without depending on the integrator's exact result.
  if (c.falls) {
    EXPECT_LT(delta.y, -4.0f);
  } else {
    EXPECT_NEAR(delta.y, c.expectedDelta.y, 0.02f);
  }
}

// The expected delta is the velocity times 1 s with the blocked axes set to zero. For frozenY, (1,
// 5, 0) becomes (1, 0, 0), which shows that the constraint holds back both the upward velocity and
// gravity.
INSTANTIATE_TEST_SUITE_P(
    Settings, RigidbodyMotionTest,
    ::testing::Values(
        MotionCase{"gravity", true, false, RigidbodyConstraints::None, Vector3(0.0f), Vector3(0.0f), true},
        MotionCase{"noGravityKeepsVelocity", false, false, RigidbodyConstraints::None, Vector3(2, 0, -1),
                   Vector3(2, 0, -1), false},
        MotionCase{"frozenY", true, false, RigidbodyConstraints::FreezePositionY, Vector3(1, 5, 0), Vector3(1, 0, 0),
                   false},
        MotionCase{"frozenXZ", false, false,
                   RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ, Vector3(3, 1, 3),
                   Vector3(0, 1, 0), false},
        MotionCase{"frozenAll", true, false, RigidbodyConstraints::FreezeAll, Vector3(1, 1, 1), Vector3(0.0f), false},
        MotionCase{"kinematicIgnoresVelocity", true, true, RigidbodyConstraints::None, Vector3(1, 1, 1), Vector3(0.0f),
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidbodyTest, MovingADynamicBodysTransformTeleportsIt) {
  engine::SphereCollider* ball = Sphere("Ball", Vector3(0.0f, 0.0f, 0.0f), 0.5f);
  auto* body = ball->gameObject().AddComponent<engine::Rigidbody>();
  body->SetUseGravity(false);
  body->SetVelocity(Vector3(1.0f, 0.0f, 0.0f));
  StepSeconds(0.2f);
  // The body has reached x = 0.2 by now. If the simulation overwrote this position with its own,
  // the ball would end near 0.4; taking it over gives 10 + 1 * 0.2 = 10.2.
  ball->transform().SetPosition(Vector3(10.0f, 3.0f, 0.0f));
  StepSeconds(0.2f);
  EXPECT_NEAR(ball->transform().position().x, 10.2f, 1e-3f);
  EXPECT_NEAR(ball->transform().position().y, 3.0f, 1e-4f);
  EXPECT_NEAR(body->velocity().x, 1.0f, 1e-4f) << "velocity survives the teleport";
}

TEST_F(RigidbodyTest, ABodyWithItsColliderOnAChildMovesItsOwnObject) {
  Make("Ground", Vector3(0.0f))->AddComponent<engine::PlaneCollider>();
  engine::GameObject* root = Make("Root", Vector3(0.0f, 4.0f, 0.0f));
  engine::GameObject* child = Make("Shape", Vector3(0.0f, 5.0f, 0.0f));
  // Parenting keeps the world position, so the child at y = 5 under a root at y = 4 gets the local
  // offset (0, 1, 0) that is checked at the end.
  child->transform().SetParent(&root->transform());
  child->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
  auto* body = root->AddComponent<engine::Rigidbody>();
  EXPECT_TRUE(body->isSimulated());
  StepSeconds(3.0f);
  EXPECT_NEAR(child->transform().position().y, 0.5f, 0.05f);
  // The root has no shape of its own and passes through the plane: the child rests at 0.5 and the
  // root stays 1 m lower.
  EXPECT_NEAR(root->transform().position().y, -0.5f, 0.05f);
  // Exact equality is intended: the body moves the root, and the child follows through the
  // hierarchy without its local position being rewritten.
  EXPECT_EQ(child->transform().localPosition(), Vector3(0.0f, 1.0f, 0.0f));
}

TEST_F(RigidbodyTest, VelocityIsKeptWhileTheBodyHasNoCollider) {
  engine::SphereCollider* ball = Sphere("Ball", Vector3(0.0f), 0.5f);
  auto* body = ball->gameObject().AddComponent<engine::Rigidbody>();
  body->SetUseGravity(false);
  body->SetVelocity(Vector3(0.0f, 0.0f, 4.0f));
  EXPECT_TRUE(body->isSimulated());
  // This is the body's sole collider, so disabling it takes the body out of the simulation; the
  // velocity must be remembered outside it and handed back on enabling.
  ball->SetEnabled(false);
  EXPECT_FALSE(body->isSimulated());
  EXPECT_EQ(body->velocity(), Vector3(0.0f, 0.0f, 4.0f));
  ball->SetEnabled(true);
  StepSeconds(0.5f);
  // Starting from z = 0, 4 m/s for 0.5 s gives 2 m, which also shows that the restored velocity
  // really drives the body.
  EXPECT_NEAR(ball->transform().position().z, 2.0f, 1e-3f);
}

TEST_F(RigidbodyTest, GravityIsASetting) {
  physics.SetGravity(Vector3(0.0f, 0.0f, 5.0f));
  engine::SphereCollider* ball = Sphere("Ball", Vector3(0.0f), 0.5f);
  ball->gameObject().AddComponent<engine::Rigidbody>();
  StepSeconds(1.0f);
  EXPECT_NEAR(ball->transform().position().y, 0.0f, 1e-4f);
  // The exact distance is 0.5 * 5 * 1² = 2.5 m. Fixed steps miss it slightly (semi-implicit steps
  // of 0.02 s would give 2.55), hence the wide tolerance.
  EXPECT_NEAR(ball->transform().position().z, 2.5f, 0.1f);
}

}  // namespace
