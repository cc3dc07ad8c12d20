/*
 * Makes the gathering worker's components, behaviour actions and conditions known to the type
 * registry by name. The components come first, then the actions with the class each derives from,
 * then the conditions. The piles that show a storage's wallet are not among them;
 * RegisterWalletStackContentTypes adds those, so content that uses both needs both calls.
 */
#include "game/Gameplay/Gathering/WorkerContentTypes.h"

#include "engine/behaviour/BehaviourContentTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/Characters/AttackController.h"
#include "game/Characters/CharacterSoundController.h"
#include "game/Characters/VisualControllerBase.h"
#include "game/Gameplay/Gathering/Gatherer.h"
#include "game/Gameplay/Gathering/GathererController.h"
#include "game/Gameplay/Gathering/GathererMovementController.h"
#include "game/Gameplay/Gathering/GatheringService.h"
#include "game/Gameplay/Gathering/Nodes/DepositResourcesAction.h"
#include "game/Gameplay/Gathering/Nodes/GatherResourcesAction.h"
#include "game/Gameplay/Gathering/Nodes/GatheringSpotAction.h"
#include "game/Gameplay/Gathering/Nodes/GetClosestAvailableGatheringSpotAction.h"
#include "game/Gameplay/Gathering/Nodes/GetClosestResourceStorageAction.h"
#include "game/Gameplay/Gathering/Nodes/HasResourcesInRangeCondition.h"
#include "game/Gameplay/Gathering/Nodes/IsResourceWalletFullCondition.h"
#include "game/Gameplay/Gathering/Nodes/ReserveGatheringSpotAction.h"
#include "game/Gameplay/Gathering/Nodes/UnreserveGatheringSpotAction.h"
#include "game/Gameplay/Gathering/ResourceStorage.h"

namespace game {

// Each string repeats the class name, not the node's kDisplayName: GetClosestResourceStorageAction
// is registered under that full name, while its display name lacks the ending. A new worker
// component or node needs its own entry here.
void RegisterWorkerContentTypes(engine::TypeRegistry& types) {
  types.RegisterComponent<GatheringService>("GatheringService");
  types.RegisterComponent<GathererController>("GathererController");
  types.RegisterComponent<GathererMovementController>("GathererMovementController");
  types.RegisterComponent<Gatherer>("Gatherer");
  types.RegisterComponent<ResourceStorage>("ResourceStorage");

  // The second template argument names the direct base class, engine::Action for nodes that derive
  // from it without a step between.
  engine::RegisterBehaviourNode<GetClosestAvailableGatheringSpotAction, engine::Action>(
      types, "GetClosestAvailableGatheringSpotAction");
  engine::RegisterBehaviourNode<GetClosestResourceStorageAction, engine::Action>(types,
                                                                                 "GetClosestResourceStorageAction");
  // This one is a shared base with a protected constructor. It holds the worker and spot variables
  // that the next two nodes inherit, and it is registered ahead of them.
  engine::RegisterBehaviourNode<GatheringSpotAction, engine::Action>(types, "GatheringSpotAction");
  // The base given here has to follow the class declaration: reserving and unreserving derive from
  // GatheringSpotAction, not straight from engine::Action.
  engine::RegisterBehaviourNode<ReserveGatheringSpotAction, GatheringSpotAction>(types, "ReserveGatheringSpotAction");
  engine::RegisterBehaviourNode<UnreserveGatheringSpotAction, GatheringSpotAction>(types,
                                                                                   "UnreserveGatheringSpotAction");
  engine::RegisterBehaviourNode<DepositResourcesAction, engine::Action>(types, "DepositResourcesAction");
  engine::RegisterBehaviourNode<GatherResourcesAction, engine::Action>(types, "GatherResourcesAction");
  // Conditions go through a call of their own that takes no base argument; they answer through
  // IsTrue and do not return a Status.
  engine::RegisterBehaviourCondition<HasResourcesInRangeCondition>(types, "HasResourcesInRangeCondition");
  engine::RegisterBehaviourCondition<IsResourceWalletFullCondition>(types, "IsResourceWalletFullCondition");
}

}  // namespace game
