#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Characters/IEnemyZone.h"
#include "game/Gameplay/EnemyDetector.h"

namespace game {

// Several detectors as one area of zones: each enemy counts once however many zones it stands in.
class MultiZoneEnemyDetector : public engine::Component, public IEnemyZone {
 public:
  std::vector<engine::Ref<EnemyDetector>> detectors;
  std::string populateContainingName = "Stronghold";

  bool HasEnemies() const { return !enemyDetectorMap.empty(); }
  int EnemyCount() const { return static_cast<int>(enemyDetectorMap.size()); }
  bool IsInZone(const engine::GameObject& enemy) const override { return enemyDetectorMap.contains(&enemy); }
  // Editor button: the active child detectors whose names contain the filter (any case), last first.
  void PopulateEnemyDetectors();

  template <class V>
  void Reflect(V& v) {
    v("detectors", detectors);
    v("populateContainingName", populateContainingName);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnEnemyEntered(engine::GameObject& enemy, EnemyDetector& detector);
  void OnEnemyExited(engine::GameObject& enemy, EnemyDetector& detector);

  std::unordered_map<const engine::GameObject*, std::vector<const EnemyDetector*>> enemyDetectorMap;
};

}  // namespace game
