#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Implemented by a UI component that receives the end of a drag; the event system finds it on the widget
// hit or on the nearest ancestor that has one.
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
