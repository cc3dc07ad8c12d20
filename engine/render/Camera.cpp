/*
 * Converts points between world, viewport and screen space for a perspective camera, and builds
 * the matching matrices and rays. World points pass through view space and the perspective divide;
 * screen points are viewport points scaled by the pixel size. Aspect and pixel size are read from
 * Screen on each call, not cached here. Cameras enter the world's CameraRegistry when enabled and
 * leave it when disabled, and Main and AllCameras read that list.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"
#include "engine/render/CameraRegistry.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

// Depth used instead of an exact zero, so a point in the camera's plane projects far off screen, not to NaN.
constexpr float kMinDepth = 1e-7f;

}  // namespace

Camera* Camera::Main(World& world) {
  const CameraRegistry* registry = world.GetSubsystem<CameraRegistry>();
  if (registry == nullptr || registry->cameras().empty()) return nullptr;
  for (Camera* camera : registry->cameras()) {
    if (camera->gameObject().CompareTag(kMainCameraTag)) return camera;
  }
  // No camera has the tag, so the one enabled longest stands in; the list is known not to be empty
  // here.
  return registry->cameras().front();
}

std::vector<Camera*> Camera::AllCameras(World& world) {
  const CameraRegistry* registry = world.GetSubsystem<CameraRegistry>();
  return registry != nullptr ? registry->cameras() : std::vector<Camera*>{};
}

void Camera::OnEnable() { world().Subsystem<CameraRegistry>().Add(*this); }

void Camera::OnDisable() {
  if (auto* registry = world().GetSubsystem<CameraRegistry>()) registry->Remove(*this);
}

// The limits keep the tangent of the half angle positive and finite: 0 degrees would make the
// projection divide by zero, and 180 would ask for the tangent of 90.
void Camera::SetFieldOfView(float degrees) { fieldOfView_ = Mathf::Clamp(degrees, 1e-5f, 179.0f); }

float Camera::aspect() const { return world().Subsystem<Screen>().aspect(); }
int Camera::pixelWidth() const { return world().Subsystem<Screen>().width(); }
int Camera::pixelHeight() const { return world().Subsystem<Screen>().height(); }

float Camera::TanHalfFov() const { return std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad); }

Vector3 Camera::ToView(const Vector3& worldPoint) const {
  const Transform& t = transform();
  // Undoes FromView in reverse order: the position is subtracted first, then the rotation is
  // inverted.
  return Quat::Inverse(t.rotation()) * (worldPoint - t.position());
}

Vector3 Camera::FromView(const Vector3& viewPoint) const {
  const Transform& t = transform();
  return t.position() + t.rotation() * viewPoint;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& worldPoint) const {
  const Vector3 view = ToView(worldPoint);
  float w = view.z;
  // The substitute is positive for tiny negative depths too, so such points are not mirrored. Only
  // the divisor changes; the returned z is still the real depth.
  if (std::fabs(w) < kMinDepth) w = kMinDepth;
  const float tanHalf = TanHalfFov();
  const float x = view.x / (w * tanHalf * aspect());
  // With a 60 degree field of view the tangent is about 0.577, so a point 5.77 up at depth 10
  // gives y = 1, which the next line maps to 1.0, the top edge.
  const float y = view.y / (w * tanHalf);
  return {0.5f + 0.5f * x, 0.5f + 0.5f * y, view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint) const {
  return ViewportToScreenPoint(WorldToViewportPoint(worldPoint));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewportPoint) const {
  const float tanHalf = TanHalfFov();
  const float depth = viewportPoint.z;
  // Inverse of the divide in WorldToViewportPoint: viewport y = 1 at depth 10 and 60 degrees gives
  // 0.5 * 2 * 10 * 0.577, about 5.77. At depth 0 every x and y collapses onto the camera's
  // position.
  const Vector3 view((viewportPoint.x - 0.5f) * 2.0f * depth * tanHalf * aspect(),
                     (viewportPoint.y - 0.5f) * 2.0f * depth * tanHalf, depth);
  return FromView(view);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screenPoint) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screenPoint));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screenPoint) const {
  return {screenPoint.x / static_cast<float>(pixelWidth()), screenPoint.y / static_cast<float>(pixelHeight()),
          screenPoint.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewportPoint) const {
  return {viewportPoint.x * static_cast<float>(pixelWidth()), viewportPoint.y * static_cast<float>(pixelHeight()),
          viewportPoint.z};
}

Ray Camera::ViewportPointToRay(const Vector3& viewportPoint) const {
  // The caller's z is replaced by the near distance, so the ray starts on the near plane.
  const Vector3 onNear = ViewportToWorldPoint({viewportPoint.x, viewportPoint.y, nearClipPlane_});
  const Vector3 direction = onNear - transform().position();
  // A zero near plane puts every point on the camera: take the direction at unit depth instead.
  if (Vec::SqrMagnitude(direction) < 1e-12f) {
    // The test is on squared length, so it catches offsets shorter than 1e-6. The origin stays at
    // onNear; only the direction comes from the farther point.
    return Ray(onNear, ViewportToWorldPoint({viewportPoint.x, viewportPoint.y, 1.0f}) - transform().position());
  }
  return Ray(onNear, direction);
}

Ray Camera::ScreenPointToRay(const Vector3& screenPoint) const {
  return ViewportPointToRay(ScreenToViewportPoint(screenPoint));
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  // Scale is left out so that this matrix agrees with ToView.
  const Matrix4x4 cameraToWorld = glm::translate(Matrix4x4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  return glm::inverse(cameraToWorld);
}

Matrix4x4 Camera::projectionMatrix() const {
  // glm takes the vertical angle in radians, the same angle TanHalfFov halves, so x and y after
  // the divide run -1..1 where WorldToViewportPoint gives 0..1.
  return glm::perspectiveLH_NO(fieldOfView_ * Mathf::Deg2Rad, aspect(), nearClipPlane_, farClipPlane_);
}

}  // namespace engine
