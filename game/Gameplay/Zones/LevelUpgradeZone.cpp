/*
 * Resolves the target's IHasLevelUpgrades at initialization and answers the zone's questions about
 * price and affordability from it. UpgradeZone drives the calls: it asks CanAffordLevelUp while
 * the player stands inside and calls HandlePurchase at full charge. Without a resolved reference
 * the answers are false or a default price.
 */
#include "game/Gameplay/Zones/LevelUpgradeZone.h"

#include <fmt/format.h>

namespace game {

void LevelUpgradeZone::InitializeReferences() {
  levelUpgrades.Reset(target ? target->GetComponent<IHasLevelUpgrades>() : nullptr);
  if (!levelUpgrades) {
    ReportMissingContract(
        fmt::format("No IPurchasable component found on the target {}.", target ? target->name() : "null"));
    return;
  }
  // Reached only with a resolved reference; until the flag is set, UpgradeZone's Update, OnEnable
  // and RefreshVisuals return at once.
  isInitialized = true;
}

bool LevelUpgradeZone::CanAffordLevelUp() const {
  const ResourceWallet* wallet = RunWallet();
  return levelUpgrades && wallet != nullptr && levelUpgrades->HasLevelUp() && levelUpgrades->CanAffordLevelUp(*wallet);
}

bool LevelUpgradeZone::HasPurchasesRemaining() const { return levelUpgrades && levelUpgrades->HasLevelUp(); }

ResourcePrice LevelUpgradeZone::GetLevelUpCost() const {
  return levelUpgrades ? levelUpgrades->GetLevelUpCost() : ResourcePrice{};
}

void LevelUpgradeZone::HandlePurchase() {
  ResourceWallet* wallet = RunWallet();
  // The result is not used: UpgradeZone refreshes the visuals and raises OnPurchase either way.
  if (levelUpgrades && wallet != nullptr) levelUpgrades->TryPurchaseLevelUp(*wallet);
}

}  // namespace game
