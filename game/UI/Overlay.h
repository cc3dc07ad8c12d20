#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

// A layer that UIManager opens by type above the current window; any number may be open.
class Overlay : public engine::Component {
 public:
  void Open() { gameObject().SetActive(true); }
  void Close() { gameObject().SetActive(false); }

  bool InjectsOnDemand() const override { return true; }

  template <class V>
  void Reflect(V&) {}
};

}  // namespace game
