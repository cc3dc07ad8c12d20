#pragma once

#include <vector>

#include "engine/reflect/Asset.h"
#include "game/Characters/ActionType.h"

namespace game {

// The order of the player's actions, highest priority first.
class ActionPriorityConfig : public engine::Asset {
 public:
  std::vector<ActionType> priorityOrder{ActionType::Attack, ActionType::Repair, ActionType::Gather};

  // The index in the order; -1 when absent.
  int GetPriority(ActionType action) const;
  // An absent action (-1) outranks every listed one; None never outranks anything.
  bool HasHigherPriority(ActionType action1, ActionType action2) const;

  template <class V>
  void Reflect(V& v) {
    v("priorityOrder", priorityOrder);
  }
};

}  // namespace game
