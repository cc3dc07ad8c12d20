#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Implemented by a UI component that receives clicks (press and release on the same object); the event
// system finds it on the widget hit or on the nearest ancestor that has one.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

}  // namespace engine
