#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Implemented by a UI component that receives the start of a drag; the event system finds it on the widget
// hit or on the nearest ancestor that has one.
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
