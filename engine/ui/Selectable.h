#pragma once

#include "engine/core/Component.h"

namespace engine {

// Base of widgets the player operates (buttons, sliders): they react only while interactable, and while
// every canvas group above them allows interaction.
class Selectable : public Component {
 public:
  ~Selectable() override = default;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  // interactable, and allowed by the canvas groups above.
  bool IsInteractable() const;

  template <class V>
  void Reflect(V& v) {
    v("interactable", interactable_);
    v.Method("SetInteractable", &Selectable::SetInteractable);
  }

 protected:
  Selectable() = default;

 private:
  bool interactable_ = true;
};

}  // namespace engine
