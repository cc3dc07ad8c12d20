#pragma once

#include <cstddef>

#include "engine/behaviour/Composite.h"

namespace engine {

// Runs its children one after another while each ends with the status it was made to continue on; the first
// other status is its answer, and it answers that status itself when the children run out (at once when it
// has none). A child that ends as it starts lets the next one start in the same tick.
class OrderedComposite : public Composite {
 public:
  ~OrderedComposite() override = default;

 protected:
  explicit OrderedComposite(Status continueOn) : continueOn_(continueOn) {}

  Status OnStart() override;
  Status OnUpdate() override;

 private:
  Status StartFromCurrent();

  Status continueOn_;
  std::size_t current_ = 0;
};

}  // namespace engine
