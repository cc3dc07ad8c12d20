#pragma once

#include "engine/math/MathTypes.h"
#include "engine/math/Ray.h"

namespace engine {

class Camera;
class RectTransform;

// Conversions between screen points and widget rectangles. A null camera means a screen-overlay canvas,
// whose world x/y are screen pixels; with a camera the screen point is cast as a ray onto the widget's plane.
class RectTransformUtility {
 public:
  RectTransformUtility() = delete;

  // Overlay: a line through (x, y) along +z.
  static Ray ScreenPointToRay(const Camera* camera, const Vector2& screenPoint);
  // Where the screen point's ray meets the rectangle's plane (false when parallel to it or, with a camera,
  // behind the camera). The point need not lie inside the rectangle.
  static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                 const Camera* camera, Vector3& worldPoint);
  // The same point in the rectangle's local space (relative to its pivot).
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                 const Camera* camera, Vector2& localPoint);
  static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint, const Camera* camera);
  // Overlay: the world point's x/y.
  static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint);
};

}  // namespace engine
