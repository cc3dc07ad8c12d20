#pragma once

#include "game/Stats/ICharacterStatsFactory.h"
#include "game/Stats/LevelledStatsFactory.h"

namespace game {

// One per level, behind ICharacterStatsFactory.
class CharacterStatsFactory final : public LevelledStatsFactory<CharacterStats, ICharacterStatsFactory> {
 public:
  using LevelledStatsFactory::LevelledStatsFactory;
};

}  // namespace game
