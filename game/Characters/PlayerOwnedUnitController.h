#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/AssetRef.h"
#include "game/Characters/EntityController.h"
#include "game/Characters/HealthBasedVisualController.h"
#include "game/Characters/UpgradeFeedbackEventChannel.h"
#include "game/Stats/IHasLevelUpgrades.h"
#include "game/Stats/IPurchasable.h"
#include "game/Stats/IStatModifierFactory.h"
#include "game/Utility/StructureVisualState.h"

namespace game {

class IEntityRegistry;
class ResourceWallet;

// A unit or tower the player buys and levels up in purchase and upgrade zones: shows a look per level,
// announces each level-up on the upgrade-feedback channel and saves one record per unit in the active run.
class PlayerOwnedUnitController : public EntityController, public IPurchasable, public IHasLevelUpgrades {
 public:
  // Editor fields.
  // The unit exists only once it is bought.
  bool isPurchasable = false;
  // Objects shown per level; kept for older templates, the visual controller is the newer way.
  std::vector<StructureVisualState> visualStates;
  engine::Ref<HealthBasedVisualController> healthBasedVisualController;
  // Not read here: a tower's scale-up has its own.
  engine::AnimationCurve scaleCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  float scaleDuration = 0.25f;
  engine::Vector3 finalScale{1.0f, 1.0f, 1.0f};
  engine::AssetRef<UpgradeFeedbackEventChannel> upgradeFeedbackEventChannel;

  void Inject(engine::Resolver& resolver) override;

  // The base start; an unbought purchasable unit is then hidden, and its looks follow its level.
  void Initialize() override;
  void InitializeFromPurchase();

  bool IsPurchasable() const override { return isPurchasable; }
  bool IsPurchased() const override { return isPurchased; }
  bool CanAffordPurchase(const ResourceWallet& wallet) const override;
  // Pays the purchase price and shows the unit; false when already bought or unaffordable.
  bool TryPurchase(ResourceWallet& wallet) override;
  const ResourcePrice& GetPurchaseCost() const override;
  bool HasLevelUp() const override;
  ResourcePrice GetLevelUpCost() const override;
  bool CanAffordLevelUp(const ResourceWallet& wallet) const override;
  // Pays and levels up, refreshes the looks and announces the new level's upgrades.
  bool TryPurchaseLevelUp(ResourceWallet& wallet) override;
  // Every stat upgrade of the current level's rows, in table order.
  std::vector<StatUpgrade> GetCurrentLevelStatUpgrades() const;
  // Always a full refresh; `force` is kept for callers.
  void RefreshVisualStates(bool force);

  void Save(GameData& gameData) override;
  void Load(GameData& gameData) override;

  template <class V>
  void Reflect(V& v) {
    EntityController::Reflect(v);
    v("isPurchasable", isPurchasable);
    v("isPurchased", isPurchased);
    v("visualStates", visualStates);
    v("healthBasedVisualController", healthBasedVisualController);
    v("scaleCurve", scaleCurve);
    v("scaleDuration", scaleDuration);
    v("finalScale", finalScale);
    v("upgradeFeedbackEventChannel", upgradeFeedbackEventChannel);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  IEntityRegistry* entityManager = nullptr;
  bool isPurchased = false;
  // Not used by the unit itself.
  IStatModifierFactory<>* statModifierFactory = nullptr;
};

}  // namespace game
