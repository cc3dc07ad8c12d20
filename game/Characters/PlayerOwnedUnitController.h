#pragma once

#include "game/Characters/EntityController.h"

namespace game {

class IEntityRegistry;
class ResourceWallet;

// A unit or tower the player buys and levels up in purchase and upgrade zones; saves one record per unit in
// the active run.
class PlayerOwnedUnitController : public EntityController {
 public:
  // Editor field: the unit exists only once it is bought.
  bool isPurchasable = false;

  void Inject(engine::Resolver& resolver) override;

  // The base start; an unbought purchasable unit is then hidden.
  void Initialize() override;
  void InitializeFromPurchase();

  bool IsPurchasable() const { return isPurchasable; }
  bool IsPurchased() const { return isPurchased; }
  const ResourcePrice& GetPurchaseCost() const;
  bool CanAffordPurchase(const ResourceWallet& wallet) const;
  bool TryPurchase(ResourceWallet& wallet);
  bool HasLevelUp() const;
  ResourcePrice GetLevelUpCost() const;
  bool CanAffordLevelUp(const ResourceWallet& wallet) const;
  bool TryPurchaseLevelUp(ResourceWallet& wallet);
  // Every stat upgrade of the current level's rows, in table order.
  std::vector<StatUpgrade> GetCurrentLevelStatUpgrades() const;
  void RefreshVisualStates(bool force);

  void Save(GameData& gameData) override;
  void Load(GameData& gameData) override;

  template <class V>
  void Reflect(V& v) {
    EntityController::Reflect(v);
    v("isPurchasable", isPurchasable);
    v("isPurchased", isPurchased);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  IEntityRegistry* entityManager = nullptr;
  bool isPurchased = false;
};

}  // namespace game
