#pragma once

#include <cstddef>

#include "engine/behaviour/Composite.h"

namespace engine {

// Runs its children in order, each after the previous one succeeded: fails as soon as one fails, succeeds
// when all did (at once when it has none). A child that finishes as it starts lets the next one start in
// the same tick.
class Sequence final : public Composite {
 public:
  template <class V>
  void Reflect(V& v) {
    Composite::Reflect(v);
  }

 protected:
  Status OnStart() override;
  Status OnUpdate() override;

 private:
  Status StartFromCurrent();

  std::size_t current_ = 0;
};

}  // namespace engine
