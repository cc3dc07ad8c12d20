#pragma once

#include "engine/core/Component.h"

namespace game {

// Marks a gatherer worker's object.
class Gatherer : public engine::Component {
 public:
  template <class V>
  void Reflect(V&) {}
};

}  // namespace game
