/*
 * Refreshes one off-screen marker per spawn location, placed for the average position of its
 * spawned enemies. Enabling starts the base class's loop, and disabling stops it before the arrows
 * are destroyed. Each update adds, moves or removes arrows and then drops those not recorded as
 * shown.
 */
#include "game/UI/OffScreenEnemyIndicators.h"

#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/Resolver.h"
#include "engine/render/Camera.h"
#include "game/Characters/EnemyController.h"
#include "game/Gameplay/Spawning/SpawnLocationList.h"
#include "game/Utility/PoolManager.h"

namespace game {

void OffScreenEnemyIndicators::Inject(engine::Resolver& resolver) {
  // A level without spawn locations or pools shows no markers.
  PoolManager* pool = resolver.TryResolve<PoolManager>();
  SpawnLocationList* locations = resolver.TryResolve<SpawnLocationList>();
  if (resolver.isChecking()) return;
  poolManager = {};
  spawnLocations = {};
  if (pool != nullptr) poolManager.Bind(*pool, resolver);
  if (locations != nullptr) spawnLocations.Bind(*locations, resolver);
}

void OffScreenEnemyIndicators::OnEnable() { StartLoop(); }

void OffScreenEnemyIndicators::OnDisable() {
  StopLoop();
  DestroyAllArrows();
}

void OffScreenEnemyIndicators::UpdateIndicators() {
  const SpawnLocationList* list = spawnLocations.Get();
  const engine::Camera* camera = engine::Camera::Main(world());
  std::vector<const engine::Component*> shown;
  if (list != nullptr && camera != nullptr) {
    for (const engine::Ref<SpawnLocation>& entry : list->spawnLocations) {
      SpawnLocation* location = entry.Get();
      if (location == nullptr) continue;
      const std::vector<EnemyController*> enemies = location->GetSpawnedEnemies();
      if (!enemies.empty()) {
        engine::Vector3 sum(0.0f);
        for (const EnemyController* enemy : enemies) sum += enemy->transform().position();
        // Enemies at x = 0 and x = 10 are judged by x = 5, so a group can count as in view while
        // some of its enemies are not. The check for an empty list keeps the divisor above zero.
        const engine::Vector3 average = sum / static_cast<float>(enemies.size());
        if (OffScreenIndicator::IsOffScreen(*camera, average)) {
          AddOrUpdateArrow(*location, average);
          shown.push_back(location);
          continue;
        }
      }
      RemoveArrow(*location);
    }
  }
  // Covers locations the loop no longer reaches because they left the list. Without a list or a
  // main camera, shown stays empty and no arrow is kept.
  RemoveArrowsExcept(shown);
}

}  // namespace game
