/*
 * Checks three motion components by stepping a world by chosen times and comparing the resulting
 * transforms: one turns an object relative to the main camera, one spins it about an axis, and one
 * bobs it along a sine of game time. Component fields are set after AddComponent but before the
 * first step, so the first update already sees them. Expected values follow from the elapsed game
 * time, which is why the step sizes matter.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/EngineModule.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/render/Camera.h"
#include "game/Utility/AutomaticRotation.h"
#include "game/Utility/BouncingTween.h"
#include "game/Utility/FaceToCamera.h"

namespace game {
namespace {

using engine::Vector3;
namespace Quat = engine::Quat;
namespace Vec = engine::Vec;

constexpr float kFrame = 1.0f / 32.0f;  // exact in binary, so game time is exact

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class FaceToCameraTest : public testing::Test {
 protected:
  // The camera carries the main-camera tag, by which the component under test can find it. Both
  // objects start at the origin, so a test that needs a direction must move one of them.
  FaceToCameraTest() {
    cameraObject = world.CreateGameObject("Camera");
    cameraObject->SetTag(engine::Camera::kMainCameraTag);
    cameraObject->AddComponent<engine::Camera>();
    target = world.CreateGameObject("Label");
  }

  // The default interval of 0 lets the component update on every frame.
  FaceToCamera& Add(RotationType type = RotationType::FreeRotation, float interval = 0.0f) {
    auto* face = target->AddComponent<FaceToCamera>();
    face->rotationType = type;
    face->updateInterval = interval;
    return *face;
  }

  Vector3 Forward() const { return target->transform().forward(); }

  engine::EngineWorld world;
  engine::GameObject* cameraObject;
  engine::GameObject* target;
};

// The expected forward is written as the plain difference of positions, so it can be checked by
// hand; the test normalises it.
struct DirectionCase {
  const char* name;
  RotationType type;
  Vector3 camera;
  Vector3 expectedForward;  // before normalising
  friend void PrintTo(const DirectionCase& c, std::ostream* os) { *os << c.name; }
};

class FaceToCameraDirectionTest : public FaceToCameraTest, public testing::WithParamInterface<DirectionCase> {};

TEST_P(FaceToCameraDirectionTest, LooksAlongTheModesDirection) {
  const DirectionCase& c = GetParam();
  cameraObject->transform().SetPosition(c.camera);
  target->transform().SetPosition({1.0f, 1.0f, 1.0f});
  Add(c.type);
  world.Step(kFrame);
  ExpectNear(Forward(), Vec::Normalized(c.expectedForward));
}

// The target is at (1, 1, 1). FreeRotation and LookAtCamera both use target minus camera, for
// example (1, 1, 1) - (11, 1, 1) = (-10, 0, 0). InverseLookAt uses camera minus target: (4, 5, 1)
// - (1, 1, 1) = (3, 4, 0). BillboardY starts from (-3, -10, -4) and drops x. The last case looks
// straight down, parallel to the up axis, where a look rotation has no natural roll.
INSTANTIATE_TEST_SUITE_P(
    Cases, FaceToCameraDirectionTest,
    testing::Values(DirectionCase{"FreeRotation", RotationType::FreeRotation, {1, 1, -9}, {0, 0, 10}},
                    DirectionCase{"LookAtCamera", RotationType::LookAtCamera, {11, 1, 1}, {-10, 0, 0}},
                    DirectionCase{"InverseLookAt", RotationType::InverseLookAt, {4, 5, 1}, {3, 4, 0}},
                    // X of the direction is zeroed, not Y: a camera above and behind looks down along (0, dy, dz).
                    DirectionCase{"BillboardYAboveAndBehind", RotationType::BillboardY, {4, 11, 5}, {0, -10, -4}},
                    DirectionCase{"BillboardYStraightAbove", RotationType::BillboardY, {1, 11, 1}, {0, -10, 0}}),
    [](const testing::TestParamInfo<DirectionCase>& info) { return std::string(info.param.name); });

// With both objects at the origin the direction is zero and gives no rotation to look along. The
// old rotation stays, but the update time still advances, so the attempt counts as an update.
TEST_F(FaceToCameraTest, CameraOnTheObjectKeepsTheRotation) {
  const engine::Quaternion start = Quat::Euler(0.0f, 30.0f, 0.0f);
  target->transform().SetRotation(start);
  FaceToCamera& face = Add();
  world.Step(kFrame);
  EXPECT_TRUE(Quat::Equals(target->transform().rotation(), start));
  EXPECT_FLOAT_EQ(face.lastUpdateTime, kFrame);
}

TEST_F(FaceToCameraTest, UpdatesAtMostOncePerInterval) {
  FaceToCamera& face = Add(RotationType::FreeRotation, 0.1f);
  std::vector<int> updateFrames;
  for (int frame = 1; frame <= 32; ++frame) {
    // The camera circles the target at the origin, so each update has a new direction to find, and
    // the expected forward is simply the negated camera position.
    cameraObject->transform().SetPosition({std::sin(frame * 0.3f) * 5.0f, 0.0f, std::cos(frame * 0.3f) * 5.0f});
    const float before = face.lastUpdateTime;
    world.Step(kFrame);
    // A changed lastUpdateTime is the sign that an update took place in this step. Three frames
    // make 0.09375 s, still below the 0.1 s interval; the fourth makes 0.125 s.
    if (face.lastUpdateTime != before) {
      updateFrames.push_back(frame);
      ExpectNear(Forward(), Vec::Normalized(-cameraObject->transform().position()));
    }
  }
  // Game time k/32: the first update once 0.1 s have passed (0.125), then every 0.125 s.
  EXPECT_EQ(updateFrames, (std::vector<int>{4, 8, 12, 16, 20, 24, 28, 32}));
}

// Forcing an update means now, also within the first interval of the game.
TEST_F(FaceToCameraTest, ForceUpdateIgnoresTheInterval) {
  cameraObject->transform().SetPosition({5.0f, 0.0f, 0.0f});
  FaceToCamera& face = Add(RotationType::FreeRotation, 10.0f);
  world.Step(kFrame);
  EXPECT_TRUE(face.ShouldSkipUpdate());
  ExpectNear(Forward(), Vec::forward);
  face.ForceUpdate();
  ExpectNear(Forward(), {-1.0f, 0.0f, 0.0f});
  // A forced update also records its time, so the next regular one is measured from here.
  EXPECT_FLOAT_EQ(face.lastUpdateTime, kFrame);
}

TEST_F(FaceToCameraTest, LockedAxesKeepTheCurrentAngles) {
  cameraObject->transform().SetPosition({0.0f, 10.0f, -10.0f});  // above and in front: pitch and yaw change
  // A starting yaw of 90 differs from the yaw of 0 that the free look would give, so the lock has
  // something to preserve.
  target->transform().SetRotation(Quat::Euler(0.0f, 90.0f, 0.0f));
  FaceToCamera& face = Add();
  face.lockY = true;
  world.Step(kFrame);
  // The unlocked result for the same direction, target minus camera, supplies the expected pitch
  // and roll; only the yaw comes from the start rotation.
  const Vector3 free = Quat::ToEuler(Quat::LookRotation({0.0f, -10.0f, 10.0f}));
  const Vector3 result = Quat::ToEuler(target->transform().rotation());
  EXPECT_NEAR(result.x, free.x, 1e-3f);
  EXPECT_NEAR(result.y, 90.0f, 1e-3f);
  EXPECT_NEAR(result.z, free.z, 1e-3f);
}

TEST_F(FaceToCameraTest, FixedUpdateModeTurnsOnlyInPhysicsSteps) {
  cameraObject->transform().SetPosition({5.0f, 0.0f, 0.0f});
  FaceToCamera& face = Add();
  face.useFixedUpdate = true;
  world.StepFrames(2, 0.02f);  // the camera is found at Start, after the first frame's fixed step
  ExpectNear(Forward(), {-1.0f, 0.0f, 0.0f});
  cameraObject->transform().SetPosition({0.0f, 0.0f, 5.0f});
  // Looking at the moved camera would give (0, 0, -1). Keeping (-1, 0, 0) shows that an ordinary
  // frame without a physics step does not turn the object.
  world.time().timeScale = 0.0f;  // no fixed steps
  world.Step(0.02f);
  ExpectNear(Forward(), {-1.0f, 0.0f, 0.0f});
}

TEST_F(FaceToCameraTest, WithoutACameraNothingHappens) {
  // Removed before the component is added, so there is never a camera to find. The cameraObject
  // pointer must not be used after this.
  world.DestroyImmediate(cameraObject);
  FaceToCamera& face = Add();
  world.Step(kFrame);
  EXPECT_FALSE(face.mainCamera);
  face.ForceUpdate();
  EXPECT_TRUE(Quat::Equals(target->transform().rotation(), Quat::identity()));
  EXPECT_TRUE(Vec::Equals(face.GetTargetDirection(), Vec::zero));
}

class AutomaticRotationTest : public testing::Test {
 protected:
  // With a speed of 90 degrees per second, the step time gives the expected angle directly.
  AutomaticRotation& Add(const Vector3& axis, bool reverse = false) {
    auto* rotation = spinner->AddComponent<AutomaticRotation>();
    rotation->speed = 90.0f;
    rotation->rotationVector = axis;
    rotation->reverseDirection = reverse;
    return *rotation;
  }

  engine::EngineWorld world;
  // The initialiser uses world, so world must stay declared above it.
  engine::GameObject* spinner = world.CreateGameObject("Spinner");
};

TEST_F(AutomaticRotationTest, ZeroAxisDoesNotRotate) {
  Add(Vec::zero);
  // One second in total, enough for a quarter turn if the zero axis were given some default
  // direction.
  world.StepFrames(4, 0.25f);
  EXPECT_TRUE(Quat::Equals(spinner->transform().rotation(), Quat::identity()));
}

TEST_F(AutomaticRotationTest, TurnsBySpeedTimesFrameTimeAboutTheNormalisedAxis) {
  // The length of 3 must not matter: 90 * 0.5 = 45 degrees, whereas an axis that was not
  // normalised could give 135.
  Add({0.0f, 3.0f, 0.0f});
  world.Step(0.5f);
  EXPECT_NEAR(Quat::ToEuler(spinner->transform().rotation()).y, 45.0f, 1e-3f);
}

TEST_F(AutomaticRotationTest, ReverseTurnsTheOtherWay) {
  Add({0.0f, 1.0f, 0.0f}, true);
  world.Step(0.5f);
  // Euler angles are read back from 0 to 360, so -45 appears as 315.
  EXPECT_NEAR(Quat::ToEuler(spinner->transform().rotation()).y, 315.0f, 1e-3f);
}

TEST_F(AutomaticRotationTest, WorldSpaceTurnsAboutTheWorldAxis) {
  // Tilting the object by 90 degrees makes its own Y axis differ from the world's; without the
  // tilt both modes would give the same result. The world turn stands on the left of the product
  // because it is applied after the start rotation.
  spinner->transform().SetRotation(Quat::Euler(0.0f, 0.0f, 90.0f));
  AutomaticRotation& rotation = Add({0.0f, 1.0f, 0.0f});
  rotation.useLocalSpace = false;
  world.Step(1.0f);
  EXPECT_TRUE(
      Quat::Equals(spinner->transform().rotation(), Quat::AngleAxis(90.0f, Vec::up) * Quat::Euler(0.0f, 0.0f, 90.0f)));
}

TEST_F(AutomaticRotationTest, RandomStartStaysWithinTheRange) {
  // The zero axis prevents any spin, and the step of zero length runs the start without passing
  // game time, so the yaw comes from the random start alone.
  AutomaticRotation& rotation = Add(Vec::zero);
  rotation.initialRandomRotationRange = {0.0f, 30.0f, 0.0f};
  world.Step(0.0f);
  const float yaw = Quat::ToEuler(spinner->transform().rotation()).y;
  // Maps the yaw to -180..180, so that 350 counts as -10 and the range can be tested on both
  // sides.
  const float signedYaw = yaw > 180.0f ? yaw - 360.0f : yaw;
  EXPECT_LE(std::abs(signedYaw), 30.0f);
  EXPECT_GT(std::abs(signedYaw), 0.0f);
}

TEST(BouncingTweenTest, FollowsTheSineOfGameTime) {
  engine::EngineWorld world;
  engine::GameObject* bob = world.CreateGameObject("Bob");
  bob->transform().SetPosition({1.0f, 2.0f, 3.0f});
  auto* tween = bob->AddComponent<BouncingTween>();
  // The height is 2 + 0.5 sin(2 pi t), so a quarter period gives 2.5 and three quarters give 1.5.
  const std::vector<float> heights{2.5f, 2.0f, 1.5f, 2.0f};  // t = 0.25, 0.5, 0.75, 1 with frequency 1
  for (float expected : heights) {
    world.Step(0.25f);
    ExpectNear(bob->transform().position(), {1.0f, expected, 3.0f}, 1e-5f);
  }
  // The stored start must not drift with the motion, or the offsets would add up from frame to
  // frame.
  EXPECT_TRUE(Vec::Equals(tween->startPosition, {1.0f, 2.0f, 3.0f}));
}

TEST(BouncingTweenTest, RelativeOffFollowsHorizontalMovesOfOtherCode) {
  engine::EngineWorld world;
  engine::GameObject* bob = world.CreateGameObject("Bob");
  auto* tween = bob->AddComponent<BouncingTween>();
  // The phase puts whole and half periods at the extremes: t = 0.5 gives -0.5, t = 1 gives 0.5 and
  // t = 1.5 gives -0.5 again.
  tween->phaseOffset = engine::Mathf::PI / 2.0f;  // y = 0.5 sin(pi/2 + 2 pi t)
  world.Step(0.5f);
  ExpectNear(bob->transform().position(), {0.0f, -0.5f, 0.0f});
  bob->transform().SetPosition({4.0f, 0.0f, -2.0f});
  world.Step(0.5f);
  ExpectNear(bob->transform().position(), {0.0f, 0.5f, 0.0f});  // relative: back to the start x and z
  tween->useRelativePosition = false;
  bob->transform().SetPosition({4.0f, 0.0f, -2.0f});
  world.Step(0.5f);
  // With relative mode off, x and z are taken from where the other code left the object, while the
  // height still follows the sine.
  ExpectNear(bob->transform().position(), {4.0f, -0.5f, -2.0f});
}

}  // namespace
}  // namespace game
