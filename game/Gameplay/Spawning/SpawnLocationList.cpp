/*
 * Holds the level's spawn locations and rotates through them for callers that need a place to
 * spawn. The search and the indexed lookup share the same wrapping, and a counter kept between
 * calls spreads spawns over the locations. Empty entries are tolerated throughout and reported at
 * start.
 */
#include "game/Gameplay/Spawning/SpawnLocationList.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

std::vector<SpawnLocation*> SpawnLocationList::GetSpawnLocations() const {
  std::vector<SpawnLocation*> out;
  out.reserve(spawnLocations.size());
  // Empty entries stay in the result as null, so positions match the list.
  for (const auto& location : spawnLocations) out.push_back(location.Get());
  return out;
}

SpawnLocation* SpawnLocationList::GetSpawnLocation(int index) const {
  if (spawnLocations.empty()) return nullptr;
  const int count = static_cast<int>(spawnLocations.size());
  // C++ remainders keep the sign of the dividend, hence the added count: for index -1 and 3
  // entries, -1 + 3 gives 2, the last entry.
  return spawnLocations[((index % count) + count) % count].Get();
}

SpawnLocation* SpawnLocationList::GetNextSpawnLocation() {
  if (spawnLocations.empty()) return nullptr;
  const int count = static_cast<int>(spawnLocations.size());
  if (internalCounter < 0 || internalCounter >= count) internalCounter = 0;
  for (int attempt = 0; attempt <= count; ++attempt) {
    SpawnLocation* location = GetSpawnLocation(internalCounter);
    // Moves on before the test, so the next search starts behind the location returned. With 3
    // locations and the counter at 1, a failing search tries 1, 2, 0, 1 and leaves it at 2.
    internalCounter = (internalCounter + 1) % count;
    if (location != nullptr && location->CanSpawn()) return location;
  }
  return nullptr;
}

void SpawnLocationList::ShowPortals(bool enable, bool animate) {
  for (const auto& location : spawnLocations) {
    if (location) location->ShowPortal(enable, animate);
  }
}

void SpawnLocationList::PopulateSpawnLocationList() {
  spawnLocations.clear();
  for (SpawnLocation* location : gameObject().GetComponentsInChildren<SpawnLocation>(false)) {
    spawnLocations.emplace_back(location);
  }
}

void SpawnLocationList::Start() {
  for (std::size_t i = 0; i < spawnLocations.size(); ++i) {
    if (!spawnLocations[i]) {
      engine::Log::Error("Spawn location list " + gameObject().name() + ": spawnLocations[" + std::to_string(i) +
                         "] is empty");
      continue;
    }
    const std::string problem = spawnLocations[i]->SetupProblem();
    if (!problem.empty()) engine::Log::Error(problem + ": it cannot spawn");
  }
}

}  // namespace game
