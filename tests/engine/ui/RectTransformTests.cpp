/*
 * Checks the layout arithmetic of RectTransform and the conversion between screen points and local
 * points. Anchors are fractions of the parent's rectangle, the size is the anchored span plus
 * sizeDelta, and anchoredPosition is the offset of the pivot from the anchors. On the overlay
 * canvas world units are screen pixels, so expected corners can be worked out from the 1080 x 1920
 * screen with its centre at (540, 960). The last fixture repeats the conversions through a camera,
 * where a plane distance and a projection come in.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/engine/ui/UiTestFixture.h"

namespace engine::test {
namespace {

using RectTransformTest = UiTest;

struct LayoutCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  // Relative to the pivot, so a pivot in the centre gives negative minimum values.
  Rect expectedLocalRect;
  Vector2 expectedWorldMin;  // lower-left corner in screen pixels
};

// A 400 x 200 panel centred on the 1080 x 1920 screen: its lower-left corner is at (340, 860).
TEST_F(RectTransformTest, RectFollowsAnchorsPivotAndSize) {
  // With the 10 px inset, the size is 400 - 20 by 200 - 20, so 380 x 180, and the corner moves to
  // (350, 870). In the top-left case the anchor is at (340, 1060) and the pivot at (350, 1050);
  // the 40 px of height hang below it, which puts the lower edge at 1010.
  const LayoutCase cases[] = {
      {"centred point anchors",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {100, 50},
       {0, 0},
       {-50, -25, 100, 50},
       {490, 935}},
      {"stretched to the parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-200, -100, 400, 200}, {340, 860}},
      {"stretched with a 10 px inset",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {-20, -20},
       {0, 0},
       {-190, -90, 380, 180},
       {350, 870}},
      {"top-left corner, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {80, 40}, {10, -10}, {0, -40, 80, 40}, {350, 1010}},
      {"bottom edge stretched", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 5}, {-200, 0, 400, 30}, {340, 865}},
  };
  RectTransform& panel = Widget("Panel", Root(), {0, 0}, {400, 200});
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform& child = RectTransform::Create(world, c.name, &panel);
    child.SetAnchors(c.anchorMin, c.anchorMax);
    child.SetPivot(c.pivot);
    child.SetSizeDelta(c.sizeDelta);
    // Set after the anchors and the pivot, which it is measured from.
    child.SetAnchoredPosition(c.anchoredPosition);
    EXPECT_EQ(child.rect(), c.expectedLocalRect);
    const Vector3 worldMin = child.GetWorldCorners()[0];
    ExpectNear({worldMin.x, worldMin.y}, c.expectedWorldMin);
    // Reading the value back must return what was set, although the result also shows up as a
    // position of the transform.
    ExpectNear(child.anchoredPosition(), c.anchoredPosition);
    ExpectNear(child.screenRect().min(), c.expectedWorldMin);
  }
}

// One child is pinned to the top-right corner and one is stretched over the panel. When the panel
// grows, the pinned child keeps its offset and moves, and the stretched one keeps its sizeDelta of
// 0 and grows.
TEST_F(RectTransformTest, ResizingTheParentKeepsChildrenOnTheirAnchors) {
  RectTransform& panel = Widget("Panel", Root(), {0, 0}, {400, 200});
  RectTransform& corner = Widget("Corner", panel, {0, 0}, {20, 20});
  corner.SetAnchors({1, 1}, {1, 1});
  corner.SetAnchoredPosition({-10, -10});
  RectTransform& fill = Widget("Fill", panel, {0, 0}, {0, 0});
  fill.SetAnchors({0, 0}, {1, 1});

  panel.SetSizeDelta({600, 300});

  ExpectNear(corner.anchoredPosition(), {-10, -10});
  const Vector3 cornerCentre = corner.transform().position();
  // The resized panel reaches 300 px right of and 150 px above the centre, so its corner is (840,
  // 1110) and the child's pivot lies at (830, 1100).
  ExpectNear({cornerCentre.x, cornerCentre.y}, {540 + 300 - 10, 960 + 150 - 10});
  EXPECT_EQ(fill.rect().size(), Vector2(600, 300));
}

// Position and anchoredPosition are two views of one value, so writing either must change the
// other. The child is anchored to the panel's lower-left corner at (340, 860): position (400, 900)
// reads as (60, 40), and setting (5, 6) gives (345, 866).
TEST_F(RectTransformTest, TheTransformIsTheOneTruthForThePosition) {
  RectTransform& panel = Widget("Panel", Root(), {0, 0}, {400, 200});
  RectTransform& child = Widget("Child", panel, {0, 0}, {20, 20});
  child.SetAnchors({0, 0}, {0, 0});

  // Moving the object in screen pixels, as markers on an overlay canvas do.
  child.transform().SetPosition({400, 900, 0});

  ExpectNear(child.anchoredPosition(), {400 - 340, 900 - 860});
  child.SetAnchoredPosition({5, 6});
  const Vector3 p = child.transform().position();
  ExpectNear({p.x, p.y}, {345, 866});
}

// The offsets are the distances of the lower-left and upper-right corners from their anchors. The
// size becomes 400 - 10 - 30 = 360 by 200 - 20 - 40 = 140, and setting the second offset must not
// disturb the first.
TEST_F(RectTransformTest, OffsetsMoveOneCornerAndKeepTheOther) {
  RectTransform& panel = Widget("Panel", Root(), {0, 0}, {400, 200});
  RectTransform& child = RectTransform::Create(world, "Child", &panel);
  child.SetAnchors({0, 0}, {1, 1});
  child.SetSizeDelta({0, 0});

  child.SetOffsetMin({10, 20});
  child.SetOffsetMax({-30, -40});

  EXPECT_EQ(child.rect().size(), Vector2(360, 140));
  ExpectNear(child.offsetMin(), {10, 20});
  ExpectNear(child.offsetMax(), {-30, -40});
  const Vector3 lowerLeft = child.GetWorldCorners()[0];
  ExpectNear({lowerLeft.x, lowerLeft.y}, {350, 880});
}

TEST_F(RectTransformTest, OverlayCanvasCoversTheScreenAndFollowsItsSize) {
  EXPECT_EQ(Root().rect(), Rect(-540, -960, 1080, 1920));
  RectTransform& topRight = Widget("TopRight", Root(), {0, 0}, {100, 100});
  topRight.SetAnchors({1, 1}, {1, 1});
  topRight.SetPivot({1, 1});
  topRight.SetAnchoredPosition({0, 0});

  world.Subsystem<Screen>().SetResolution(720, 1280);
  // Brings the canvas to the new resolution before the corners are read.
  Canvas::ForceUpdateCanvases(world);

  // Index 2 is the upper-right corner, index 0 the lower-left one.
  const Vector3 corner = topRight.GetWorldCorners()[2];
  ExpectNear({corner.x, corner.y}, {720, 1280});
}

// The canvas measures the screen size divided by the factor, 1080 / 2 by 1920 / 2. A screen offset
// of (20, -40) from the widget's centre is therefore (10, -20) in its own units.
TEST_F(RectTransformTest, ScaleFactorShrinksCanvasUnitsIntoPixels) {
  canvas->SetScaleFactor(2.0f);
  RectTransform& widget = Widget("Widget", Root(), {0, 0}, {100, 100});

  EXPECT_EQ(Root().rect().size(), Vector2(540, 960));
  Vector2 local;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(widget, {540 + 20, 960 - 40}, nullptr, local));
  ExpectNear(local, {10, -20});
  canvas->SetScaleFactor(0.0f);  // refused
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
}

// The widget is centred at (640, 1160) and spans x 615 to 665. The point (650, 1150) is 10 right
// of and 10 below the centre, and x 700 lies outside.
TEST_F(RectTransformTest, ScreenPointToLocalPointWithoutCamera) {
  RectTransform& widget = Widget("Widget", Root(), {100, 200}, {50, 50});
  Vector2 local;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(widget, {650, 1150}, nullptr, local));
  ExpectNear(local, {10, -10});
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(widget, {650, 1150}, nullptr));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(widget, {700, 1150}, nullptr));
}

class CameraCanvasTest : public UiTest {
 protected:
  Camera* camera = nullptr;

  void SetUp() override {
    UiTest::SetUp();
    GameObject* cameraObject = world.CreateGameObject("Camera");
    // Away from the origin on all three axes, so a canvas that did not follow the camera would
    // fail the checks.
    cameraObject->transform().SetPosition({3, 4, -10});
    camera = cameraObject->AddComponent<Camera>();
  }
};

TEST_F(CameraCanvasTest, CameraCanvasFillsTheViewAtItsPlaneDistance) {
  canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(camera);
  canvas->SetPlaneDistance(10.0f);
  RectTransform& widget = Widget("Widget", Root(), {0, 0}, {100, 100});

  const Vector3 centre = canvas->transform().position();
  // The camera stands at z -10 and looks along +z, so a plane distance of 10 puts the canvas at z
  // 0.
  EXPECT_NEAR(centre.z, 0.0f, 1e-4f);
  Vector2 local;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(Root(), {0, 0}, camera, local));
  // Results that pass through the camera's projection collect rounding error, hence the wider
  // tolerance of 0.05.
  ExpectNear(local, {-540, -960}, 0.05f);
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(widget, {560, 930}, camera, local));
  ExpectNear(local, {20, -30}, 0.05f);
  // The way back: the widget's world position must project to the screen centre it was laid out
  // on.
  const Vector2 back = RectTransformUtility::WorldToScreenPoint(camera, widget.transform().position());
  ExpectNear(back, {540, 960}, 0.05f);
  const Rect onScreen = widget.screenRect();
  ExpectNear(onScreen.min(), {490, 910}, 0.05f);
  ExpectNear(onScreen.max(), {590, 1010}, 0.05f);
}

// The panel has no canvas and lies on the line through the centre of the view, both behind and in
// front of the camera. A plain line intersection would find it at either place, so the direction
// has to be taken into account.
TEST_F(CameraCanvasTest, RectangleBehindTheCameraIsNotHit) {
  RectTransform& panel = RectTransform::Create(world, "WorldPanel");
  panel.SetSizeDelta({10, 10});
  panel.transform().SetPosition({3, 4, -20});  // behind the camera, which looks along +z

  Vector2 local;
  EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(panel, {540, 960}, camera, local));
  panel.transform().SetPosition({3, 4, 5});
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(panel, {540, 960}, camera));
}

}  // namespace
}  // namespace engine::test
