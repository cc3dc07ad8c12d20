/*
 * Registers the tower assets and the tower slot component with the engine's type registry.
 */
#include "game/Gameplay/Towers/TowersContentTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/Gameplay/Towers/ExperienceRequirementsSO.h"
#include "game/Gameplay/Towers/TowerChoiceSlot.h"
#include "game/Gameplay/Towers/TowerDataCollection.h"
#include "game/Gameplay/Towers/TowerDataSO.h"

namespace game {

void RegisterTowersContentTypes(engine::TypeRegistry& types) {
  // The registered names are plain strings, separate from the C++ class names: renaming a class
  // leaves its string as it was.
  types.RegisterAsset<TowerDataSO>("TowerDataSO");
  types.RegisterAsset<TowerDataCollection>("TowerDataCollection");
  types.RegisterAsset<ExperienceRequirementsSO>("ExperienceRequirementsSO");
  types.RegisterComponent<TowerChoiceSlot>("TowerChoiceSlot");
}

}  // namespace game
