/*
 * Registers the stronghold's four component types with the type registry.
 */
#include "game/Gameplay/Stronghold/StrongholdContentTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/Gameplay/Stronghold/Stronghold.h"
#include "game/Gameplay/Stronghold/StrongholdSection.h"
#include "game/Gameplay/Stronghold/StrongholdSectionVisual.h"
#include "game/Gameplay/Stronghold/StrongholdStructure.h"

namespace game {

void RegisterStrongholdContentTypes(engine::TypeRegistry& types) {
  // The string is independent of the class name: renaming the class in code leaves the registered
  // name as it is.
  types.RegisterComponent<Stronghold>("Stronghold");
  types.RegisterComponent<StrongholdSection>("StrongholdSection");
  types.RegisterComponent<StrongholdStructure>("StrongholdStructure");
  types.RegisterComponent<StrongholdSectionVisual>("StrongholdSectionVisual");
}

}  // namespace game
