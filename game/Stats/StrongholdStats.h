#pragma once

#include "engine/core/Event.h"
#include "engine/reflect/AssetRef.h"
#include "game/Stats/BaseStrongholdStats.h"
#include "game/Stats/IHasLevel.h"
#include "game/Stats/LevelRules.h"
#include "game/Stats/ResourcePrice.h"
#include "game/Stats/ResourceWallet.h"

namespace game {

// Level and level-up rules of the stronghold. The live holder is stored in the active-run record, which keeps
// only its level (RecordSerialization); a holder read back has its level and no asset.
class StrongholdStats : public IHasLevel {
 public:
  // With the new level, after every level gained.
  engine::Event<int> onLevelUp;

  StrongholdStats() = default;
  explicit StrongholdStats(engine::AssetRef<BaseStrongholdStats> baseStats) : stats(std::move(baseStats)) {}
  StrongholdStats(const StrongholdStats&) = delete;
  StrongholdStats& operator=(const StrongholdStats&) = delete;

  int Level() const override { return currentLevel; }
  const engine::AssetRef<BaseStrongholdStats>& BaseStats() const { return stats; }

  void Initialize(engine::AssetRef<BaseStrongholdStats> baseStats) { stats = std::move(baseStats); }
  bool HasLevelUp() const { return LevelRules::HasLevelUp(currentLevel, stats); }
  // A new price from the rows of the next level.
  ResourcePrice GetLevelUpCost() const;
  bool CanAffordLevelUp(const ResourceWallet& wallet) const { return GetLevelUpCost().CanAfford(wallet); }
  // Pays the next level's price, gains the level and raises onLevelUp.
  bool TryPurchaseLevelUp(ResourceWallet& wallet);
  void LevelUp();
  // Copies the level only; raises nothing.
  void CopyStateFrom(const StrongholdStats& other) { currentLevel = other.currentLevel; }
  // Reading a saved record.
  void SetSavedLevel(int level) { currentLevel = level; }

 private:
  int currentLevel = 0;
  engine::AssetRef<BaseStrongholdStats> stats;
};

}  // namespace game
