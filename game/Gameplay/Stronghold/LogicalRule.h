#pragma once

#include <vector>

#include "game/Gameplay/Stronghold/ConditionGroup.h"

namespace game {

// A rule over sets of purchased sections: its condition groups combined by Operator. When it holds it
// enables its object (EnableIfTrue) or disables it. An empty rule holds, and so does any other operator value.
struct LogicalRule {
  using LogicOperator = game::LogicOperator;

  bool EnableIfTrue = true;
  LogicOperator Operator = LogicOperator::AND;
  std::vector<ConditionGroup> ConditionGroups;

  bool Evaluate(const PurchasedSectionMap& purchased) const;

  template <class V>
  void Reflect(V& v) {
    v("EnableIfTrue", EnableIfTrue);
    v("Operator", Operator);
    v("ConditionGroups", ConditionGroups);
  }
};

}  // namespace game
