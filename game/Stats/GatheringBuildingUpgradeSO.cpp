/*
 * Turns each upgrade entry into a modifier on the building's mediator, through the given factory.
 */
#include "game/Stats/GatheringBuildingUpgradeSO.h"

#include "game/Stats/GatheringBuildingStats.h"

namespace game {

void GatheringBuildingUpgradeSO::ApplyStatToCharacter(GatheringBuildingStats& gatheringBuildingStats,
                                                      IStatModifierFactory<GatheringBuildingStatType>& factory) const {
  // If the factory throws on an entry, the modifiers of earlier entries stay added.
  for (const GatheringBuildingStatUpgrade& entry : upgrades) {
    gatheringBuildingStats.Mediator().AddModifier(factory.Create(entry.operatorType, entry.statType, entry.value));
  }
}

}  // namespace game
