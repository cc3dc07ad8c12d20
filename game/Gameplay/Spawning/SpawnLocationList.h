#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Gameplay/Spawning/SpawnLocation.h"

namespace game {

// The level's spawn locations: hands out the next one that can spawn, taking them in turn, and shows or
// hides every portal at once.
class SpawnLocationList : public engine::Component {
 public:
  // Editor field, filled by PopulateSpawnLocationList.
  std::vector<engine::Ref<SpawnLocation>> spawnLocations;

  std::vector<SpawnLocation*> GetSpawnLocations() const;
  // Null for an empty list, else the entry at `index` modulo the count.
  SpawnLocation* GetSpawnLocation(int index) const;
  // The next location that can spawn, starting where the last search stopped; null when none can (the
  // starting location is tried twice).
  SpawnLocation* GetNextSpawnLocation();
  void ShowPortals(bool enable, bool animate);
  // Content tool: every SpawnLocation on this object and its active descendants, in hierarchy order.
  void PopulateSpawnLocationList();
  int InternalCounter() const { return internalCounter; }

  template <class V>
  void Reflect(V& v) {
    v("spawnLocations", spawnLocations);
  }

 protected:
  // A location without spawn points or a main target is reported here, when the level starts.
  void Start() override;

 private:
  int internalCounter = 0;
};

}  // namespace game
