#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/SaveSystem/ChoiceTowerSaveData.h"
#include "game/SaveSystem/GatheringBuildingSaveData.h"
#include "game/SaveSystem/PlayedOwnedUnitSaveData.h"
#include "game/SaveSystem/PlayerSaveData.h"
#include "game/SaveSystem/ResourceGenerationBuildingSaveData.h"
#include "game/SaveSystem/SaveNull.h"
#include "game/SaveSystem/StrongholdData.h"

namespace game {

class CharacterStats;
class ResourceWallet;
class StrongholdStats;

// The saved state of the run in progress. StrongholdStats, ResourceWallet and the StorageStats entries are
// the live objects of their writers, not copies.
class ActiveRunData {
 public:
  // Every list empty and a new run wallet without limits.
  ActiveRunData();

  std::optional<std::string> LevelId;
  int currentWave = 0;
  std::shared_ptr<game::StrongholdStats> StrongholdStats;
  std::shared_ptr<StrongholdData> strongholdData;
  std::shared_ptr<PlayerSaveData> PlayerStats;
  std::vector<std::shared_ptr<CharacterStats>> EntityStats;
  std::vector<std::shared_ptr<game::ResourceWallet>> StorageStats;
  std::vector<game::PlayedOwnedUnitSaveData> PlayedOwnedUnitSaveData;
  std::vector<ChoiceTowerSaveData> ChoiceTowersData;
  std::vector<GatheringBuildingSaveData> GatheringBuildingStats;
  std::vector<ResourceGenerationBuildingSaveData> ResourceGenerationBuildingStats;
  std::shared_ptr<game::ResourceWallet> ResourceWallet;

  // The members in file order. The stat holders and wallets have save forms of their own (SaveForm).
  template <class V>
  void Reflect(V& v) {
    v("LevelId", LevelId);
    v("currentWave", currentWave);
    v("StrongholdStats", StrongholdStats);
    v("strongholdData", strongholdData);
    v("PlayerStats", PlayerStats);
    v("EntityStats", EntityStats);
    v("StorageStats", StorageStats);
    v("PlayedOwnedUnitSaveData", PlayedOwnedUnitSaveData);
    v("ChoiceTowersData", ChoiceTowersData);
    v("GatheringBuildingStats", GatheringBuildingStats);
    v("ResourceGenerationBuildingStats", ResourceGenerationBuildingStats);
    // The run always has a wallet: null keeps the one held.
    v("ResourceWallet", ResourceWallet, SaveNull::kKeepsHeld);
  }
};

}  // namespace game
