#pragma once

#include "engine/behaviour/OrderedComposite.h"

namespace engine {

// Tries its children in order until one succeeds: succeeds with the first that does, fails when all failed
// (at once when it has none). A child that fails as it starts lets the next one start in the same tick.
class Selector final : public OrderedComposite {
 public:
  Selector() : OrderedComposite(Status::Failure) {}

  template <class V>
  void Reflect(V& v) {
    Composite::Reflect(v);
  }
};

}  // namespace engine
