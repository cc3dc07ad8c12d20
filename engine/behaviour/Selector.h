#pragma once

#include <cstddef>

#include "engine/behaviour/Composite.h"

namespace engine {

// Tries its children in order until one succeeds: succeeds with the first that does, fails when all failed
// (at once when it has none). A child that fails as it starts lets the next one start in the same tick.
class Selector final : public Composite {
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
