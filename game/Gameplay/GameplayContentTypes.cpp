/*
 * Pairs the level's gameplay component classes with text names in the type registry it is given.
 * It keeps no state of its own, so what it registers lives in that registry.
 */
#include "game/Gameplay/GameplayContentTypes.h"

#include "engine/di/LifetimeScope.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/Gameplay/EnemyDetector.h"
#include "game/Gameplay/EntityManager.h"
#include "game/Gameplay/GameplayAnalyticsListener.h"
#include "game/Gameplay/GameplayLifetimeScope.h"
#include "game/Gameplay/GameplayLoopManager.h"
#include "game/Gameplay/MultiZoneEnemyDetector.h"
#include "game/Gameplay/RepairController.h"
#include "game/Gameplay/RepairZone.h"
#include "game/Gameplay/ResourceManager.h"
#include "game/Gameplay/ToolController.h"

namespace game {

void RegisterGameplayContentTypes(engine::TypeRegistry& types) {
  types.RegisterComponent<ResourceManager>("ResourceManager");
  // The second type argument names the base class, engine::LifetimeScope; the other registrations
  // here give the component type alone.
  types.RegisterComponent<GameplayLifetimeScope, engine::LifetimeScope>("GameplayLifetimeScope");
  types.RegisterComponent<EntityManager>("EntityManager");
  types.RegisterComponent<EnemyDetector>("EnemyDetector");
  types.RegisterComponent<MultiZoneEnemyDetector>("MultiZoneEnemyDetector");
  types.RegisterComponent<GameplayLoopManager>("GameplayLoopManager");
  types.RegisterComponent<GameplayAnalyticsListener>("GameplayAnalyticsListener");

  // Repair.
  types.RegisterComponent<RepairZone>("RepairZone");
  types.RegisterComponent<RepairController>("RepairController");

  // The player's tool display.
  types.RegisterComponent<ToolController>("ToolController");
}

}  // namespace game
