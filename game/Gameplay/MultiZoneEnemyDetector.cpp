/*
 * Merges the enter and exit events of several detectors into one map from an enemy to the zones it
 * stands in. An enemy counts from its first zone until it has left the last one. Awake and
 * OnDestroy both walk the detector list, so it must hold the same detectors at both times for the
 * subscriptions to pair up.
 */
#include "game/Gameplay/MultiZoneEnemyDetector.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"

namespace game {

namespace {

std::string Lower(std::string text) {
  // The unsigned char parameter matters: std::tolower is undefined for negative char values.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

void MultiZoneEnemyDetector::Awake() {
  for (engine::Ref<EnemyDetector>& detector : detectors) {
    if (!detector) continue;
    detector->OnEnemyExited.Add(this, &MultiZoneEnemyDetector::OnEnemyExited);
    detector->OnEnemyEntered.Add(this, &MultiZoneEnemyDetector::OnEnemyEntered);
  }
}

void MultiZoneEnemyDetector::OnDestroy() {
  for (engine::Ref<EnemyDetector>& detector : detectors) {
    if (!detector) continue;
    detector->OnEnemyExited.Remove(this, &MultiZoneEnemyDetector::OnEnemyExited);
    detector->OnEnemyEntered.Remove(this, &MultiZoneEnemyDetector::OnEnemyEntered);
  }
}

void MultiZoneEnemyDetector::OnEnemyEntered(engine::GameObject& enemy, EnemyDetector& detector) {
  std::vector<const EnemyDetector*>& zones = enemyDetectorMap[&enemy];
  // A repeated enter from the same zone is kept once, so one exit is enough to undo it.
  if (std::find(zones.begin(), zones.end(), &detector) == zones.end()) zones.push_back(&detector);
}

void MultiZoneEnemyDetector::OnEnemyExited(engine::GameObject& enemy, EnemyDetector& detector) {
  auto found = enemyDetectorMap.find(&enemy);
  if (found == enemyDetectorMap.end()) return;
  std::erase(found->second, &detector);
  // HasEnemies and EnemyCount look only at the map's size, so an empty entry would still count. An
  // enemy in two zones stays counted after the first exit and goes with the second.
  if (found->second.empty()) enemyDetectorMap.erase(found);
}

void MultiZoneEnemyDetector::PopulateEnemyDetectors() {
  detectors.clear();
  const std::vector<EnemyDetector*> found = GetComponentsInChildren<EnemyDetector>(false);
  const std::string filter = Lower(populateContainingName);
  for (auto it = found.rbegin(); it != found.rend(); ++it) {
    // An empty filter accepts every child found.
    if (!filter.empty() && Lower((*it)->gameObject().name()).find(filter) == std::string::npos) continue;
    detectors.emplace_back(*it);
  }
}

}  // namespace game
