/*
 * Makes the two building components known to the type registry.
 */
#include "game/Gameplay/Buildings/BuildingsContentTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/Gameplay/Buildings/GatheringBuilding.h"
#include "game/Gameplay/Buildings/ResourceGenerationBuilding.h"

namespace game {

// The registered names are literals, so renaming a class does not change the name it is registered
// under.
void RegisterBuildingsContentTypes(engine::TypeRegistry& types) {
  types.RegisterComponent<GatheringBuilding>("GatheringBuilding");
  types.RegisterComponent<ResourceGenerationBuilding>("ResourceGenerationBuilding");
}

}  // namespace game
