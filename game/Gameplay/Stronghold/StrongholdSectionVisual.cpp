/*
 * Turns the purchased sections into one on or off state for the object. ProcessPersistentIDs maps
 * the whole purchased set, then asks ShouldBeDisabled about one section at a time. That verdict
 * tries the disable list, the rules, the enable list and the default, in this order.
 */
#include "game/Gameplay/Stronghold/StrongholdSectionVisual.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/Gameplay/Stronghold/StrongholdSection.h"

namespace game {
namespace {

bool Contains(const std::vector<engine::Ref<PersistentID>>& list, const PersistentID* id) {
  return id != nullptr && std::any_of(list.begin(), list.end(), [id](const auto& entry) { return entry.Get() == id; });
}

}  // namespace

void StrongholdSectionVisual::ProcessPersistentIDs(const std::vector<StrongholdSection*>* purchased) {
  if (purchased == nullptr) return;
  PurchasedSectionMap map;
  for (const StrongholdSection* section : *purchased) {
    PersistentID* id = section != nullptr ? section->PersistentId() : nullptr;
    // The first section with an identifier keeps it.
    if (id != nullptr) map.emplace(id->Id(), id);
  }
  for (const StrongholdSection* section : *purchased) {
    const bool disabled = ShouldBeDisabled(section != nullptr ? section->PersistentId() : nullptr, map);
    gameObject().SetActive(!disabled);
    // Stopping here keeps a later section from switching the object back on: verdicts of enabled,
    // disabled, enabled leave it hidden.
    if (disabled) return;
  }
}

bool StrongholdSectionVisual::ShouldBeDisabled(const PersistentID* id, const PurchasedSectionMap& purchased) const {
  if (Contains(OnDisableList, id)) return true;
  bool enabledByRule = false;
  for (const LogicalRule& rule : LogicalRules) {
    if (!rule.Evaluate(purchased)) continue;
    // A disabling rule wins over any enabling one, earlier or later.
    if (!rule.EnableIfTrue) return true;
    enabledByRule = true;
  }
  if (enabledByRule || Contains(OnEnableList, id)) return false;
  return !enableByDefault;
}

}  // namespace game
