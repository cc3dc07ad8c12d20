#pragma once

#include "game/SaveSystem/ITwoPhaseInitializable.h"

namespace game {

// A gathering building as the entity registry keeps it: found in the level and started in two phases. The
// buildings sit above the registry (they take it, the waves and the run wallet), so it knows them by this.
class IGatheringBuilding : public ITwoPhaseInitializable {};

}  // namespace game
