#pragma once

#include <memory>
#include <vector>

#include "engine/behaviour/Condition.h"

namespace engine {

// The conditions of a node: all of them must hold (requireAll), or any one. An empty list holds when all
// are required and does not when any is. Nodes reflect it inline (`conditions_.Reflect(v)`), so content
// writes "conditions": [...] and "requireAll" on the node itself.
class ConditionList {
 public:
  std::vector<std::unique_ptr<Condition>> conditions;
  bool requireAll = true;

  bool empty() const { return conditions.empty(); }
  ConditionList& Add(std::unique_ptr<Condition> condition) {
    conditions.push_back(std::move(condition));
    return *this;
  }

  void Start();
  // Asks in order and stops at the first answer that decides.
  bool Evaluate();
  void End();

  template <class V>
  void Reflect(V& v) {
    v("conditions", conditions);
    v("requireAll", requireAll);
  }
};

}  // namespace engine
