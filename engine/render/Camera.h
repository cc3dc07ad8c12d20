#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"
#include "engine/math/Ray.h"

namespace engine {

class World;

// A perspective camera looking along its object's forward axis (Y up, Z forward, X right: a left-handed
// view). Its aspect and pixel size come from the world's Screen; the object's scale is ignored.
//
// Viewport points: x and y in 0..1 across the view (origin lower left), z = depth along the camera's forward
// axis in world units, negative behind the camera. Behind the camera x and y come out mirrored, as the
// perspective divide makes them; callers that care look at z. Screen points are the same in pixels.
class Camera final : public Component {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  // The first enabled camera tagged "MainCamera", else the first enabled camera, else nullptr.
  static Camera* Main(World& world);
  // Enabled cameras on active objects, in the order they were enabled.
  static std::vector<Camera*> AllCameras(World& world);

  // Vertical field of view in degrees, kept within [1e-5, 179].
  float fieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees);
  float nearClipPlane() const { return nearClipPlane_; }
  void SetNearClipPlane(float distance) { nearClipPlane_ = distance; }
  float farClipPlane() const { return farClipPlane_; }
  void SetFarClipPlane(float distance) { farClipPlane_ = distance; }
  Color backgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(const Color& color) { backgroundColor_ = color; }

  // Width over height of the screen.
  float aspect() const;
  int pixelWidth() const;
  int pixelHeight() const;

  Vector3 WorldToViewportPoint(const Vector3& worldPoint) const;
  Vector3 WorldToScreenPoint(const Vector3& worldPoint) const;
  // z is the depth along the camera's forward axis.
  Vector3 ViewportToWorldPoint(const Vector3& viewportPoint) const;
  Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const;
  Vector3 ScreenToViewportPoint(const Vector3& screenPoint) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewportPoint) const;
  // From the near plane through the point (z ignored), away from the camera.
  Ray ViewportPointToRay(const Vector3& viewportPoint) const;
  Ray ScreenPointToRay(const Vector3& screenPoint) const;

  // Left-handed: view space has +z forward; the projection maps depth near..far to -1..1.
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 projectionMatrix() const;

  template <class V>
  void Reflect(V& v) {
    v("fieldOfView", fieldOfView_);
    v("nearClipPlane", nearClipPlane_);
    v("farClipPlane", farClipPlane_);
    v("backgroundColor", backgroundColor_);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // World point in view space (no scale).
  Vector3 ToView(const Vector3& worldPoint) const;
  Vector3 FromView(const Vector3& viewPoint) const;
  float TanHalfFov() const;

  float fieldOfView_ = 60.0f;
  float nearClipPlane_ = 0.3f;
  float farClipPlane_ = 1000.0f;
  Color backgroundColor_{0.19f, 0.30f, 0.47f, 1.0f};
};

}  // namespace engine
