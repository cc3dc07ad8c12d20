#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/WorldSubsystem.h"
#include "engine/math/MathTypes.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Camera;
class Canvas;
class GameObject;
class VerticalLayoutGroup;
class World;

// The world's UI input: keeps the enabled canvases, finds the topmost widget under a screen point and sends
// pointer events to the handler interfaces of its components. Driven by tests and bots (PointerDown,
// PointerMove, PointerUp) or by the window, between frames or from inside one.
//
// Raycast order, topmost first: overlay canvases above camera and world canvases; then higher sortingOrder;
// then (camera and world canvases) nearer to the camera; then later in the canvas' hierarchy (drawn later).
// Only active, enabled graphics with raycastTarget under an enabled canvas are hit, and not where a canvas
// group above them has blocksRaycasts off.
//
// Dispatch follows the usual rules: a press goes to the nearest object, from the hit upwards, with a
// pointer-down handler (else the nearest click handler takes the press); the nearest drag handler becomes
// the drag target. Moving more than pixelDragThreshold from the press starts the drag (begin-drag, then drag
// on every move); a drag that starts on another object than the press cancels the press (pointer-up, no
// click). Release sends pointer-up to the pressed object, a click when the release is over that same click
// handler and the press was not cancelled, and end-drag when dragging. Every component of the target object
// that implements the interface receives the event; a handler's exception is logged and the others still
// run.
//
// Canvases are refitted and laid out in Advance (the agents-and-animators step of the frame) and before
// every raycast.
class EventSystem final : public WorldSubsystem {
 public:
  explicit EventSystem(World& world);

  int pixelDragThreshold() const { return pixelDragThreshold_; }
  void SetPixelDragThreshold(int pixels) { pixelDragThreshold_ = pixels < 0 ? 0 : pixels; }

  // A press ends an earlier press of the same pointer id that was never released, as if it was released.
  void PointerDown(const Vector2& screenPoint, int pointerId = 0, PointerButton button = PointerButton::Left);
  // Without a press it only updates what the pointer is over.
  void PointerMove(const Vector2& screenPoint, int pointerId = 0);
  // A release away from the last reported position moves there first, as a continuous pointer would have.
  void PointerUp(const Vector2& screenPoint, int pointerId = 0);
  // Press and release at one point.
  void Tap(const Vector2& screenPoint, int pointerId = 0);

  std::vector<RaycastResult> RaycastAll(const Vector2& screenPoint);
  // The topmost hit; invalid when nothing is under the point.
  RaycastResult Raycast(const Vector2& screenPoint);
  // Whether the pointer was over a widget at its last event.
  bool IsPointerOverGameObject(int pointerId = 0) const;
  // The state of a pressed pointer; nullptr when it is not pressed.
  const PointerEventData* GetPointer(int pointerId) const;

  // Canvases register while enabled.
  void RegisterCanvas(Canvas& canvas);
  void UnregisterCanvas(Canvas& canvas);
  const std::vector<Canvas*>& canvases() const { return canvases_; }
  // Layout groups register while enabled, so a canvas with none below it skips the search for them.
  void RegisterLayoutGroup(VerticalLayoutGroup& group);
  void UnregisterLayoutGroup(VerticalLayoutGroup& group);
  bool HasLayoutGroupBelow(const GameObject& root) const;
  // Refits and lays out every registered canvas.
  void UpdateCanvases();

  void Advance(float deltaTime) override;

 private:
  struct Pointer {
    PointerEventData data;
    bool pressed = false;
  };
  // Shared, so a handler that presses or releases the same pointer again cannot pull it from under us.
  using PointerState = std::shared_ptr<Pointer>;

  void Move(Pointer& pointer, const Vector2& screenPoint);
  void Release(Pointer& pointer);
  Camera* CameraOf(const RaycastResult& hit) const;

  int pixelDragThreshold_ = 10;
  std::vector<Canvas*> canvases_;
  std::vector<VerticalLayoutGroup*> layoutGroups_;
  std::map<int, PointerState> pointers_;
  std::map<int, RaycastResult> lastHits_;
};

}  // namespace engine
