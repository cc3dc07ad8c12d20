#pragma once

#include <memory>

#include "engine/di/Resolver.h"
#include "game/Stats/ICharacterStatsFactory.h"
#include "game/Stats/IStatModifierFactory.h"

namespace game {

// One per level, behind ICharacterStatsFactory.
class CharacterStatsFactory final : public ICharacterStatsFactory {
 public:
  // Container-made: the modifier factory comes from the same scope.
  explicit CharacterStatsFactory(engine::Resolver& resolver)
      : statModifierFactory(ShareStatModifierFactory(resolver.Resolve<IStatModifierFactory<>>())) {}
  explicit CharacterStatsFactory(std::shared_ptr<IStatModifierFactory<>> statModifierFactory)
      : statModifierFactory(std::move(statModifierFactory)) {}

  std::shared_ptr<CharacterStats> Create(std::unique_ptr<StatsMediator<>> mediator,
                                         engine::AssetRef<BaseCharacterStats> baseStats) override {
    auto stats = std::make_shared<CharacterStats>(std::move(mediator), std::move(baseStats));
    stats->WithFactory(statModifierFactory);
    return stats;
  }

 private:
  std::shared_ptr<IStatModifierFactory<>> statModifierFactory;
};

}  // namespace game
