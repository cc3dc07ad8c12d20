#include "game/Gameplay/Stronghold/ConditionGroup.h"

#include <algorithm>

#include "game/Gameplay/Stronghold/StrongholdSection.h"

namespace game {
namespace {

// A section without a PersistentID counts as not purchased.
bool IsPurchased(const engine::Ref<StrongholdSection>& section, const PurchasedSectionMap& purchased) {
  const PersistentID* id = section ? section->PersistentId() : nullptr;
  return id != nullptr && purchased.contains(id->Id());
}

}  // namespace

bool ConditionGroup::Evaluate(const PurchasedSectionMap& purchased) const {
  if (sectionsToCheck.empty()) return true;
  const auto bought = [&](const engine::Ref<StrongholdSection>& section) { return IsPurchased(section, purchased); };
  switch (GroupOperator) {
    case LogicOperator::OR:
      return std::any_of(sectionsToCheck.begin(), sectionsToCheck.end(), bought);
    case LogicOperator::AND:
      return std::all_of(sectionsToCheck.begin(), sectionsToCheck.end(), bought);
  }
  return true;
}

}  // namespace game
