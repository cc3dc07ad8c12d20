#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/tasks/Task.h"
#include "game/Characters/EnemyController.h"
#include "game/Characters/EntityController.h"
#include "game/Gameplay/Spawning/PortalAnimationSettings.h"
#include "game/Gameplay/Spawning/PortalAnimator.h"

namespace game {

// A portal where enemies enter the level: spawn points used in turn, a main target that becomes its
// enemies' gate target, a visual that grows in and shrinks away, and the enemies it spawned that still live.
class SpawnLocation : public engine::Component {
 public:
  // Editor fields.
  engine::Ref<EntityController> mainTarget;
  engine::Ref<engine::GameObject> portalVisuals;
  // The spawn points.
  std::vector<engine::Ref<engine::GameObject>> spawnLocationList;
  PortalAnimationSettings animationSettings;

  // Dead main target: yes. Living one: exactly when its object is active in the hierarchy. A location that
  // lacks a main target or spawn points never spawns.
  bool CanSpawn() const;
  engine::Vector3 GetSpawnPosition() { return GetNextSpawnLocation(); }
  // The next spawn point's world position, moving on to the following point. Without spawn points (an
  // error reported at level start) the location's own position.
  engine::Vector3 GetNextSpawnLocation();
  EntityController* GetMainTarget() const { return mainTarget.Get(); }
  // Why this location cannot work ("" when it can): checked at level start by the spawn-location list.
  std::string SetupProblem() const;

  // Followed until it dies; a second registration changes nothing.
  void RegisterSpawnedEnemy(EnemyController* enemy);
  void UnregisterSpawnedEnemy(EnemyController* enemy);
  std::vector<EnemyController*> GetSpawnedEnemies() const;

  // Without animation at once; with animation as a task left running, ended by this location's destruction.
  void ShowPortal(bool enable, bool animate);
  // Null before the location wakes.
  PortalAnimator* GetPortalAnimator() const { return portalAnimator.get(); }

  template <class V>
  void Reflect(V& v) {
    v("mainTarget", mainTarget);
    v("portalVisuals", portalVisuals);
    v("spawnLocationList", spawnLocationList);
    v("animationSettings", animationSettings);
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void OnSpawnedEnemyDied(EntityController& entity);
  static engine::Task<void> ShowPortalAsync(std::shared_ptr<PortalAnimator> animator, bool enable,
                                            engine::CancellationToken cancellation);

  std::vector<engine::Ref<EnemyController>> spawnedEnemies;
  int spawnLocationIndex = 0;
  std::shared_ptr<PortalAnimator> portalAnimator;
};

}  // namespace game
