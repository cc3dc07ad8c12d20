#pragma once

#include <memory>

#include "engine/reflect/AssetRef.h"
#include "game/Stats/StatsMediator.h"

namespace game {

// Makes the holders of one levelled family (Holder, a LevelledStats). A family's factory interface derives
// from it under its own name (class IGatheringBuildingStatsFactory : public ILevelledStatsFactory<...> {}).
template <class Holder>
class ILevelledStatsFactory {
 public:
  virtual ~ILevelledStatsFactory() = default;
  // A holder at level 0 that keeps `mediator` for life (a fresh one when null) and levels with the factory's
  // modifier factory.
  virtual std::shared_ptr<Holder> Create(std::unique_ptr<StatsMediator<typename Holder::StatEnum>> mediator,
                                         engine::AssetRef<typename Holder::BaseAsset> baseStats) = 0;
};

}  // namespace game
