/*
 * Turns each upgrade entry into a modifier from the given factory and hands it to the building's
 * mediator in list order. Applying the asset again hands over a second set, because nothing here
 * looks for earlier ones.
 */
#include "game/Stats/ResourceGenerationBuildingUpgradeSO.h"

#include "game/Stats/ResourceGenerationBuildingStats.h"

namespace game {

void ResourceGenerationBuildingUpgradeSO::ApplyStatToCharacter(
    ResourceGenerationBuildingStats& resourceGenerationBuildingStats,
    IStatModifierFactory<ResourceGenerationBuildingStatType>& factory) const {
  for (const ResourceGenerationBuildingStatUpgrade& entry : upgrades) {
    resourceGenerationBuildingStats.Mediator().AddModifier(
        factory.Create(entry.operatorType, entry.statType, entry.value));
  }
}

}  // namespace game
