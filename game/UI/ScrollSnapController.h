#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/math/MathTypes.h"
#include "engine/ui/ScrollRect.h"
#include "game/UI/ISnappable.h"

namespace engine {
class GameObject;
class RectTransform;
class PointerEventData;
}  // namespace engine

namespace game {

// Makes a vertical scroll view come to rest with one item centred: while dragged it focuses the item nearest
// the viewport's centre; after the drag, once the list has slowed down, it glides to that item.
class ScrollSnapController : public engine::Component {
 public:
  engine::Ref<engine::ScrollRect> scrollRect;
  float snapSpeed = 8.0f;
  float momentumThreshold = 50.0f;
  float momentumCheckInterval = 0.1f;
  int startAtIndex = -1;
  bool startAtBottom = false;

  engine::Event<int, engine::GameObject*> OnItemFocused;
  engine::Event<int, engine::GameObject*> OnItemUnfocused;
  engine::Event<int, engine::GameObject*> OnSnapComplete;
  engine::Event<> OnStartDragging;
  engine::Event<> OnEndDragging;

  bool isDragging = false;
  bool isSnapping = false;
  engine::RoutineHandle snapCoroutine;
  engine::RoutineHandle momentumCoroutine;
  int currentFocusedIndex = -1;
  engine::Vector2 lastScrollPosition{0.0f, 0.0f};
  float currentMomentum = 0.0f;
  bool isInitialized = false;

  // Glides to the item; a snap in progress is stopped and its flag cleared.
  void SnapToItemIndex(int index);
  int GetCurrentFocusedIndex() const { return currentFocusedIndex; }
  void SetMomentumThreshold(float threshold) { momentumThreshold = threshold; }
  // The item nearest the viewport's centre (0 without items); the earlier one on a tie.
  int FindClosestItemIndex() const;
  int ItemCount() const;
  engine::GameObject* ItemAt(int index) const;

  template <class V>
  void Reflect(V& v) {
    v("scrollRect", scrollRect);
    v("snapSpeed", snapSpeed);
    v("momentumThreshold", momentumThreshold);
    v("momentumCheckInterval", momentumCheckInterval);
    v("startAtIndex", startAtIndex);
    v("startAtBottom", startAtBottom);
  }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Initialize();
  void HandleBeginDrag(engine::PointerEventData& eventData);
  void HandleEndDrag(engine::PointerEventData& eventData);
  void StopMomentumCheck();
  void StopSnap();
  void BeginSnapToClosest();
  void UpdateFocus();
  engine::Routine MomentumCheck();
  engine::Routine SnapToClosest();
  engine::Routine GlideTo(int index);
  engine::Routine InitialFocus();
  // The scroll position that centres the item; false when the list cannot scroll.
  bool CentringPosition(int index, float& position) const;
  engine::RectTransform* Content() const;
  engine::RectTransform* Viewport() const;

  engine::Ref<engine::GameObject> relayObject;
};

}  // namespace game
