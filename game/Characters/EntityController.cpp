/*
 * Runs a character's life from start to death. Initialize makes a stats holder through the
 * injected factory and passes it to each sibling IController; the health controller's death event
 * leads to OnDeath, which grants experience, drops loot and then notifies listeners. Inject or
 * Construct must supply the factory before Initialize. Awake and Initialize both subscribe if that
 * has not happened yet, so their order does not matter.
 */
#include "game/Characters/EntityController.h"

#include "engine/assets/WorldSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/Resolver.h"
#include "engine/math/Quat.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "game/Characters/BaseHealthController.h"
#include "game/Characters/IActionStatus.h"
#include "game/Characters/IController.h"
#include "game/Characters/IGroundDrop.h"
#include "game/Characters/VisualControllerBase.h"
#include "game/Stats/ICharacterStatsFactory.h"
#include "game/Utility/PoolManager.h"

namespace game {

void EntityController::Inject(engine::Resolver& resolver) {
  ICharacterStatsFactory* factory = resolver.TryResolve<ICharacterStatsFactory>();
  PoolManager* pools = resolver.TryResolve<PoolManager>();
  // Both lookups come before this return so that a checking pass makes them too, while the members
  // stay untouched.
  if (resolver.isChecking()) return;
  if (factory != nullptr) Construct(*factory);
  poolManager = pools;
}

void EntityController::Awake() {
  if (!isSubscribed) Subscribe();
}

void EntityController::Subscribe() {
  if (baseHealthController) baseHealthController->OnDeath().Add(this, &EntityController::OnDeath);
  for (auto* component : GetComponents<engine::Component>()) {
    if (auto* status = dynamic_cast<IActionStatus*>(component)) {
      actionStatus = status;
      // The interface pointer cannot tell whether its component still exists; this handle can, and
      // UnSubscribe tests it before using the pointer.
      actionStatusComponent = component;
      status->OnCanActStatusChanged().Add(this, &EntityController::OnActionStatusChanged);
      // Only the first component with an IActionStatus is followed.
      break;
    }
  }
  isSubscribed = true;
}

void EntityController::UnSubscribe() {
  if (baseHealthController) baseHealthController->OnDeath().Remove(this, &EntityController::OnDeath);
  if (actionStatus != nullptr && actionStatusComponent) {
    actionStatus->OnCanActStatusChanged().Remove(this, &EntityController::OnActionStatusChanged);
  }
}

void EntityController::Initialize() {
  if (!isSubscribed) Subscribe();
  // On reuse the old holder may outlive this start through other owners, so the handler is
  // detached before the holder is replaced.
  if (stats) stats->onExperienceGained.Remove(this, &EntityController::OnExperienceGained);
  if (characterStatsFactory == nullptr) {
    engine::Log::Error("No character stats factory for " + gameObject().name());
    // Without a factory the controllers are not started and isInitialized keeps its earlier value.
    return;
  }
  stats = characterStatsFactory->Create(std::make_unique<StatsMediator<>>(), baseCharacterStats);
  stats->onExperienceGained.Add(this, &EntityController::OnExperienceGained);
  InitializeControllers();
  isInitialized = true;
}

void EntityController::InitializeWithStats(std::shared_ptr<CharacterStats> newStats) {
  stats = std::move(newStats);
  InitializeControllers();
  isInitialized = true;
}

void EntityController::InitializeControllers() {
  for (auto* component : GetComponents<engine::Component>()) {
    // The controllers share one holder, so a change to the stats reaches all of them. The visual
    // controller starts after this loop.
    if (auto* controller = dynamic_cast<IController*>(component)) controller->Initialize(stats, this);
  }
  if (visualController) visualController->Initialize();
}

void EntityController::Update() {
  if (isInitialized && stats) stats->Mediator().Update(world().time().deltaTime);
}

IDamageable* EntityController::GetBaseHealthController() const { return baseHealthController.Get(); }

bool EntityController::IsTargettable() const {
  // A character without a stats asset cannot be targetted, while one without a health controller
  // counts as alive.
  if (!baseCharacterStats || !baseCharacterStats->IsTargettable()) return false;
  return !baseHealthController || !baseHealthController->IsDead();
}

void EntityController::OnDeath() {
  // Empty in this class; EnemyController overrides it to reward the player.
  GrantExperience();
  DropLoot();
  onDeathEvent.Invoke(*this);
}

void EntityController::DropLoot() {
  if (!baseCharacterStats) return;
  const engine::Vector3 deathPosition = transform().position();
  for (const ResourceDrop& line : baseCharacterStats->Loot()) {
    // A line with amount 3 makes three separate drops of 1; zero or less makes none.
    for (int unit = 0; unit < line.amount; ++unit) {
      ResourceDrop one = line;
      one.amount = 1;
      DropOne(one, deathPosition);
    }
  }
}

void EntityController::DropOne(const ResourceDrop& drop, const engine::Vector3& deathPosition) {
  const engine::Vector2 u = world().random().InsideUnitCircle();
  // Picks a point up to 2 units away on the ground plane and 3 above: a death at (10, 0, 4) with u
  // = (0.5, -0.5) probes from (11, 3, 3). Starting higher lets the downward ray meet ground
  // somewhat above the death position.
  const engine::Vector3 probe(deathPosition.x + 2.0f * u.x, deathPosition.y + 3.0f, deathPosition.z + 2.0f * u.y);
  // If the ray meets no Environment collider, the drop flies to the probe point itself, in the
  // air.
  engine::Vector3 target = probe;
  engine::RaycastHit hit;
  const std::uint32_t ground = world().Subsystem<engine::WorldSettings>().GetMask(kEnvironmentLayer);
  if (world().Subsystem<engine::PhysicsWorld>().Raycast(probe, engine::Vector3(0.0f, -1.0f, 0.0f), hit,
                                                        engine::PhysicsWorld::kMaxDistance, ground)) {
    target = hit.point;
  }
  if (!groundDropPrefab || poolManager == nullptr) {
    engine::Log::Error("No ground drop to make the loot of " + gameObject().name());
    return;
  }
  // The drop appears at the character's own position and flies out from there to the target.
  engine::GameObject& instance = poolManager->Get(*groundDropPrefab, transform().position(), engine::Quat::identity());
  IGroundDrop* groundDrop = nullptr;
  for (auto* component : instance.GetComponents<engine::Component>()) {
    if ((groundDrop = dynamic_cast<IGroundDrop*>(component)) != nullptr) break;
  }
  if (groundDrop == nullptr) return;
  groundDrop->Initialize(drop);
  groundDrop->FlyOutToTarget(target, true);
}

void EntityController::OnDestroy() {
  UnSubscribe();
  // The holder is shared and can outlive this component, so it must not keep a handler pointing
  // here.
  if (stats) stats->onExperienceGained.Remove(this, &EntityController::OnExperienceGained);
}

}  // namespace game
