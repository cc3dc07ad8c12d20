#pragma once

#include "engine/core/Component.h"

namespace game {

// A screen that UIManager opens by type; one is current at a time. Windows live in the persistent scene and
// are injected anew at each opening from whichever loaded scope can satisfy them, so scene loading leaves
// them alone.
class Window : public engine::Component {
 public:
  // Activates the window's object, then OnOpened.
  virtual void Open();
  // Deactivates the window's object, then OnClosed.
  virtual void Close();
  virtual void OnOpened() {}
  virtual void OnClosed() {}

  bool InjectsOnDemand() const override { return true; }

  template <class V>
  void Reflect(V&) {}
};

}  // namespace game
