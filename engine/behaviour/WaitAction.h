#pragma once

#include "engine/behaviour/Action.h"
#include "engine/behaviour/BlackboardVariable.h"

namespace engine {

// Succeeds once `seconds` of game time (scaled, or unscaled on request) have passed since it started,
// counted from the ticks after its start; at once for zero or less.
//
// Content: {"$type": "Wait", "seconds": 1.5} or {"$type": "Wait", "seconds": "PauseTime"}.
class WaitAction final : public Action {
 public:
  BlackboardVariable<float> seconds{1.0f};
  bool unscaledTime = false;

  float elapsed() const { return elapsed_; }

  template <class V>
  void Reflect(V& v) {
    Action::Reflect(v);
    v("seconds", seconds);
    v("unscaledTime", unscaledTime);
  }

 protected:
  Status OnStart() override;
  Status OnUpdate() override;

 private:
  float elapsed_ = 0.0f;
};

}  // namespace engine
