/*
 * Drives a CharacterController over planes, walls, ramps and steps and checks where its feet end
 * up. The fixture lays a ground plane, and a test then calls Spawn() before anything that uses the
 * controller, since feet() and Walk() read the pointer it sets. Movement happens inside Move()
 * itself, so most tests do not step the world at all. Expected positions come from the box faces
 * and the capsule radius of 0.5.
 */
#include "engine/physics/CharacterController.h"

#include "engine/core/LogCapture.h"
#include "engine/math/Quat.h"
#include "engine/physics/PlaneCollider.h"
#include "tests/engine/physics/PhysicsTestUtil.h"

namespace {

using engine::CharacterController;
using engine::CollisionFlags;
using engine::Vector3;

// A controller whose pivot is at its feet: a 2 m capsule of radius 0.5 centred 1 m up.
class ControllerTest : public physics_test::PhysicsFixture {
 protected:
  CharacterController* controller = nullptr;

  void SetUp() override { Make("Ground", Vector3(0.0f))->AddComponent<engine::PlaneCollider>(); }

  CharacterController* Spawn(const Vector3& feet) {
    controller = Make("Player", feet)->AddComponent<CharacterController>();
    // Raising the capsule by half its height puts the transform at the feet, so feet() can be
    // compared directly with ground and step heights.
    controller->SetCenter(Vector3(0.0f, 1.0f, 0.0f));
    return controller;
  }
  Vector3 feet() const { return controller->transform().position(); }
  // Frame-sized moves with a constant downward pull, like a player.
  void Walk(const Vector3& perFrame, int frames) {
    // The downward 0.2 is added to each move to keep the capsule pressed to the ground; a purely
    // horizontal move would have nothing to hold it there.
    for (int i = 0; i < frames; ++i) controller->Move(perFrame + Vector3(0.0f, -0.2f, 0.0f));
  }
};

TEST_F(ControllerTest, FallsOntoTheGroundAndReportsIt) {
  Spawn(Vector3(0.0f, 3.0f, 0.0f));
  EXPECT_FALSE(controller->isGrounded());
  // One move of 10 m from a height of 3 must stop at the plane and not pass through it.
  const CollisionFlags flags = controller->Move(Vector3(0.0f, -10.0f, 0.0f));
  EXPECT_TRUE(engine::HasFlag(flags, CollisionFlags::Below));
  EXPECT_TRUE(controller->isGrounded());
  EXPECT_NEAR(feet().y, 0.0f, 0.02f);
}

TEST_F(ControllerTest, SlidesAlongAWall) {
  Box("Wall", Vector3(2.0f, 1.0f, 0.0f), Vector3(1.0f, 2.0f, 20.0f));  // face at x = 1.5
  Spawn(Vector3(0.0f, 0.0f, 0.0f));
  controller->Move(Vector3(0.0f, -0.1f, 0.0f));
  CollisionFlags last = CollisionFlags::None;
  // Unhindered, 30 moves would reach x = 3 and z = 3. The wall's face at 1.5 less the radius holds
  // x at 1.0, while z must keep nearly all of its travel. Only the last move's flags are kept,
  // when the capsule is still pushing against the wall.
  for (int i = 0; i < 30; ++i) last = controller->Move(Vector3(0.1f, -0.2f, 0.1f));
  EXPECT_TRUE(engine::HasFlag(last, CollisionFlags::Sides));
  EXPECT_TRUE(controller->isGrounded());
  EXPECT_NEAR(feet().x, 1.0f, 0.02f) << "stops at the wall";
  EXPECT_GT(feet().z, 2.9f) << "and slides along it";
  EXPECT_NEAR(feet().y, 0.0f, 0.02f);
}

TEST_F(ControllerTest, StaysGroundedWalkingUpAndDownAWalkableSlope) {
  // A 20 degree ramp rising towards +X, its top surface through the origin.
  auto* ramp = Box("Ramp", Vector3(0.0f), Vector3(40.0f, 1.0f, 10.0f));
  ramp->transform().SetRotation(engine::Quat::Euler(0.0f, 0.0f, 20.0f));
  // Lowering the box by half its thickness puts its top face on the pivot, so the rotation keeps
  // that face through the origin.
  ramp->SetCenter(Vector3(0.0f, -0.5f, 0.0f));
  // Where the ramp has risen above the ground plane.
  Spawn(Vector3(1.0f, 1.0f, 0.0f));
  controller->Move(Vector3(0.0f, -3.0f, 0.0f));
  ASSERT_TRUE(controller->isGrounded());
  const float slope = std::tan(glm::radians(20.0f));
  for (int i = 0; i < 60; ++i) {
    controller->Move(Vector3(0.15f, -0.2f, 0.0f));
    ASSERT_TRUE(controller->isGrounded()) << "uphill frame " << i;
  }
  EXPECT_GT(feet().x, 8.0f);
  // Going down, 0.15 forward drops the slope by about 0.055, less than the 0.2 pull, so contact
  // can be kept on each move.
  for (int i = 0; i < 40; ++i) {
    controller->Move(Vector3(-0.15f, -0.2f, 0.0f));
    ASSERT_TRUE(controller->isGrounded()) << "downhill frame " << i;
  }
  // Resting on the slope surface, whose height under the capsule's lowest point is about x * tan.
  EXPECT_NEAR(feet().y, feet().x * slope, 0.15f);
}

TEST_F(ControllerTest, DoesNotClimbASlopeSteeperThanItsLimit) {
  auto* ramp = Box("Ramp", Vector3(2.0f, 0.0f, 0.0f), Vector3(10.0f, 1.0f, 10.0f));
  ramp->transform().SetRotation(engine::Quat::Euler(0.0f, 0.0f, 60.0f));
  Spawn(Vector3(-2.0f, 0.0f, 0.0f));
  controller->Move(Vector3(0.0f, -1.0f, 0.0f));
  // 80 moves ask for 8 m forward, enough to gain a lot of height if the 60 degree face could be
  // climbed. The slope limit is left at its default.
  Walk(Vector3(0.1f, 0.0f, 0.0f), 80);
  EXPECT_LT(feet().y, 0.5f);
}

struct StepCase {
  const char* name;
  float height;
  bool climbs;
  friend void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }
};

class StepTest : public ControllerTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepTest, ClimbsStepsUpToItsStepOffset) {
  const StepCase& c = GetParam();
  // Centring the box at half its height stands it on the ground, with its top at c.height.
  Box("Step", Vector3(3.0f, c.height * 0.5f, 0.0f), Vector3(2.0f, c.height, 4.0f));  // front face at x = 2
  Spawn(Vector3(0.0f));
  controller->SetStepOffset(0.3f);
  controller->Move(Vector3(0.0f, -1.0f, 0.0f));
  // 35 moves ask for 3.5 m. A climber ends on top of the step, which spans x from 2 to 4; a
  // blocked one stops at 2 - 0.5 = 1.5.
  Walk(Vector3(0.1f, 0.0f, 0.0f), 35);
  if (c.climbs) {
    EXPECT_NEAR(feet().y, c.height, 0.03f);
    EXPECT_GT(feet().x, 2.5f);
  } else {
    EXPECT_NEAR(feet().y, 0.0f, 0.03f);
    EXPECT_NEAR(feet().x, 1.5f, 0.03f);
  }
}

INSTANTIATE_TEST_SUITE_P(Heights, StepTest,
                         ::testing::Values(StepCase{"Low", 0.2f, true}, StepCase{"JustBelowTheOffset", 0.28f, true},
                                           StepCase{"AboveTheOffset", 0.5f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControllerTest, ASetPositionIsWhereTheNextMoveStarts) {
  Spawn(Vector3(0.0f));
  controller->Move(Vector3(0.0f, -1.0f, 0.0f));
  world.StepFrames(3, 0.02f);
  controller->transform().SetPosition(Vector3(7.0f, 0.0f, -3.0f));
  // Stepping both before and after the jump shows that the physics step does not restore the
  // earlier position. The next move must then count from x = 7 and end at 7.5.
  world.StepFrames(3, 0.02f);
  EXPECT_EQ(feet(), Vector3(7.0f, 0.0f, -3.0f)) << "the physics step leaves it alone";
  controller->Move(Vector3(0.5f, -0.2f, 0.0f));
  EXPECT_NEAR(feet().x, 7.5f, 1e-3f);
  EXPECT_NEAR(feet().z, -3.0f, 1e-3f);
}

TEST_F(ControllerTest, IsBlockedByABodyAndPassesThroughTriggers) {
  Box("Crate", Vector3(2.0f, 0.5f, 0.0f), Vector3(1.0f));
  Box("Zone", Vector3(-2.0f, 0.5f, 0.0f), Vector3(1.0f))->SetIsTrigger(true);
  Spawn(Vector3(0.0f));
  controller->Move(Vector3(0.0f, -1.0f, 0.0f));
  // The crate's face is at x = 1.5, so the capsule stops at 1.0 although 20 moves would take it to
  // 2.0.
  Walk(Vector3(0.1f, 0.0f, 0.0f), 20);
  EXPECT_NEAR(feet().x, 1.0f, 0.02f);
  // From 1.0, 40 moves back lead to about -3, beyond the far side of the trigger box at -2.5.
  Walk(Vector3(-0.1f, 0.0f, 0.0f), 40);
  EXPECT_LT(feet().x, -2.5f);
}

TEST_F(ControllerTest, MoveOnAnInactiveControllerDoesNothing) {
  Spawn(Vector3(0.0f));
  controller->SetEnabled(false);
  engine::LogCapture capture;
  // A disabled controller reports no contact, stays where it is and logs an error. The capture is
  // created before this call so that it receives the message.
  EXPECT_EQ(controller->Move(Vector3(1.0f, 0.0f, 0.0f)), CollisionFlags::None);
  EXPECT_EQ(feet(), Vector3(0.0f));
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "CharacterController.Move called on inactive controller"));
}

}  // namespace
