#pragma once

#include "engine/core/Component.h"

namespace game {

// Marks a scene-wide manager component (one per scope). It adds no state and no operations.
class Manager : public engine::Component {
 public:
  // No editor fields of its own; subclasses call it first.
  template <class V>
  void Reflect(V&) {}

 protected:
  Manager() = default;
};

}  // namespace game
