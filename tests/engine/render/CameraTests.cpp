/*
 * Checks the camera's choice of main camera, its projections between world, viewport and screen,
 * and the screen size and safe area that these depend on. Viewport points run from 0 to 1 across
 * the view, screen points are in pixels, and both carry the depth along the camera's forward axis
 * in z. The fixture gives each test a fresh world, from which a camera takes its Screen. Expected
 * values are worked out by hand or obtained by projecting a point and bringing it back.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/EngineModule.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

constexpr float kTol = 1e-4f;

// Compares each axis on its own, so the tolerance is per component and not a distance.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = kTol) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public ::testing::Test {
 protected:
  engine::EngineWorld world;

  Camera* MakeCamera(const char* name, const char* tag = "Untagged") {
    GameObject* go = world.CreateGameObject(name);
    go->SetTag(tag);
    return go->AddComponent<Camera>();
  }
};

TEST_F(CameraTest, MainIsTheTaggedCameraElseTheFirstEnabled) {
  // With no camera in the world the answer is null, so callers have to check it.
  EXPECT_EQ(Camera::Main(world), nullptr);
  Camera* first = MakeCamera("First");
  Camera* tagged = MakeCamera("Tagged", Camera::kMainCameraTag);
  EXPECT_EQ(Camera::Main(world), tagged);

  // The tag alone is not enough: a disabled camera is passed over and the untagged one takes its
  // place.
  tagged->SetEnabled(false);
  EXPECT_EQ(Camera::Main(world), first);
  // The component is still enabled here, but its inactive object rules it out as well.
  first->gameObject().SetActive(false);
  EXPECT_EQ(Camera::Main(world), nullptr);

  tagged->SetEnabled(true);
  // The first camera is still inactive, so once the tagged one is gone none is left.
  world.DestroyImmediate(&tagged->gameObject());
  EXPECT_EQ(Camera::Main(world), nullptr);
}

TEST_F(CameraTest, ProjectsPointsInFrontWithDepthAlongForward) {
  Camera* camera = MakeCamera("Cam");
  camera->transform().SetPosition({0, 0, -10});
  // Half of a 60 degree vertical field of view. At depth 10 the view reaches about 5.77 units up
  // and, times the aspect of 0.5625, about 3.25 units to the side.
  const float tanHalf = std::tan(30.0f * Mathf::Deg2Rad);
  const float aspect = 1080.0f / 1920.0f;

  ExpectNear(camera->WorldToViewportPoint({0, 0, 0}), {0.5f, 0.5f, 10.0f});
  // The top edge of the view at depth 10.
  ExpectNear(camera->WorldToViewportPoint({0, 10.0f * tanHalf, 0}), {0.5f, 1.0f, 10.0f});
  // The left edge.
  ExpectNear(camera->WorldToViewportPoint({-10.0f * tanHalf * aspect, 0, 0}), {0.0f, 0.5f, 10.0f});
  // The viewport point (0.5, 1) times 1080 by 1920 pixels gives (540, 1920); the depth is not
  // scaled. The tolerance is wider because pixel values are larger.
  ExpectNear(camera->WorldToScreenPoint({0, 10.0f * tanHalf, 0}), {540.0f, 1920.0f, 10.0f}, 1e-2f);
}

TEST_F(CameraTest, PointBehindTheCameraHasNegativeDepthAndMirroredPosition) {
  Camera* camera = MakeCamera("Cam");
  // The camera stands at the origin looking along +z, so the two points differ only in the sign of
  // their depth.
  const Vector3 inFront = camera->WorldToViewportPoint({1, 2, 5});
  const Vector3 behind = camera->WorldToViewportPoint({1, 2, -5});
  EXPECT_NEAR(behind.z, -5.0f, kTol);
  EXPECT_GT(inFront.x, 0.5f);
  EXPECT_GT(inFront.y, 0.5f);
  // The perspective divide by a negative depth mirrors the point through the centre.
  EXPECT_NEAR(behind.x, 1.0f - inFront.x, kTol);
  EXPECT_NEAR(behind.y, 1.0f - inFront.y, kTol);
  // A point in the camera's own plane stays finite.
  const Vector3 beside = camera->WorldToViewportPoint({1, 0, 0});
  // The depth is 0 here, so a plain division by it would give infinity for x.
  EXPECT_TRUE(std::isfinite(beside.x));
  EXPECT_EQ(beside.z, 0.0f);
}

TEST_F(CameraTest, FollowsTheCameraPoseAndIgnoresItsScale) {
  Camera* camera = MakeCamera("Cam");
  // Looking straight down from 20 units up: world +x is right, world +z is up on screen.
  camera->transform().SetPosition({3, 20, 4});
  camera->transform().SetRotation(Quat::Euler(90, 0, 0));
  // If the scale entered the view, a depth of 20 would read as 4.
  camera->transform().SetLocalScale({5, 5, 5});
  const Vector3 centre = camera->WorldToViewportPoint({3, 0, 4});
  ExpectNear(centre, {0.5f, 0.5f, 20.0f});
  // One unit further along world z must move the point up on screen and not sideways.
  const Vector3 ahead = camera->WorldToViewportPoint({3, 0, 5});
  EXPECT_GT(ahead.y, 0.5f);
  EXPECT_NEAR(ahead.x, 0.5f, kTol);
  const Vector3 right = camera->WorldToViewportPoint({4, 0, 4});
  EXPECT_GT(right.x, 0.5f);
}

TEST_F(CameraTest, ViewportAndWorldPointsRoundTrip) {
  Camera* camera = MakeCamera("Cam");
  camera->transform().SetPosition({1, 8, -6});
  camera->transform().SetRotation(Quat::Euler(35, 20, 0));
  camera->SetFieldOfView(45.0f);
  for (const Vector3& world : {Vector3(0, 0, 0), Vector3(4, -1, 7), Vector3(-3, 2, 12)}) {
    const Vector3 viewport = camera->WorldToViewportPoint(world);
    // The z of the projected point holds its depth, and the way back needs it: x and y alone would
    // fit every point along the line of sight.
    ExpectNear(camera->ViewportToWorldPoint(viewport), world, 1e-3f);
    ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(world)), world, 1e-3f);
  }
}

TEST_F(CameraTest, ScreenPointRayStartsOnTheNearPlaneAndPassesThroughThePoint) {
  Camera* camera = MakeCamera("Cam");
  camera->transform().SetPosition({0, 10, -10});
  camera->transform().SetRotation(Quat::Euler(45, 0, 0));
  const Vector3 target(2, 0, 3);
  const Vector3 screen = camera->WorldToScreenPoint(target);

  const Ray ray = camera->ScreenPointToRay(screen);
  EXPECT_NEAR(Vec::Magnitude(ray.direction), 1.0f, kTol);
  EXPECT_NEAR(camera->WorldToViewportPoint(ray.origin).z, camera->nearClipPlane(), kTol);
  // The direction has length 1, so going exactly this distance along the ray must end at the
  // target.
  const float distance = Vec::Distance(ray.origin, target);
  ExpectNear(ray.GetPoint(distance), target, 1e-3f);
}

TEST_F(CameraTest, ProjectionMatrixAgreesWithViewportPoints) {
  Camera* camera = MakeCamera("Cam");
  camera->transform().SetPosition({2, 3, -4});
  camera->transform().SetRotation(Quat::Euler(10, -30, 0));
  const Vector3 point(1, 1, 6);
  // Read from right to left: world to camera space, then to clip space.
  const Vector4 clip = camera->projectionMatrix() * camera->worldToCameraMatrix() * Vector4(point, 1.0f);
  const Vector3 viewport = camera->WorldToViewportPoint(point);
  // The w of the clip point is the depth, and dividing by it gives -1 to 1 across the view. Half
  // of that plus 0.5 gives the viewport range: -1 becomes 0, 0 becomes 0.5 and 1 becomes 1.
  EXPECT_NEAR(clip.w, viewport.z, kTol);
  EXPECT_NEAR(0.5f + 0.5f * clip.x / clip.w, viewport.x, kTol);
  EXPECT_NEAR(0.5f + 0.5f * clip.y / clip.w, viewport.y, kTol);
}

TEST_F(CameraTest, AspectAndPixelsComeFromTheWorldsScreen) {
  Camera* camera = MakeCamera("Cam");
  Screen& screen = world.Subsystem<Screen>();
  // Changed after the camera was made, so the camera has to read the size when asked rather than
  // keep it from its creation.
  screen.SetResolution(1920, 1080);
  EXPECT_EQ(camera->pixelWidth(), 1920);
  EXPECT_FLOAT_EQ(camera->aspect(), 1920.0f / 1080.0f);
  EXPECT_NEAR(camera->WorldToScreenPoint({0, 0, 5}).x, 960.0f, 1e-3f);
}

TEST(ScreenTest, DefaultsToAPortraitPhoneWithTheWholeScreenSafe) {
  engine::EngineWorld world;
  Screen& screen = world.Subsystem<Screen>();
  EXPECT_EQ(screen.width(), 1080);
  EXPECT_EQ(screen.height(), 1920);
  EXPECT_EQ(screen.safeArea(), Rect(0, 0, 1080, 1920));

  // While no safe area has been set, it follows the resolution.
  screen.SetResolution(720, 1280);
  EXPECT_EQ(screen.safeArea(), Rect(0, 0, 720, 1280));
  screen.SetSafeArea(Rect(0, 60, 720, 1180));
  // A safe area that was set by hand survives a change of resolution, until ResetSafeArea makes it
  // the whole screen again.
  screen.SetResolution(1080, 1920);
  EXPECT_EQ(screen.safeArea(), Rect(0, 60, 720, 1180));
  screen.ResetSafeArea();
  EXPECT_EQ(screen.safeArea(), Rect(0, 0, 1080, 1920));

  // Zero and negative sizes become 1, so the height can still serve as the divisor of an aspect.
  screen.SetResolution(0, -5);
  EXPECT_EQ(screen.width(), 1);
  EXPECT_EQ(screen.height(), 1);
}

TEST(ScreenTest, EachWorldHasItsOwnScreen) {
  engine::EngineWorld a;
  engine::EngineWorld b;
  a.Subsystem<Screen>().SetResolution(100, 200);
  EXPECT_EQ(b.Subsystem<Screen>().width(), Screen::kDefaultWidth);
}

}  // namespace
}  // namespace engine
