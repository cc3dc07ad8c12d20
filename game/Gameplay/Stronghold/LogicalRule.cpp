#include "game/Gameplay/Stronghold/LogicalRule.h"

#include <algorithm>

namespace game {

bool LogicalRule::Evaluate(const PurchasedSectionMap& purchased) const {
  if (ConditionGroups.empty()) return true;
  const auto holds = [&](const ConditionGroup& group) { return group.Evaluate(purchased); };
  switch (Operator) {
    case LogicOperator::OR:
      return std::any_of(ConditionGroups.begin(), ConditionGroups.end(), holds);
    case LogicOperator::AND:
      return std::all_of(ConditionGroups.begin(), ConditionGroups.end(), holds);
  }
  return true;
}

}  // namespace game
