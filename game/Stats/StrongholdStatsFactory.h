#pragma once

#include "game/Stats/IStrongholdStatsFactory.h"

namespace game {

// One per level, behind IStrongholdStatsFactory: a holder at level 0 over the given asset.
class StrongholdStatsFactory final : public IStrongholdStatsFactory {
 public:
  std::shared_ptr<StrongholdStats> Create(engine::AssetRef<BaseStrongholdStats> stats) override {
    return std::make_shared<StrongholdStats>(std::move(stats));
  }
};

}  // namespace game
