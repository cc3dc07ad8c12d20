/*
 * Creates jointly owned stronghold holders from a base asset; unlike the levelled families'
 * factories, Create takes no mediator.
 */
#pragma once

#include <memory>

#include "engine/reflect/AssetRef.h"
#include "game/Stats/BaseStrongholdStats.h"
#include "game/Stats/StrongholdStats.h"

namespace game {

class IStrongholdStatsFactory {
 public:
  virtual ~IStrongholdStatsFactory() = default;
  virtual std::shared_ptr<StrongholdStats> Create(engine::AssetRef<BaseStrongholdStats> stats) = 0;
};

}  // namespace game
