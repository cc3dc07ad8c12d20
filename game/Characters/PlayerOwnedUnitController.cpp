/*
 * Runs a buyable unit from registration in Awake to removal in OnDestroy. Prices, payments and the
 * level belong to the stats, while the bought flag lives here and decides whether a purchasable
 * unit is active. A successful purchase or level-up changes what the player sees, and saves are
 * matched by persistent id. Without stats, purchases and level-ups are refused and costs read as a
 * default price.
 */
#include "game/Characters/PlayerOwnedUnitController.h"

#include <algorithm>

#include "engine/di/Resolver.h"
#include "game/Characters/IEntityRegistry.h"
#include "game/Characters/TowerVisualController.h"
#include "game/Characters/VisualControllerBase.h"
#include "game/SaveSystem/ActiveRunData.h"
#include "game/SaveSystem/GameData.h"
#include "game/Stats/ResourceWallet.h"

namespace game {

void PlayerOwnedUnitController::Inject(engine::Resolver& resolver) {
  EntityController::Inject(resolver);
  IEntityRegistry* registry = resolver.TryResolve<IEntityRegistry>();
  IStatModifierFactory<>* modifiers = resolver.TryResolve<IStatModifierFactory<>>();
  if (resolver.isChecking()) return;
  entityManager = registry;
  statModifierFactory = modifiers;
}

void PlayerOwnedUnitController::Awake() {
  EntityController::Awake();
  if (entityManager != nullptr) entityManager->AddPlayerUnitOrStructure(this);
}

void PlayerOwnedUnitController::Initialize() {
  EntityController::Initialize();
  // Hiding does not end the setup: the looks and the health visuals below are still prepared, so
  // the unit is ready when it is shown.
  if (isPurchasable && !isPurchased) gameObject().SetActive(false);
  RefreshVisualStates(false);
  if (healthBasedVisualController) healthBasedVisualController->Initialize(baseHealthController.Get());
}

void PlayerOwnedUnitController::InitializeFromPurchase() {
  // The flag must be set before Initialize, which would otherwise hide a purchasable unit. No
  // payment is taken on this path.
  isPurchased = true;
  Initialize();
}

void PlayerOwnedUnitController::RefreshVisualStates(bool /*force*/) {
  if (!Stats()) return;
  for (StructureVisualState& state : visualStates) state.InitializeForLevel(Stats()->Level());
  if (visualController) visualController->SetLevel(Stats()->Level(), true);
}

const ResourcePrice& PlayerOwnedUnitController::GetPurchaseCost() const {
  // The method returns a reference, so the fallback price has to outlive the call; a plain local
  // would leave the caller with a dangling reference.
  static const ResourcePrice none;
  return Stats() ? Stats()->GetPurchaseCost() : none;
}

bool PlayerOwnedUnitController::CanAffordPurchase(const ResourceWallet& wallet) const {
  return Stats() && Stats()->CanAffordPurchase(wallet);
}

bool PlayerOwnedUnitController::TryPurchase(ResourceWallet& wallet) {
  if (isPurchased || !Stats()) return false;
  // Payment is the last thing that can refuse. The flag and the visibility change only after it
  // succeeds, and a repeated call returns above without charging again.
  if (!Stats()->TryPurchase(wallet)) return false;
  isPurchased = true;
  gameObject().SetActive(true);
  // A bought tower grows into place.
  if (auto* tower = dynamic_cast<TowerVisualController*>(visualController.Get())) tower->TriggerScaleUp();
  return true;
}

bool PlayerOwnedUnitController::HasLevelUp() const { return Stats() && Stats()->HasLevelUp(); }

ResourcePrice PlayerOwnedUnitController::GetLevelUpCost() const {
  return Stats() ? Stats()->GetLevelUpCost() : ResourcePrice{};
}

bool PlayerOwnedUnitController::CanAffordLevelUp(const ResourceWallet& wallet) const {
  return Stats() && Stats()->CanAffordLevelUp(wallet);
}

bool PlayerOwnedUnitController::TryPurchaseLevelUp(ResourceWallet& wallet) {
  if (!Stats() || !Stats()->TryPurchaseLevelUp(wallet)) return false;
  // The stats already hold the new level here, so both the looks and the announced upgrades belong
  // to it: going from 2 to 3 announces the rows of level 3.
  RefreshVisualStates(false);
  if (upgradeFeedbackEventChannel) {
    upgradeFeedbackEventChannel->Raise(UpgradeFeedbackData{&gameObject(), GetCurrentLevelStatUpgrades()});
  }
  return true;
}

std::vector<StatUpgrade> PlayerOwnedUnitController::GetCurrentLevelStatUpgrades() const {
  std::vector<StatUpgrade> upgrades;
  if (!GetBaseCharacterStats() || !Stats()) return upgrades;
  for (const CharacterLevelUpgrade& row : GetBaseCharacterStats()->GetUpgradesForLevel(Stats()->Level())) {
    // Rows without an upgrade asset add nothing, and repeats are not merged: two rows with two
    // upgrades each give four entries.
    if (row.statUpgrade)
      upgrades.insert(upgrades.end(), row.statUpgrade->upgrades.begin(), row.statUpgrade->upgrades.end());
  }
  return upgrades;
}

void PlayerOwnedUnitController::Save(GameData& gameData) {
  if (!gameData.ActiveRunData || !persistentId || !Stats()) return;
  // This appends and does not replace, while Load takes the first match, so the list should hold
  // no older record of this id when the unit saves.
  gameData.ActiveRunData->PlayedOwnedUnitSaveData.emplace_back(persistentId->Id(), isPurchased, Stats()->Level());
}

void PlayerOwnedUnitController::Load(GameData& gameData) {
  if (!gameData.ActiveRunData || !persistentId || !Stats()) return;
  const auto& records = gameData.ActiveRunData->PlayedOwnedUnitSaveData;
  const auto record = std::find_if(records.begin(), records.end(),
                                   [&](const PlayedOwnedUnitSaveData& r) { return r.id == persistentId->Id(); });
  // A unit without a record keeps the state it has. A found record carries no experience, so that
  // restarts at zero below.
  if (record == records.end()) return;
  isPurchased = record->isPurchased;
  // Never past the level table's maximum.
  Stats()->InitializeWithLevelAndExperience(record->currentLevel, 0);
  // The saved flag decides visibility only for purchasable units; others keep their active state
  // whatever the record says.
  if (isPurchasable) gameObject().SetActive(isPurchased);
  RefreshVisualStates(false);
}

void PlayerOwnedUnitController::OnDestroy() {
  EntityController::OnDestroy();
  if (entityManager != nullptr) entityManager->RemovePlayerUnitOrStructure(this);
}

}  // namespace game
