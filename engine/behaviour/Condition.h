#pragma once

#include "engine/behaviour/GraphElement.h"

namespace engine {

// A question a graph asks (is the wallet full? is something in reach?), the base of the game's conditions.
// The node that owns it calls OnStart when that node starts and OnEnd when it stops, and IsTrue whenever it
// needs the answer. `negate` (content: "negate": true) turns the answer round. A hook's exception is logged;
// the answer is then false (before negate).
class Condition : public GraphElement {
 public:
  ~Condition() override = default;

  bool negate() const { return negate_; }
  void SetNegate(bool value) { negate_ = value; }

  // Driven by the owning node.
  void Start();
  bool Evaluate();
  void End();

  template <class V>
  void Reflect(V& v) {
    v("negate", negate_);
  }

 protected:
  Condition() = default;

  virtual bool IsTrue() = 0;
  virtual void OnStart() {}
  virtual void OnEnd() {}

 private:
  bool negate_ = false;
  bool started_ = false;
};

}  // namespace engine
