/*
 * Keeps a canvas's rectangle and transform matched to the screen or its camera and rebuilds the
 * layout groups beneath it. The setters here store their value and refresh at once only on an
 * active canvas; a disabled one catches up in OnEnable. OnEnable also registers the canvas with
 * the world's EventSystem, whose UpdateCanvases calls Refresh again on registered root canvases.
 * Refresh fits before it lays out, so the groups work from the new size.
 */
#include "engine/ui/Canvas.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

void Canvas::SetRenderMode(RenderMode mode) {
  renderMode_ = mode;
  if (isActiveAndEnabled()) Refresh();
}

Camera* Canvas::worldCamera() const { return worldCamera_.Get(); }

void Canvas::SetWorldCamera(Camera* camera) {
  worldCamera_.Reset(camera);
  if (isActiveAndEnabled()) Refresh();
}

void Canvas::SetScaleFactor(float factor) {
  // Written as a negated comparison so that NaN is refused too. Infinity is refused because
  // dividing the screen by it would give a rectangle of size zero.
  if (!(factor > 0.0f) || std::isinf(factor)) return;
  scaleFactor_ = factor;
  if (isActiveAndEnabled()) Refresh();
}

void Canvas::SetPlaneDistance(float distance) {
  planeDistance_ = distance;
  if (isActiveAndEnabled()) Refresh();
}

bool Canvas::isRootCanvas() const {
  const std::uint64_t version = world().structureVersion();
  if (rootCheckedAt_ == version) return isRoot_;
  const GameObject* parent = gameObject().parent();
  isRoot_ = parent == nullptr || parent->GetComponentInParent<Canvas>(true) == nullptr;
  rootCheckedAt_ = version;
  return isRoot_;
}

Canvas& Canvas::rootCanvas() {
  // The walk goes on to the top instead of stopping at the first match, so the last canvas found
  // wins. With canvases on A, its child B and B's child C, a call on C returns A's.
  Canvas* root = this;
  for (GameObject* object = gameObject().parent(); object != nullptr; object = object->parent()) {
    if (auto* canvas = object->GetComponent<Canvas>()) root = canvas;
  }
  return *root;
}

RectTransform& Canvas::rectTransform() { return RectTransform::Of(gameObject()); }

Camera* Canvas::eventCamera() const {
  switch (renderMode_) {
    case RenderMode::ScreenSpaceOverlay:
      return nullptr;
    case RenderMode::ScreenSpaceCamera:
      return worldCamera_.Get();
    case RenderMode::WorldSpace:
      if (Camera* camera = worldCamera_.Get()) return camera;
      // This can still be null, in which case RaycastAll leaves the canvas out.
      return Camera::Main(world());
  }
  return nullptr;
}

Vector2 Canvas::screenSize() const {
  const Screen& screen = world().Subsystem<Screen>();
  return {static_cast<float>(screen.width()), static_cast<float>(screen.height())};
}

void Canvas::Refresh() {
  // A nested canvas keeps the rectangle its parent gives it, but its layout groups are still
  // rebuilt.
  if (isRootCanvas()) Fit();
  LayOut();
}

void Canvas::ForceUpdateCanvases(World& world) { world.Subsystem<EventSystem>().UpdateCanvases(); }

void Canvas::OnEnable() {
  world().Subsystem<EventSystem>().RegisterCanvas(*this);
  Refresh();
}

void Canvas::OnDisable() {
  // Uses the lookup that can answer null, so disabling does nothing more in a world without an
  // event system.
  if (auto* events = world().GetSubsystem<EventSystem>()) events->UnregisterCanvas(*this);
}

void Canvas::Fit() {
  switch (renderMode_) {
    case RenderMode::ScreenSpaceOverlay:
      FitToScreen(screenSize());
      break;
    case RenderMode::ScreenSpaceCamera:
      // Without its camera a camera canvas is drawn as an overlay.
      if (Camera* camera = worldCamera_.Get()) {
        FitToCamera(*camera, screenSize());
      } else {
        FitToScreen(screenSize());
      }
      break;
    case RenderMode::WorldSpace:
      break;
  }
}

void Canvas::FitToScreen(const Vector2& screen) {
  RectTransform& rect = rectTransform();
  // Setters only when something changed: each one re-places the whole tree.
  if (rect.anchorMin() != Vector2(0.0f) || rect.anchorMax() != Vector2(0.0f))
    rect.SetAnchors(Vector2(0.0f), Vector2(0.0f));
  if (rect.pivot() != Vector2(0.5f)) rect.SetPivot(Vector2(0.5f));
  // A 1920x1080 screen at scale factor 2 gives a 960x540 rectangle; the local scale of 2 set below
  // brings it back to 1920x1080 pixels.
  const Vector2 size = screen / scaleFactor_;
  if (rect.sizeDelta() != size) rect.SetSizeDelta(size);
  Transform& t = transform();
  // The pivot is the centre, so half the screen size, (960, 540) for 1920x1080, puts the lower
  // left corner at the world origin.
  t.SetPosition(Vector3(screen * 0.5f, 0.0f));
  t.SetRotation(Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
  t.SetLocalScale(Vector3(scaleFactor_));
}

void Canvas::FitToCamera(Camera& camera, const Vector2& screen) {
  RectTransform& rect = rectTransform();
  if (rect.anchorMin() != Vector2(0.0f) || rect.anchorMax() != Vector2(0.0f))
    rect.SetAnchors(Vector2(0.0f), Vector2(0.0f));
  if (rect.pivot() != Vector2(0.5f)) rect.SetPivot(Vector2(0.5f));
  const Vector2 size = screen / scaleFactor_;
  if (rect.sizeDelta() != size) rect.SetSizeDelta(size);
  // Scaled so the rectangle exactly fills the camera's view at planeDistance.
  const Transform& view = camera.transform();
  // The view's height at distance d is 2 * d * tan(fov / 2): with 60 degrees and a distance of 100
  // that is about 115.5 world units.
  const float viewHeight = 2.0f * planeDistance_ * std::tan(camera.fieldOfView() * 0.5f * Mathf::Deg2Rad);
  // Only the height sets the scale, so the width fills the view as well when the camera's aspect
  // matches the screen's. A screen of height zero falls back to 1 instead of dividing by zero.
  const float scale = size.y > 0.0f ? viewHeight / size.y : 1.0f;
  Transform& t = transform();
  t.SetPosition(view.position() + view.forward() * planeDistance_);
  t.SetRotation(view.rotation());
  t.SetLocalScale(Vector3(scale));
}

void Canvas::LayOut() {
  // Asks the event system's list of groups first, which spares the search through the whole
  // subtree when there is nothing to lay out.
  if (!world().Subsystem<EventSystem>().HasLayoutGroupBelow(gameObject())) return;
  std::vector<VerticalLayoutGroup*> groups = gameObject().GetComponentsInChildren<VerticalLayoutGroup>();
  // Children first, so a group that fits its content has its height before its parent stacks it; then
  // parents first, so widths handed down reach the inner groups.
  for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
    // Checked right before each rebuild, so a group that an earlier rebuild switched off is passed
    // over.
    if ((*it)->isActiveAndEnabled()) (*it)->Rebuild();
  }
  for (VerticalLayoutGroup* group : groups) {
    if (group->isActiveAndEnabled()) group->Rebuild();
  }
}

}  // namespace engine
