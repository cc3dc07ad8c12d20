#pragma once

#include "engine/ui/BindableEvent.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

// Raises onClick when clicked with the primary button while active, enabled and interactable.
class Button final : public Selectable, public IPointerClickHandler {
 public:
  BindableEvent<> onClick;

  void OnPointerClick(PointerEventData& eventData) override;

  template <class V>
  void Reflect(V& v) {
    Selectable::Reflect(v);
    v("onClick", onClick);
  }
};

}  // namespace engine
