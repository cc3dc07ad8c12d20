/*
 * Registers the purchase zones with the engine's type registry, the shared base first and then
 * each concrete kind.
 */
#include "game/Gameplay/Zones/ZonesContentTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/Gameplay/Zones/LevelUpgradeZone.h"
#include "game/Gameplay/Zones/PurchaseBuildingZone.h"
#include "game/Gameplay/Zones/PurchaseChoiceBuildingZone.h"
#include "game/Gameplay/Zones/StrongholdPurchaseSectionZone.h"
#include "game/Gameplay/Zones/StrongholdUpgradeZone.h"
#include "game/Gameplay/Zones/UpgradeZone.h"

namespace game {

void RegisterZonesContentTypes(engine::TypeRegistry& types) {
  // UpgradeZone has pure virtual functions, so no object of exactly this type can exist; the entry
  // stands for the common base.
  types.RegisterComponent<UpgradeZone>("UpgradeZone");
  // The second template argument names the C++ base class. A new kind of zone derived from
  // UpgradeZone is registered in the same form, with its own name string.
  types.RegisterComponent<LevelUpgradeZone, UpgradeZone>("LevelUpgradeZone");
  types.RegisterComponent<PurchaseBuildingZone, UpgradeZone>("PurchaseBuildingZone");
  types.RegisterComponent<PurchaseChoiceBuildingZone, UpgradeZone>("PurchaseChoiceBuildingZone");
  types.RegisterComponent<StrongholdUpgradeZone, UpgradeZone>("StrongholdUpgradeZone");
  types.RegisterComponent<StrongholdPurchaseSectionZone, UpgradeZone>("StrongholdPurchaseSectionZone");
}

}  // namespace game
