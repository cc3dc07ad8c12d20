#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

namespace engine {

class Camera;

enum class PointerButton { Left, Right, Middle };

// What the topmost widget under a screen point was.
struct RaycastResult {
  Ref<GameObject> gameObject;
  Vector2 screenPosition{0.0f, 0.0f};
  Vector3 worldPosition{0.0f, 0.0f, 0.0f};
  // Distance from the event camera along its ray; 0 for overlay canvases.
  float distance = 0.0f;
  // Draw order of the widget within its canvas (later is on top).
  int depth = 0;
  int sortingOrder = 0;

  bool isValid() const { return static_cast<bool>(gameObject); }
};

// One pointer (a finger or the mouse) as the event system tracks it from press to release. Handlers receive it
// by reference and may read everything; `Use()` marks it handled for handlers further down the dispatch.
class PointerEventData {
 public:
  int pointerId = 0;
  PointerButton button = PointerButton::Left;
  // Screen pixels, origin lower left, y up.
  Vector2 position{0.0f, 0.0f};
  Vector2 delta{0.0f, 0.0f};
  Vector2 pressPosition{0.0f, 0.0f};
  // The object that received the press, the one that receives the drag, and what the press hit.
  Ref<GameObject> pointerPress;
  Ref<GameObject> pointerDrag;
  Ref<GameObject> rawPointerPress;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  // Cameras of the canvases hit at press and now; empty for overlay canvases.
  Ref<Camera> pressEventCamera;
  Ref<Camera> enterEventCamera;
  bool eligibleForClick = false;
  bool dragging = false;
  int clickCount = 0;

  bool used() const { return used_; }
  void Use() { used_ = true; }
  void Reset() { used_ = false; }

 private:
  bool used_ = false;
};

}  // namespace engine
