/*
 * Ranks actions by their index in a configured list, where a smaller index wins.
 */
#include "game/Characters/ActionPriorityConfig.h"

namespace game {

int ActionPriorityConfig::GetPriority(ActionType action) const {
  for (std::size_t i = 0; i < priorityOrder.size(); ++i) {
    if (priorityOrder[i] == action) return static_cast<int>(i);
  }
  return -1;
}

bool ActionPriorityConfig::HasHigherPriority(ActionType action1, ActionType action2) const {
  // Attack against None gives true, while None against anything, itself included, gives false.
  if (action1 == ActionType::None || action2 == ActionType::None) return action1 != ActionType::None;
  return GetPriority(action1) < GetPriority(action2);
}

}  // namespace game
