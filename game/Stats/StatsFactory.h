#pragma once

#include <memory>

#include "engine/reflect/AssetRef.h"
#include "game/Stats/BaseCharacterStats.h"
#include "game/Stats/CharacterStats.h"

namespace game {

// A holder with a fresh mediator and no modifier factory (its level-ups add no modifiers).
class StatsFactory {
 public:
  std::shared_ptr<CharacterStats> Create(engine::AssetRef<BaseCharacterStats> baseStats) {
    return std::make_shared<CharacterStats>(std::make_unique<StatsMediator<>>(), std::move(baseStats));
  }
};

}  // namespace game
