/*
 * Registers the character components and one asset type with the given registry, each under a
 * string equal to its class name. It then passes the same registry on to the combat registration,
 * so a single call covers both groups.
 */
#include "game/Characters/CharactersContentTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/Characters/ActionPriorityController.h"
#include "game/Characters/AttackController.h"
#include "game/Characters/BaseHealthController.h"
#include "game/Characters/CharacterAnimationController.h"
#include "game/Characters/CharacterModelTilt.h"
#include "game/Characters/CharacterSoundController.h"
#include "game/Characters/CombatContentTypes.h"
#include "game/Characters/DeathSinkBehavior.h"
#include "game/Characters/DebuffManager.h"
#include "game/Characters/DebuffVisualController.h"
#include "game/Characters/EnemyController.h"
#include "game/Characters/HealthBasedVisualController.h"
#include "game/Characters/HitEffectsController.h"
#include "game/Characters/MovementController.h"
#include "game/Characters/PickupController.h"
#include "game/Characters/PlayerController.h"
#include "game/Characters/PlayerOwnedUnitController.h"
#include "game/Characters/UpgradeFeedbackEventChannel.h"

namespace game {

void RegisterCharactersContentTypes(engine::TypeRegistry& types) {
  // The string is written out separately from the type, so renaming the class leaves it unchanged.
  // Content refers to the type by this string, and changing it means changing the content that
  // uses it.
  types.RegisterComponent<DebuffManager>("DebuffManager");
  types.RegisterComponent<DebuffVisualController>("DebuffVisualController");
  types.RegisterComponent<BaseHealthController>("BaseHealthController");
  types.RegisterComponent<DeathSinkBehavior>("DeathSinkBehavior");
  types.RegisterComponent<CharacterAnimationController>("CharacterAnimationController");
  types.RegisterComponent<CharacterSoundController>("CharacterSoundController");
  types.RegisterComponent<EnemyController>("EnemyController");
  types.RegisterComponent<PlayerController>("PlayerController");
  types.RegisterComponent<PlayerOwnedUnitController>("PlayerOwnedUnitController");
  types.RegisterComponent<PickupController>("PickupController");
  types.RegisterComponent<HealthBasedVisualController>("HealthBasedVisualController");
  types.RegisterComponent<HitEffectsController>("HitEffectsController");
  types.RegisterComponent<CharacterModelTilt>("CharacterModelTilt");
  // The one type here that is registered as an asset; the others are components.
  types.RegisterAsset<UpgradeFeedbackEventChannel>("UpgradeFeedbackEventChannel");
  // MovementController, AttackController and ActionPriorityController are registered in this call,
  // although their headers are included above. Look there before adding a combat type to this
  // list, so that it does not end up registered twice.
  RegisterCombatContentTypes(types);
}

}  // namespace game
