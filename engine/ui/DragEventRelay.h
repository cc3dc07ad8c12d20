#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"

namespace engine {

// Lets code listen to the drags of an object it does not own (a scroll view, say) without subclassing the
// widget there. It takes part in drags like any drag handler: on an object with no other one it makes the
// object draggable.
class DragEventRelay final : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  Event<PointerEventData&> onBeginDrag;
  Event<PointerEventData&> onDrag;
  Event<PointerEventData&> onEndDrag;

  // The object's relay, added when it has none.
  static DragEventRelay& Of(GameObject& object);

  template <class V>
  void Reflect(V&) {}

  void OnBeginDrag(PointerEventData& eventData) override { onBeginDrag.Invoke(eventData); }
  void OnDrag(PointerEventData& eventData) override { onDrag.Invoke(eventData); }
  void OnEndDrag(PointerEventData& eventData) override { onEndDrag.Invoke(eventData); }
};

}  // namespace engine
