#pragma once

#include "engine/behaviour/ConditionList.h"
#include "engine/behaviour/Node.h"

namespace engine {

// Succeeds when its conditions hold and fails when they do not, as it starts: a guard inside a sequence.
//
// Content: {"$type": "CheckCondition", "conditions": [...], "requireAll": false}.
class CheckCondition final : public Node {
 public:
  ConditionList& conditions() { return conditions_; }

  template <class V>
  void Reflect(V& v) {
    Node::Reflect(v);
    conditions_.Reflect(v);
  }

 protected:
  Status OnStart() override;
  void OnEnd() override;

 private:
  ConditionList conditions_;
};

}  // namespace engine
