#pragma once

#include "engine/behaviour/OrderedComposite.h"

namespace engine {

// Runs its children in order, each after the previous one succeeded: fails as soon as one fails, succeeds
// when all did (at once when it has none). A child that finishes as it starts lets the next one start in
// the same tick.
class Sequence final : public OrderedComposite {
 public:
  Sequence() : OrderedComposite(Status::Success) {}

  template <class V>
  void Reflect(V& v) {
    Composite::Reflect(v);
  }
};

}  // namespace engine
