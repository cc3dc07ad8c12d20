/*
 * Registers the combat types with the given registry in two groups, first the assets and then the
 * components, each under a string equal to its class name. Some registrations name a second type,
 * which ties the new entry to one registered earlier in the same function.
 * RegisterCharactersContentTypes calls this as its last step, so a caller of that function needs
 * no separate call.
 */
#include "game/Characters/CombatContentTypes.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/Characters/ActionPriorityConfig.h"
#include "game/Characters/ActionPriorityController.h"
#include "game/Characters/AreaDamageProfile.h"
#include "game/Characters/Attack.h"
#include "game/Characters/AttackController.h"
#include "game/Characters/CharacterAnimationController.h"
#include "game/Characters/DamageProfile.h"
#include "game/Characters/EnemyAttackController.h"
#include "game/Characters/EnemyMovementController.h"
#include "game/Characters/EntityController.h"
#include "game/Characters/EntityVisualController.h"
#include "game/Characters/EntityVisualState.h"
#include "game/Characters/ImpactPrediction.h"
#include "game/Characters/MovementController.h"
#include "game/Characters/PlayerAttackController.h"
#include "game/Characters/PlayerMovementController.h"
#include "game/Characters/Projectile.h"
#include "game/Characters/ProjectileAttack.h"
#include "game/Characters/TowerTopVisual.h"
#include "game/Characters/TowerVisualConfig.h"
#include "game/Characters/TowerVisualController.h"

namespace game {

void RegisterCombatContentTypes(engine::TypeRegistry& types) {
  types.RegisterAsset<DamageProfile>("DamageProfile");
  // The second type argument is DamageProfile, registered just above. The same pattern holds for
  // ProjectileAttack with Attack.
  types.RegisterAsset<AreaDamageProfile, DamageProfile>("AreaDamageProfile");
  types.RegisterAsset<Attack>("Attack");
  types.RegisterAsset<ProjectileAttack, Attack>("ProjectileAttack");
  types.RegisterAsset<ActionPriorityConfig>("ActionPriorityConfig");
  types.RegisterAsset<TowerVisualConfig>("TowerVisualConfig");

  types.RegisterComponent<MovementController>("MovementController");
  // MovementController gets its own entry before the enemy and player variants that name it, and
  // AttackController does likewise below. Keep a new variant after the type it names to preserve
  // this order.
  types.RegisterComponent<EnemyMovementController, MovementController>("EnemyMovementController");
  types.RegisterComponent<PlayerMovementController, MovementController>("PlayerMovementController");
  types.RegisterComponent<AttackController>("AttackController");
  types.RegisterComponent<EnemyAttackController, AttackController>("EnemyAttackController");
  types.RegisterComponent<PlayerAttackController, AttackController>("PlayerAttackController");
  types.RegisterComponent<ActionPriorityController>("ActionPriorityController");
  types.RegisterComponent<EntityVisualState>("EntityVisualState");
  types.RegisterComponent<EntityVisualController>("EntityVisualController");
  types.RegisterComponent<TowerVisualController>("TowerVisualController");
  types.RegisterComponent<TowerTopVisual>("TowerTopVisual");
  // No header named after this type is included; its declaration comes in through one of the
  // others, so take care when trimming the includes.
  types.RegisterComponent<TowerBottomVisual>("TowerBottomVisual");
  types.RegisterComponent<Projectile>("Projectile");
  types.RegisterComponent<ImpactPrediction>("ImpactPrediction");
}

}  // namespace game
