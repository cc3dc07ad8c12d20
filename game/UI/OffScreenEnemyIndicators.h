#pragma once

#include "game/UI/OffScreenIndicatorsBase.h"
#include "game/UI/ScopedService.h"

namespace game {

class SpawnLocationList;

// Keeps a marker at the edge of the screen for each spawn location's group of enemies whose average position
// is out of view; the marker goes back to the pool once the group is in view, dead or gone.
class OffScreenEnemyIndicators : public OffScreenIndicatorsBase {
 public:
  ScopedService<SpawnLocationList> spawnLocations;

  void Inject(engine::Resolver& resolver) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void UpdateIndicators() override;
};

}  // namespace game
