/*
 * Decides whether a group of stronghold sections meets its purchase condition, testing each
 * section by its persistent id and joining the results with the group's operator.
 */
#include "game/Gameplay/Stronghold/ConditionGroup.h"

#include "game/Gameplay/Stronghold/StrongholdSection.h"

namespace game {
namespace {

// A section without a PersistentID counts as not purchased.
bool IsPurchased(const engine::Ref<StrongholdSection>& section, const PurchasedSectionMap& purchased) {
  const PersistentID* id = section ? section->PersistentId() : nullptr;
  // Only the key's presence counts; the value stored under it is not read.
  return id != nullptr && purchased.contains(id->Id());
}

}  // namespace

bool ConditionGroup::Evaluate(const PurchasedSectionMap& purchased) const {
  return Combine(GroupOperator, sectionsToCheck,
                 [&](const engine::Ref<StrongholdSection>& section) { return IsPurchased(section, purchased); });
}

}  // namespace game
