#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "engine/di/Resolver.h"
#include "game/Stats/ILevelledStatsFactory.h"
#include "game/Stats/IStatModifierFactory.h"
#include "game/Stats/ResolveStatModifierFactory.h"

namespace game {

// One per level, behind a family's factory interface (Interface, an ILevelledStatsFactory<Holder>): every
// holder it makes shares its modifier factory. A family's factory derives from it under its own name:
//
//   class GatheringBuildingStatsFactory final
//       : public LevelledStatsFactory<GatheringBuildingStats, IGatheringBuildingStatsFactory> {
//    public:
//     using LevelledStatsFactory::LevelledStatsFactory;
//   };
template <class Holder, class Interface>
class LevelledStatsFactory : public Interface {
  static_assert(std::is_base_of_v<ILevelledStatsFactory<Holder>, Interface>,
                "the interface is the family's ILevelledStatsFactory");

 public:
  using ModifierFactory = IStatModifierFactory<typename Holder::StatEnum>;

  // Container-made: the modifier factory comes from the same scope (see ResolveStatModifierFactory).
  explicit LevelledStatsFactory(engine::Resolver& resolver)
      : statModifierFactory(ResolveStatModifierFactory<typename Holder::StatEnum>(resolver)) {}
  explicit LevelledStatsFactory(std::shared_ptr<ModifierFactory> statModifierFactory)
      : statModifierFactory(std::move(statModifierFactory)) {}

  std::shared_ptr<Holder> Create(std::unique_ptr<StatsMediator<typename Holder::StatEnum>> mediator,
                                 engine::AssetRef<typename Holder::BaseAsset> baseStats) override {
    auto stats = std::make_shared<Holder>(std::move(mediator), std::move(baseStats));
    stats->WithFactory(statModifierFactory);
    return stats;
  }

 private:
  std::shared_ptr<ModifierFactory> statModifierFactory;
};

}  // namespace game
