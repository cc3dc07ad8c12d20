#pragma once

#include "game/SaveSystem/ITwoPhaseInitializable.h"

namespace game {

// A resource-generation building as the entity registry keeps it: found in the level and started in two
// phases. The buildings sit above the registry, so it knows them by this.
class IResourceGenerationBuilding : public ITwoPhaseInitializable {};

}  // namespace game
