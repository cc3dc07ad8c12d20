#pragma once

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "game/Generic/EnumSupport.h"
#include "game/Generic/SerializableGuid.h"
#include "game/SaveSystem/PersistentID.h"

namespace game {

class StrongholdSection;

// The operator between the groups of a rule and between the sections of a group.
enum class LogicOperator : std::int32_t { AND = 0, OR = 1 };

REDOUBT_ENUM_NAMES(LogicOperator, AND, OR)

// Whether `holds` is true for every item (AND) or for any (OR), stopping at the first answer that decides;
// no items, or another operator value, hold.
template <class Items, class Predicate>
bool Combine(LogicOperator op, const Items& items, Predicate holds) {
  if (items.empty()) return true;
  switch (op) {
    case LogicOperator::OR:
      return std::any_of(items.begin(), items.end(), holds);
    case LogicOperator::AND:
      return std::all_of(items.begin(), items.end(), holds);
  }
  return true;
}

// The purchased sections by the identifier inside their PersistentID, rebuilt for every evaluation.
using PurchasedSectionMap = std::unordered_map<SerializableGuid, PersistentID*>;

// Whether given sections are purchased: all of them (AND) or any (OR). An empty group holds, and so does
// any other operator value.
struct ConditionGroup {
  LogicOperator GroupOperator = LogicOperator::AND;
  std::vector<engine::Ref<StrongholdSection>> sectionsToCheck;

  bool Evaluate(const PurchasedSectionMap& purchased) const;

  template <class V>
  void Reflect(V& v) {
    v("GroupOperator", GroupOperator);
    v("sectionsToCheck", sectionsToCheck);
  }
};

}  // namespace game
