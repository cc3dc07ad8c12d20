/*
 * Registers the asset and component types of this folder with the type registry, each under a text
 * name equal to its class name. LaunchConfiguration is absent because it is a plain struct,
 * reached through the Reflect method of LaunchOptions.
 */
#include "game/Managers/ManagersContentTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/Managers/ApplicationStateManager.h"
#include "game/Managers/Bootstrapper.h"
#include "game/Managers/ButtonSound.h"
#include "game/Managers/DescriptionBaseSO.h"
#include "game/Managers/GameSceneSO.h"
#include "game/Managers/LaunchOption.h"
#include "game/Managers/LaunchOptions.h"
#include "game/Managers/SceneRegistry.h"
#include "game/Managers/SettingsManager.h"
#include "game/Managers/SoundManager.h"

namespace game {

void RegisterManagersContentTypes(engine::TypeRegistry& types) {
  types.RegisterAsset<DescriptionBaseSO>("DescriptionBaseSO");
  // The second template argument names the base class, matching the inheritance in GameSceneSO.
  types.RegisterAsset<GameSceneSO, DescriptionBaseSO>("GameSceneSO");
  types.RegisterAsset<SceneRegistry>("SceneRegistry");
  types.RegisterAsset<LaunchOption>("LaunchOption");
  types.RegisterAsset<LaunchOptions>("LaunchOptions");
  types.RegisterComponent<ApplicationStateManager>("ApplicationStateManager");
  types.RegisterComponent<SettingsManager>("SettingsManager");
  types.RegisterComponent<SoundManager>("SoundManager");
  types.RegisterComponent<ButtonSound>("ButtonSound");
  types.RegisterComponent<Bootstrapper>("Bootstrapper");
}

}  // namespace game
