#pragma once

#include <memory>

#include "engine/reflect/AssetRef.h"
#include "game/Stats/BaseCharacterStats.h"
#include "game/Stats/CharacterStats.h"
#include "game/Stats/StatsMediator.h"

namespace game {

class ICharacterStatsFactory {
 public:
  virtual ~ICharacterStatsFactory() = default;
  // A holder at level 0 that keeps `mediator` for life and levels with the factory's modifier factory.
  virtual std::shared_ptr<CharacterStats> Create(std::unique_ptr<StatsMediator<>> mediator,
                                                 engine::AssetRef<BaseCharacterStats> baseStats) = 0;
};

}  // namespace game
