#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Implemented by a UI component that receives every move of a drag; the event system finds it on the widget
// hit or on the nearest ancestor that has one.
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
