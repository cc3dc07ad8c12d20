/*
 * Evaluates a rule by asking its condition groups in list order until one decides.
 */
#include "game/Gameplay/Stronghold/LogicalRule.h"

namespace game {

bool LogicalRule::Evaluate(const PurchasedSectionMap& purchased) const {
  return Combine(Operator, ConditionGroups, [&](const ConditionGroup& group) { return group.Evaluate(purchased); });
}

}  // namespace game
