#pragma once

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
