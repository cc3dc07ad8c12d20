/*
 * Turns a screen point into a ray, meets that ray with a rectangle's plane and brings the hit into
 * the rectangle's local space. The calls build on each other: the containment test asks for the
 * local point, which asks for the world point, which asks for the ray, and a false from one step
 * is passed straight up. Output parameters are written only on success, so callers must check the
 * result before reading them.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Ray RectTransformUtility::ScreenPointToRay(const Camera* camera, const Vector2& screenPoint) {
  if (camera != nullptr) return camera->ScreenPointToRay(Vector3(screenPoint, 0.0f));
  return Ray(Vector3(screenPoint, 0.0f), Vector3(0.0f, 0.0f, 1.0f));
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                              const Camera* camera, Vector3& worldPoint) {
  const Ray ray = ScreenPointToRay(camera, screenPoint);
  const Transform& t = rect.transform();
  const Vector3 normal = t.rotation() * Vector3(0.0f, 0.0f, 1.0f);
  const float facing = glm::dot(ray.direction, normal);
  // The distance below divides by facing, so a ray almost parallel to the plane is refused first.
  if (std::abs(facing) < 1e-6f) return false;
  // For a plane at z = -5 facing +z, an overlay ray starting at z = 0 gives -5 / 1 = -5, which is
  // accepted.
  const float distance = glm::dot(t.position() - ray.origin, normal) / facing;
  // An overlay "ray" is a line: widgets may sit at any depth. A camera sees only what is in front of it.
  if (camera != nullptr && distance < 0.0f) return false;
  worldPoint = ray.GetPoint(distance);
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
  const Vector3 local = rect.transform().InverseTransformPoint(world);
  localPoint = Vector2(local.x, local.y);
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                                        const Camera* camera) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
  return rect.rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint) {
  if (camera == nullptr) return Vector2(worldPoint.x, worldPoint.y);
  const Vector3 screen = camera->WorldToScreenPoint(worldPoint);
  return Vector2(screen.x, screen.y);
}

}  // namespace engine
