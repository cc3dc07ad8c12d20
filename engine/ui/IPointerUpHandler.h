#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Implemented by a UI component that receives pointer-up events; the event system finds it on the widget
// hit or on the nearest ancestor that has one.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

}  // namespace engine
