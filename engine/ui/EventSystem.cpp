/*
 * Turns pointer positions into down, up, click and drag calls on components, and keeps the
 * canvases up to date. A press starts in PointerDown, which raycasts and picks the press and drag
 * targets; Move carries it on, and Release ends it and drops its state from pointers_. Handlers
 * may start or end presses themselves, so the public pointer methods hold a shared copy of that
 * state while they run. PointerDown and moves update the canvases before raycasting, so hits are
 * tested against the current layout.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <utility>

#include "engine/core/Callbacks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {
namespace {

// Handler interfaces are not components themselves, so the cast crosses over to the component to
// ask whether it is active. An implementation that is no component is passed over.
template <class H>
bool HasHandler(const GameObject& object) {
  for (H* handler : object.GetComponents<H>()) {
    auto* component = dynamic_cast<Component*>(handler);
    if (component != nullptr && component->isActiveAndEnabled()) return true;
  }
  return false;
}

// The nearest object, from start upwards, with an active handler of H.
template <class H>
GameObject* FindHandler(GameObject* start) {
  // Starts with the object itself, so its own handler wins over one on a parent. A null start
  // gives null.
  for (GameObject* object = start; object != nullptr; object = object->parent()) {
    if (HasHandler<H>(*object)) return object;
  }
  return nullptr;
}

// Calls every active handler of H on the object; false when there was none.
template <class H, class F>
bool Execute(GameObject* object, F&& call) {
  if (object == nullptr) return false;
  // The targets are gathered before the first call, because a handler may add or remove components
  // on this object. The Ref shows whether a component still exists when its turn comes.
  std::vector<std::pair<Ref<Component>, H*>> targets;
  for (H* handler : object->GetComponents<H>()) {
    auto* component = dynamic_cast<Component*>(handler);
    if (component != nullptr && component->isActiveAndEnabled())
      targets.emplace_back(Ref<Component>(component), handler);
  }
  for (auto& [component, handler] : targets) {
    // An earlier handler may have disabled or destroyed a later one.
    if (!component || !component->isActiveAndEnabled()) continue;
    InvokeGuarded(component->name(), [&call, target = handler] { call(*target); });
  }
  // Tells whether targets were found, not whether each was called: it stays true when the first
  // handler disables the others.
  return !targets.empty();
}

// One hit together with the extra keys OnTopOf sorts by.
struct Candidate {
  RaycastResult result;
  bool overlay = false;
  int canvasIndex = 0;
};

// Collects the graphics hit under one root canvas, in drawing order.
class CanvasWalker {
 public:
  CanvasWalker(const Canvas& root, const Vector2& point, const Camera* camera, int canvasIndex,
               std::vector<Candidate>& out)
      : root_(root), point_(point), camera_(camera), canvasIndex_(canvasIndex), out_(out) {}

  // Goes depth first, an object before its children, and hands the canvas groups' verdict down so
  // that it need not be looked up again for each graphic.
  void Walk(const GameObject& object, bool raycastsAllowed) {
    if (!object.activeInHierarchy() || object.isBeingDestroyed()) return;
    if (&object != &root_.gameObject()) {
      for (const Canvas* nested : object.GetComponents<Canvas>()) {
        // A disabled nested canvas takes its whole subtree out of the raycast.
        if (!nested->enabled()) return;
      }
    }
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
      if (!group->isActiveAndEnabled()) continue;
      // A group that ignores its parents replaces the inherited answer; another can only narrow
      // it. Below a group that blocks nothing, a child group stays unhittable unless it ignores
      // its parents.
      raycastsAllowed =
          group->ignoreParentGroups() ? group->blocksRaycasts() : raycastsAllowed && group->blocksRaycasts();
    }
    for (const Graphic* graphic : object.GetComponents<Graphic>()) {
      if (!graphic->isActiveAndEnabled()) continue;
      // Counted before the hit tests, so depth is the place in drawing order. If only the third
      // active graphic is hit, its depth is 2.
      const int depth = depth_++;
      if (!raycastsAllowed || !graphic->raycastTarget()) continue;
      if (!graphic->Raycast(point_, camera_)) continue;
      Candidate candidate;
      // A camera canvas that has no camera counts as an overlay here too.
      candidate.overlay = camera_ == nullptr;
      candidate.canvasIndex = canvasIndex_;
      RaycastResult& result = candidate.result;
      result.gameObject.Reset(&const_cast<GameObject&>(object));
      result.screenPosition = point_;
      result.depth = depth;
      result.sortingOrder = root_.sortingOrder();
      RectTransformUtility::ScreenPointToWorldPointInRectangle(graphic->rectTransform(), point_, camera_,
                                                               result.worldPosition);
      if (camera_ != nullptr) {
        const Ray ray = RectTransformUtility::ScreenPointToRay(camera_, point_);
        // Projects the hit point onto the ray: from origin (0, 0, 0) along (0, 0, 1), a hit at (0,
        // 0, 5) has distance 5. Overlays have no ray, and OnTopOf does not compare their distance.
        result.distance = glm::dot(result.worldPosition - ray.origin, ray.direction);
      }
      out_.push_back(std::move(candidate));
    }
    // A scroll view shows its content only through its viewport: outside the viewport's rectangle nothing
    // inside it is hit, nor covers what lies beneath.
    const std::size_t viewportsBefore = viewports_.size();
    // The viewport may lie further down, so it is noted here and compared when the walk reaches
    // it. Noting it before the check below also covers a scroll view that is its own viewport.
    for (const ScrollRect* scroll : object.GetComponents<ScrollRect>()) {
      if (const RectTransform* viewport = scroll->viewport()) viewports_.push_back(&viewport->gameObject());
    }
    const RectTransform* ownRect = object.GetComponent<RectTransform>();
    const bool clipped = ownRect != nullptr &&
                         std::find(viewports_.begin(), viewports_.end(), &object) != viewports_.end() &&
                         !RectTransformUtility::RectangleContainsScreenPoint(*ownRect, point_, camera_);
    // Only the children are cut off; the object's own graphics were tested above.
    if (!clipped) {
      for (const auto& child : object.children()) Walk(*child, raycastsAllowed);
    }
    // Drops the viewports added for this object, so its siblings are not compared with them.
    viewports_.resize(viewportsBefore);
  }

 private:
  const Canvas& root_;
  Vector2 point_;
  const Camera* camera_;
  int canvasIndex_;
  std::vector<Candidate>& out_;
  int depth_ = 0;
  // Viewports of the scroll views above the object being walked.
  std::vector<const GameObject*> viewports_;
};

// True when a lies in front of b. The overlay test comes first, so an overlay with sorting order 0
// is above a world canvas with order 5.
bool OnTopOf(const Candidate& a, const Candidate& b) {
  if (a.overlay != b.overlay) return a.overlay;
  if (a.result.sortingOrder != b.result.sortingOrder) return a.result.sortingOrder > b.result.sortingOrder;
  if (a.canvasIndex != b.canvasIndex) {
    if (!a.overlay && a.result.distance != b.result.distance) return a.result.distance < b.result.distance;
    return a.canvasIndex > b.canvasIndex;
  }
  return a.result.depth > b.result.depth;
}

}  // namespace

EventSystem::EventSystem(World&) {}

void EventSystem::PointerDown(const Vector2& screenPoint, int pointerId, PointerButton button) {
  if (auto it = pointers_.find(pointerId); it != pointers_.end()) {
    const PointerState earlier = it->second;
    // A second press on a held id first finishes the old one, so its handlers get their up call.
    // The local copy keeps the state alive while Release erases the map entry.
    if (earlier->pressed) Release(*earlier);
  }
  UpdateCanvases();
  auto state = std::make_shared<Pointer>();
  pointers_[pointerId] = state;
  PointerEventData& data = state->data;
  data.pointerId = pointerId;
  data.button = button;
  data.position = screenPoint;
  data.pressPosition = screenPoint;
  const RaycastResult hit = Raycast(screenPoint);
  lastHits_[pointerId] = hit;
  data.pointerCurrentRaycast = hit;
  data.pointerPressRaycast = hit;
  data.pressEventCamera.Reset(CameraOf(hit));
  data.enterEventCamera = data.pressEventCamera;
  data.eligibleForClick = true;
  data.clickCount = 1;
  // Set before any handler runs, so GetPointer already finds this press from inside OnPointerDown.
  state->pressed = true;

  GameObject* current = hit.gameObject.Get();
  data.rawPointerPress.Reset(current);
  GameObject* press = FindHandler<IPointerDownHandler>(current);
  if (press != nullptr) {
    data.pointerPress.Reset(press);
    Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  } else {
    // With no down handler the click handler is remembered instead, because Release clicks only
    // when the remembered object matches the one under the pointer.
    data.pointerPress.Reset(FindHandler<IPointerClickHandler>(current));
  }
  // A down handler may have destroyed what was hit.
  data.pointerDrag.Reset(FindHandler<IDragHandler>(hit.gameObject.Get()));
}

void EventSystem::PointerMove(const Vector2& screenPoint, int pointerId) {
  auto it = pointers_.find(pointerId);
  // Without a press, a move only records what is under the pointer and calls no handler.
  if (it == pointers_.end() || !it->second->pressed) {
    UpdateCanvases();
    lastHits_[pointerId] = Raycast(screenPoint);
    return;
  }
  const PointerState state = it->second;
  Move(*state, screenPoint);
}

void EventSystem::PointerUp(const Vector2& screenPoint, int pointerId) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end() || !it->second->pressed) return;
  const PointerState state = it->second;
  // A release at a new position counts as a move first, so that the drag and the hit used for the
  // click are current. At the same position the last hit is reused.
  if (state->data.position != screenPoint) Move(*state, screenPoint);
  // Asked again because a handler called by Move may have ended the press.
  if (state->pressed) Release(*state);
}

void EventSystem::Tap(const Vector2& screenPoint, int pointerId) {
  PointerDown(screenPoint, pointerId);
  PointerUp(screenPoint, pointerId);
}

void EventSystem::Move(Pointer& pointer, const Vector2& screenPoint) {
  UpdateCanvases();
  PointerEventData& data = pointer.data;
  data.Reset();
  // Must be computed before position is overwritten: going from x 100 to x 130 gives 30.
  data.delta = screenPoint - data.position;
  data.position = screenPoint;
  const RaycastResult hit = Raycast(screenPoint);
  lastHits_[data.pointerId] = hit;
  data.pointerCurrentRaycast = hit;
  data.enterEventCamera.Reset(CameraOf(hit));

  // With nothing to drag, the press stays eligible for a click however far the pointer moves.
  if (!data.pointerDrag) return;
  if (!data.dragging) {
    const Vector2 moved = screenPoint - data.pressPosition;
    const float threshold = static_cast<float>(pixelDragThreshold_);
    // Compares squares to avoid a root. With a threshold of 10, a move of (6, 7) gives 85 and
    // waits, while (6, 8) gives 100 and starts the drag. The distance is taken from the press
    // position, so small steps away from it add up.
    if (glm::dot(moved, moved) < threshold * threshold) return;
    Execute<IBeginDragHandler>(data.pointerDrag.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    data.dragging = true;
  }
  // A drag that belongs to another object, such as a scroll view around a button, takes the press
  // away: the button gets its up call and no click. On later moves pointerPress is null and
  // Execute does nothing. An object that is both pressed and dragged keeps its click.
  if (data.pointerPress.Get() != data.pointerDrag.Get()) {
    Execute<IPointerUpHandler>(data.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    data.eligibleForClick = false;
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
  }
  Execute<IDragHandler>(data.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(Pointer& pointer) {
  PointerEventData& data = pointer.data;
  // Cleared before the handlers run, so a nested PointerUp for this id returns at once instead of
  // releasing twice.
  pointer.pressed = false;
  data.Reset();
  GameObject* press = data.pointerPress.Get();
  Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  // The up handler may have destroyed things: look again.
  press = data.pointerPress.Get();
  // Both ends of a click are resolved to a handler, so pressing a button's label and releasing on
  // its icon still clicks the button.
  GameObject* clickHandler = FindHandler<IPointerClickHandler>(data.pointerCurrentRaycast.gameObject.Get());
  if (press != nullptr && press == clickHandler && data.eligibleForClick) {
    Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  }
  if (data.dragging && data.pointerDrag) {
    Execute<IEndDragHandler>(data.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
  }
  data.dragging = false;
  data.eligibleForClick = false;
  data.pointerPress.Reset();
  data.rawPointerPress.Reset();
  data.pointerDrag.Reset();
  // A handler may have started a new press under the same id; that entry must stay, so only this
  // pointer's own state is erased.
  if (auto it = pointers_.find(data.pointerId); it != pointers_.end() && it->second.get() == &pointer) {
    pointers_.erase(it);
  }
}

std::vector<RaycastResult> EventSystem::RaycastAll(const Vector2& screenPoint) {
  std::vector<Candidate> candidates;
  // A copy: nothing below should change the list, but a canvas must not vanish from under the loop.
  const std::vector<Canvas*> canvases = canvases_;
  for (std::size_t i = 0; i < canvases.size(); ++i) {
    Canvas& canvas = *canvases[i];
    // Nested canvases are reached through the walk of their root, so starting from them too would
    // report their graphics twice.
    if (!canvas.isRootCanvas()) continue;
    const Camera* camera = canvas.eventCamera();
    // A null camera stands for an overlay further on, so a world canvas without one must be left
    // out here.
    if (canvas.renderMode() == RenderMode::WorldSpace && camera == nullptr) continue;
    CanvasWalker(canvas, screenPoint, camera, static_cast<int>(i), candidates).Walk(canvas.gameObject(), true);
  }
  std::stable_sort(candidates.begin(), candidates.end(), OnTopOf);
  std::vector<RaycastResult> results;
  results.reserve(candidates.size());
  for (Candidate& candidate : candidates) results.push_back(std::move(candidate.result));
  return results;
}

RaycastResult EventSystem::Raycast(const Vector2& screenPoint) {
  std::vector<RaycastResult> all = RaycastAll(screenPoint);
  return all.empty() ? RaycastResult{} : std::move(all.front());
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  auto it = lastHits_.find(pointerId);
  // The hit is kept after release, so the answer describes the last press or move of this id.
  return it != lastHits_.end() && it->second.isValid();
}

const PointerEventData* EventSystem::GetPointer(int pointerId) const {
  auto it = pointers_.find(pointerId);
  // Points into the state of the press, which is dropped on release, so callers must not keep it.
  return it != pointers_.end() && it->second->pressed ? &it->second->data : nullptr;
}

void EventSystem::RegisterCanvas(Canvas& canvas) {
  // The order of this list breaks ties in OnTopOf in favour of the later canvas. Disabling and
  // enabling a canvas again moves it to the end.
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void EventSystem::UnregisterCanvas(Canvas& canvas) { std::erase(canvases_, &canvas); }

void EventSystem::RegisterLayoutGroup(VerticalLayoutGroup& group) {
  if (std::find(layoutGroups_.begin(), layoutGroups_.end(), &group) == layoutGroups_.end()) {
    layoutGroups_.push_back(&group);
  }
}

void EventSystem::UnregisterLayoutGroup(VerticalLayoutGroup& group) { std::erase(layoutGroups_, &group); }

bool EventSystem::HasLayoutGroupBelow(const GameObject& root) const {
  return std::any_of(layoutGroups_.begin(), layoutGroups_.end(),
                     [&](const VerticalLayoutGroup* group) { return group->transform().IsChildOf(root.transform()); });
}

void EventSystem::UpdateCanvases() {
  const std::vector<Canvas*> canvases = canvases_;
  for (Canvas* canvas : canvases) {
    // Refreshing one canvas may disable another (a layout callback, say): only those still registered.
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) continue;
    // The root's layout pass covers the groups under its nested canvases as well.
    if (canvas->isRootCanvas()) canvas->Refresh();
  }
}

void EventSystem::Advance(float) { UpdateCanvases(); }

Camera* EventSystem::CameraOf(const RaycastResult& hit) const {
  GameObject* object = hit.gameObject.Get();
  if (object == nullptr) return nullptr;
  Canvas* canvas = object->GetComponentInParent<Canvas>(true);
  // The nearest canvas may be a nested one, but the root's render mode decides the camera, as in
  // RaycastAll. Null means an overlay here, or that no canvas was found.
  return canvas != nullptr ? canvas->rootCanvas().eventCamera() : nullptr;
}

}  // namespace engine
