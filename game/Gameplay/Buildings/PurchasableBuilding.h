#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/reflect/AssetRef.h"
#include "game/SaveSystem/ActiveRunData.h"
#include "game/SaveSystem/GameData.h"
#include "game/SaveSystem/IDataPersistence.h"
#include "game/SaveSystem/PersistentID.h"
#include "game/Stats/IHasLevelUpgrades.h"
#include "game/Stats/IPurchasable.h"
#include "game/Stats/ResourcePrice.h"
#include "game/Stats/ResourceWallet.h"

namespace game {

// What the gathering and the generation buildings share: bought and levelled in zones by forwarding to their
// levelled stat holder (TStats over the base asset TBase), and saved as one record (TRecord, a
// PurchasableSaveData) per building in the list of the active run that Records names.
template <class TStats, class TBase, class TRecord>
class PurchasableBuilding : public engine::Component,
                            public IPurchasable,
                            public IHasLevelUpgrades,
                            public IDataPersistence {
 public:
  // Editor fields.
  engine::Ref<PersistentID> persistentId;
  engine::AssetRef<TBase> baseStats;
  // Must be bought before it works.
  bool isPurchasable = false;

  const std::shared_ptr<TStats>& Stats() const { return stats; }
  const engine::AssetRef<TBase>& BaseStats() const { return baseStats; }

  bool IsPurchasable() const override { return isPurchasable; }
  bool IsPurchased() const override { return isPurchased; }
  bool CanAffordPurchase(const ResourceWallet& wallet) const override {
    return stats && stats->CanAffordPurchase(wallet);
  }
  const ResourcePrice& GetPurchaseCost() const override {
    static const ResourcePrice none;
    return stats ? stats->GetPurchaseCost() : none;
  }
  // Pays, marks it bought and shows it; a building already bought is not paid for again.
  bool TryPurchase(ResourceWallet& wallet) override {
    if (isPurchased || !stats || !stats->TryPurchase(wallet)) {
      engine::Log::Warning("Purchase failed.");
      return false;
    }
    isPurchased = true;
    gameObject().SetActive(true);
    InitializeForCurrentUpgrades();
    return true;
  }
  bool HasLevelUp() const override { return stats && stats->HasLevelUp(); }
  ResourcePrice GetLevelUpCost() const override { return stats ? stats->GetLevelUpCost() : ResourcePrice{}; }
  bool CanAffordLevelUp(const ResourceWallet& wallet) const override {
    return stats && stats->CanAffordLevelUp(wallet);
  }
  // What the building is at its current level and purchase (after a purchase, a level-up or a load); nothing
  // by default.
  virtual void InitializeForCurrentUpgrades() {}
  bool TryPurchaseLevelUp(ResourceWallet& wallet) override {
    if (!stats || !stats->TryPurchaseLevelUp(wallet)) return false;
    InitializeForCurrentUpgrades();
    return true;
  }

  // One record per building: saving again replaces the earlier record instead of adding a stale one.
  void Save(GameData& gameData) override {
    if (!gameData.ActiveRunData || !persistentId || !stats) return;
    std::vector<TRecord>& records = Records(*gameData.ActiveRunData);
    TRecord record(persistentId->Id(), isPurchased, stats->Level());
    const auto earlier =
        std::find_if(records.begin(), records.end(), [&](const TRecord& saved) { return saved.id == record.id; });
    if (earlier != records.end()) {
      *earlier = record;
    } else {
      records.push_back(record);
    }
  }
  // Levels up without payment to the saved level (never past the level table's maximum) and takes the
  // purchased flag; no record changes nothing.
  void Load(GameData& gameData) override {
    if (!gameData.ActiveRunData || !persistentId || !stats) return;
    const std::vector<TRecord>& records = Records(*gameData.ActiveRunData);
    const auto record = std::find_if(records.begin(), records.end(),
                                     [&](const TRecord& saved) { return saved.id == persistentId->Id(); });
    if (record == records.end()) return;
    stats->InitializeWithLevel(record->currentLevel);
    isPurchased = record->isPurchased;
  }

  template <class V>
  void Reflect(V& v) {
    v("persistentId", persistentId);
    v("baseStats", baseStats);
    v("isPurchasable", isPurchasable);
  }

 protected:
  virtual std::vector<TRecord>& Records(ActiveRunData& run) const = 0;

  std::shared_ptr<TStats> stats;
  bool isPurchased = false;
};

}  // namespace game
