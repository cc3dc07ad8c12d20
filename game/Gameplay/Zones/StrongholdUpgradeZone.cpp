/*
 * Sells stronghold levels by forwarding the zone's questions and the purchase to the stronghold's
 * stats. The stats are fetched through Stats() on each call instead of being stored at
 * initialization, because they may not exist yet at that time. Each caller therefore checks for
 * null.
 */
#include "game/Gameplay/Zones/StrongholdUpgradeZone.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"

namespace game {

void StrongholdUpgradeZone::InitializeReferences() {
  if (!target) {
    ReportMissingContract(fmt::format("No Stronghold set on the zone {}.", gameObject().name()));
    return;
  }
  // Needs only the stronghold itself, not its stats, so the zone can initialize before the
  // stronghold does.
  isInitialized = true;
}

// A borrowed pointer, used by the callers only within one call; the stronghold's own smart pointer
// keeps the object.
StrongholdStats* StrongholdUpgradeZone::Stats() const { return target ? target->Stats.get() : nullptr; }

bool StrongholdUpgradeZone::CanAffordLevelUp() const {
  const StrongholdStats* stats = Stats();
  const ResourceWallet* wallet = RunWallet();
  return stats != nullptr && wallet != nullptr && stats->HasLevelUp() && stats->CanAffordLevelUp(*wallet);
}

// False while there are no stats, so a RefreshVisuals that runs before the stronghold's phase 1
// hides the zone.
bool StrongholdUpgradeZone::HasPurchasesRemaining() const {
  const StrongholdStats* stats = Stats();
  return stats != nullptr && stats->HasLevelUp();
}

ResourcePrice StrongholdUpgradeZone::GetLevelUpCost() const {
  const StrongholdStats* stats = Stats();
  return stats != nullptr ? stats->GetLevelUpCost() : ResourcePrice{};
}

void StrongholdUpgradeZone::HandlePurchase() {
  StrongholdStats* stats = Stats();
  ResourceWallet* wallet = RunWallet();
  if (stats != nullptr && wallet != nullptr) stats->TryPurchaseLevelUp(*wallet);
}

}  // namespace game
