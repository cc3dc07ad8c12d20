/*
 * Assembles what the asset database needs to know the game's content. One function runs the
 * registration of each subsystem in a fixed order; the other bundles that function, the engine's
 * own registration and the engine's subsystem installer into a single Setup.
 */
#include "game/GameModule.h"

#include "engine/EngineModule.h"
#include "game/Analytics/AnalyticsContentTypes.h"
#include "game/Characters/CharactersContentTypes.h"
#include "game/Gameplay/Buildings/BuildingsContentTypes.h"
#include "game/Gameplay/GameplayContentTypes.h"
#include "game/Gameplay/Gathering/GatheringContentTypes.h"
#include "game/Gameplay/Gathering/WalletStackContentTypes.h"
#include "game/Gameplay/Gathering/WorkerContentTypes.h"
#include "game/Gameplay/Spawning/SpawningContentTypes.h"
#include "game/Gameplay/Stronghold/StrongholdContentTypes.h"
#include "game/Gameplay/Towers/TowersContentTypes.h"
#include "game/Gameplay/Zones/ZonesContentTypes.h"
#include "game/Generic/GenericContentTypes.h"
#include "game/Loading/LoadingContentTypes.h"
#include "game/Managers/ManagersContentTypes.h"
#include "game/SaveSystem/SaveSystemContentTypes.h"
#include "game/Scopes/ScopesContentTypes.h"
#include "game/Stats/StatsContentTypes.h"
#include "game/Tutorials/TutorialsContentTypes.h"
#include "game/UI/UIContentTypes.h"
#include "game/Utility/UtilityContentTypes.h"

namespace game {

void RegisterGameTypes(engine::TypeRegistry& types) {
  // The order of these calls matters: a new subsystem goes after those its types depend on and
  // before those that depend on it.
  RegisterGenericContentTypes(types);
  RegisterUtilityContentTypes(types);
  RegisterStatsContentTypes(types);
  RegisterSaveSystemContentTypes(types);
  RegisterCharactersContentTypes(types);
  RegisterSpawningContentTypes(types);
  RegisterGatheringContentTypes(types);
  RegisterWalletStackContentTypes(types);
  RegisterWorkerContentTypes(types);
  RegisterBuildingsContentTypes(types);
  RegisterGameplayContentTypes(types);
  RegisterStrongholdContentTypes(types);
  RegisterTowersContentTypes(types);
  RegisterZonesContentTypes(types);
  RegisterAnalyticsContentTypes(types);
  RegisterManagersContentTypes(types);
  RegisterUIContentTypes(types);
  RegisterLoadingContentTypes(types);
  RegisterTutorialsContentTypes(types);
  RegisterScopesContentTypes(types);
}

// Both parts are callables: the lambda fills whichever registry it is handed and captures nothing,
// and the installer is passed by address instead of being called here. Separate Setups therefore
// share no state through them.
engine::AssetDatabase::Setup GameContent() {
  return {[](engine::TypeRegistry& types) {
            // Engine types go in first, because the game's types build on them.
            engine::RegisterEngineTypes(types);
            RegisterGameTypes(types);
          },
          &engine::InstallEngineSubsystems};
}

}  // namespace game
