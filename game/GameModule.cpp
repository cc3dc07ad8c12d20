#include "game/GameModule.h"

#include "engine/EngineModule.h"
#include "game/Characters/CharactersContentTypes.h"
#include "game/Gameplay/GameplayContentTypes.h"
#include "game/Generic/GenericContentTypes.h"
#include "game/SaveSystem/SaveSystemContentTypes.h"
#include "game/Stats/StatsContentTypes.h"
#include "game/Utility/UtilityContentTypes.h"

namespace game {

void RegisterGameTypes(engine::TypeRegistry& types) {
  RegisterGenericContentTypes(types);
  RegisterUtilityContentTypes(types);
  RegisterStatsContentTypes(types);
  RegisterSaveSystemContentTypes(types);
  RegisterCharactersContentTypes(types);
  RegisterGameplayContentTypes(types);
}

engine::AssetDatabase::Setup GameContent() {
  return {[](engine::TypeRegistry& types) {
            engine::RegisterEngineTypes(types);
            RegisterGameTypes(types);
          },
          &engine::InstallEngineSubsystems};
}

}  // namespace game
