#include "game/Gameplay/Gathering/GatheringContentTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/Gameplay/Gathering/FlyingResource.h"
#include "game/Gameplay/Gathering/GroundDrop.h"

namespace game {

void RegisterGatheringContentTypes(engine::TypeRegistry& types) {
  types.RegisterComponent<GroundDrop>("GroundDrop");
  types.RegisterComponent<FlyingResource>("FlyingResource");
}

}  // namespace game
