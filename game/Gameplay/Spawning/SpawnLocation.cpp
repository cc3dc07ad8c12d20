/*
 * Keeps one place where enemies enter a level, with its spawn points, portal visual and spawned
 * enemies. Spawn points are handed out round-robin through an index that persists between calls.
 * Each registered enemy is held in a list paired with a handler on its death event; a death, an
 * explicit unregister or this component's destruction undoes both. Awake builds the animator that
 * portal requests go through, so requests made before it do nothing.
 */
#include "game/Gameplay/Spawning/SpawnLocation.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/Characters/IDamageable.h"

namespace game {

bool SpawnLocation::CanSpawn() const {
  if (!mainTarget || spawnLocationList.empty()) return false;
  // Death is tested before activity, so a dead target allows spawning even when its object is
  // inactive. A target without a health controller is judged by activity alone.
  if (const IDamageable* health = mainTarget->GetBaseHealthController(); health != nullptr && health->IsDead()) {
    return true;
  }
  return mainTarget->gameObject().activeInHierarchy();
}

engine::Vector3 SpawnLocation::GetNextSpawnLocation() {
  if (spawnLocationList.empty()) {
    engine::Log::Error("Spawn location " + gameObject().name() + " has no spawn points");
    return transform().position();
  }
  const int count = static_cast<int>(spawnLocationList.size());
  // The list is a public field and may have shrunk since the last call, so a stale index restarts
  // at the first point.
  if (spawnLocationIndex < 0 || spawnLocationIndex >= count) spawnLocationIndex = 0;
  const engine::Ref<engine::GameObject>& point = spawnLocationList[spawnLocationIndex];
  // Advances before the point is checked: with 3 points the index runs 0, 1, 2, 0. An empty entry
  // costs one turn, answered with the location's own position, and cannot block the rotation.
  spawnLocationIndex = (spawnLocationIndex + 1) % count;
  return point ? point->transform().position() : transform().position();
}

std::string SpawnLocation::SetupProblem() const {
  if (spawnLocationList.empty()) return "Spawn location " + gameObject().name() + " has no spawn points";
  if (!mainTarget) return "Spawn location " + gameObject().name() + " has no main target";
  return {};
}

void SpawnLocation::RegisterSpawnedEnemy(EnemyController* enemy) {
  if (enemy == nullptr) return;
  // A duplicate entry would also add the death handler twice, while unregistering removes one
  // entry.
  if (std::find(spawnedEnemies.begin(), spawnedEnemies.end(), enemy) != spawnedEnemies.end()) return;
  enemy->onDeathEvent.Add(this, &SpawnLocation::OnSpawnedEnemyDied);
  spawnedEnemies.emplace_back(enemy);
}

void SpawnLocation::UnregisterSpawnedEnemy(EnemyController* enemy) {
  if (enemy == nullptr) return;
  auto it = std::find(spawnedEnemies.begin(), spawnedEnemies.end(), enemy);
  if (it == spawnedEnemies.end()) return;
  enemy->onDeathEvent.Remove(this, &SpawnLocation::OnSpawnedEnemyDied);
  spawnedEnemies.erase(it);
}

std::vector<EnemyController*> SpawnLocation::GetSpawnedEnemies() const {
  std::vector<EnemyController*> out;
  for (const auto& enemy : spawnedEnemies) {
    if (enemy) out.push_back(enemy.Get());
  }
  return out;
}

void SpawnLocation::OnSpawnedEnemyDied(EntityController& entity) {
  if (auto* enemy = dynamic_cast<EnemyController*>(&entity)) UnregisterSpawnedEnemy(enemy);
}

void SpawnLocation::ShowPortal(bool enable, bool animate) {
  if (!portalAnimator) return;
  if (!animate) {
    portalAnimator->SetVisibility(enable);
    return;
  }
  const engine::CancellationToken destroyed = destroyCancellationToken();
  if (destroyed.IsCancellationRequested()) return;
  // Asked every frame while waves run: most requests find the portal already where it is going.
  if (portalAnimator->IsAnimating() || portalAnimator->IsVisible() == enable) return;
  // The task runs detached; the token taken from this component is what ends it.
  ShowPortalAsync(portalAnimator, enable, destroyed).Forget();
}

// Static, with the animator passed as a shared pointer by value: the coroutine frame co-owns it
// and never touches the component, which may be destroyed while the animation is suspended.
engine::Task<void> SpawnLocation::ShowPortalAsync(std::shared_ptr<PortalAnimator> animator, bool enable,
                                                  engine::CancellationToken cancellation) {
  if (enable) {
    co_await animator->ShowAsync(cancellation);
  } else {
    co_await animator->HideAsync(cancellation);
  }
}

void SpawnLocation::Awake() {
  engine::Transform* visual = portalVisuals ? &portalVisuals->transform() : nullptr;
  portalAnimator = std::make_shared<PortalAnimator>(world(), visual, animationSettings);
}

void SpawnLocation::OnEnable() {
  // Every enable starts with the portal hidden, until ShowPortal asks for it.
  if (portalVisuals) portalVisuals->SetActive(false);
}

void SpawnLocation::OnDestroy() {
  if (portalAnimator) portalAnimator->StopAnimation();
  // Pooled enemies outlive the level's objects; none may keep a handler of this location.
  for (const auto& enemy : spawnedEnemies) {
    if (enemy) enemy->onDeathEvent.Remove(this, &SpawnLocation::OnSpawnedEnemyDied);
  }
  spawnedEnemies.clear();
}

}  // namespace game
