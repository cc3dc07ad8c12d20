/*
 * Enters the gathering components into the type registry, each under a string that matches its
 * class name. RegisterGatheringContentTypes is the entry point and calls a file-local helper for
 * the nodes, groups, spots and their manager.
 */
#include "game/Gameplay/Gathering/GatheringContentTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/Gameplay/Gathering/FlyingResource.h"
#include "game/Gameplay/Gathering/GatherableResource.h"
#include "game/Gameplay/Gathering/GatherableResourceGroup.h"
#include "game/Gameplay/Gathering/GatheringController.h"
#include "game/Gameplay/Gathering/GatheringManager.h"
#include "game/Gameplay/Gathering/GatheringSpot.h"
#include "game/Gameplay/Gathering/GroundDrop.h"

namespace game {
namespace {

// Resource nodes, their groups and spots, and the level's registry of them.
void RegisterResourceNodeTypes(engine::TypeRegistry& types) {
  types.RegisterComponent<GatherableResource>("GatherableResource");
  types.RegisterComponent<GatherableResourceGroup>("GatherableResourceGroup");
  types.RegisterComponent<GatheringSpot>("GatheringSpot");
  types.RegisterComponent<GatheringManager>("GatheringManager");
}

}  // namespace

void RegisterGatheringContentTypes(engine::TypeRegistry& types) {
  // The names are literals, so renaming a class leaves its registered name as it was, and a
  // further component type needs a line of its own.
  types.RegisterComponent<GroundDrop>("GroundDrop");
  types.RegisterComponent<FlyingResource>("FlyingResource");
  RegisterResourceNodeTypes(types);
  types.RegisterComponent<GatheringController>("GatheringController");
}

}  // namespace game
