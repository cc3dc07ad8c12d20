#pragma once

#include "engine/core/Component.h"

namespace game {

// Kept for the gameplay window's layout; it does nothing.
class GoldDisplay : public engine::Component {
 public:
  template <class V>
  void Reflect(V&) {}
};

}  // namespace game
