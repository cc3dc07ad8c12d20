/*
 * Gives the type registry a class and a string name for each upgrade, level-table and base-stat
 * asset, and for one scene component. It is a single pass that keeps no state; everything ends up
 * in the registry passed in.
 */
#include "game/Stats/StatsContentTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/Stats/BaseCharacterStats.h"
#include "game/Stats/BaseGatherableStatsSO.h"
#include "game/Stats/BaseGatheringBuildingStatsSO.h"
#include "game/Stats/BaseResourceGenerationBuildingSO.h"
#include "game/Stats/BaseStrongholdStats.h"
#include "game/Stats/CharacterLevelUpgradesSO.h"
#include "game/Stats/GathererStats.h"
#include "game/Stats/GatheringBuildingLevelUpgradesSO.h"
#include "game/Stats/GatheringBuildingUpgradeSO.h"
#include "game/Stats/PlayerStats.h"
#include "game/Stats/ResourceGenerationBuildingLevelUpgradesSO.h"
#include "game/Stats/ResourceGenerationBuildingUpgradeSO.h"
#include "game/Stats/StatManager.h"
#include "game/Stats/StatUpgradeSO.h"
#include "game/Stats/StrongholdLevelUpgradesSO.h"

namespace game {

void RegisterStatsContentTypes(engine::TypeRegistry& types) {
  // The names are plain literals, not derived from the class, so renaming a class leaves its
  // registered name unchanged and a misspelt name still compiles. A class added to this group
  // needs its include above as well as a line here.
  types.RegisterAsset<StatUpgradeSO>("StatUpgradeSO");
  types.RegisterAsset<GatheringBuildingUpgradeSO>("GatheringBuildingUpgradeSO");
  types.RegisterAsset<ResourceGenerationBuildingUpgradeSO>("ResourceGenerationBuildingUpgradeSO");
  types.RegisterAsset<CharacterLevelUpgradesSO>("CharacterLevelUpgradesSO");
  types.RegisterAsset<GatheringBuildingLevelUpgradesSO>("GatheringBuildingLevelUpgradesSO");
  types.RegisterAsset<ResourceGenerationBuildingLevelUpgradesSO>("ResourceGenerationBuildingLevelUpgradesSO");
  types.RegisterAsset<StrongholdLevelUpgradesSO>("StrongholdLevelUpgradesSO");
  types.RegisterAsset<BaseCharacterStats>("BaseCharacterStats");
  // The only entry with a second template argument: PlayerStats names BaseCharacterStats, which
  // the line above has already registered.
  types.RegisterAsset<PlayerStats, BaseCharacterStats>("PlayerStats");
  types.RegisterAsset<GathererStats>("GathererStats");
  types.RegisterAsset<BaseGatherableStatsSO>("BaseGatherableStatsSO");
  types.RegisterAsset<BaseGatheringBuildingStatsSO>("BaseGatheringBuildingStatsSO");
  types.RegisterAsset<BaseResourceGenerationBuildingSO>("BaseResourceGenerationBuildingSO");
  types.RegisterAsset<BaseStrongholdStats>("BaseStrongholdStats");

  types.RegisterComponent<StatManager>("StatManager");
}

}  // namespace game
