/*
 * Gives the type registry the identifier asset classes: Id itself and six kinds derived from it.
 */
#include "game/Generic/GenericContentTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/Generic/Id.h"
#include "game/Generic/ItemId.h"
#include "game/Generic/ResourceId.h"
#include "game/Generic/TowerTypeId.h"
#include "game/Generic/TutorialId.h"
#include "game/Generic/TutorialObjectId.h"
#include "game/Generic/UIElementId.h"

namespace game {

void RegisterGenericContentTypes(engine::TypeRegistry& types) {
  types.RegisterAsset<Id>("Id");
  types.RegisterAsset<ResourceId, Id>("ResourceId");
  types.RegisterAsset<ItemId, Id>("ItemId");
  types.RegisterAsset<TutorialId, Id>("TutorialId");
  types.RegisterAsset<TutorialObjectId, Id>("TutorialObjectId");
  types.RegisterAsset<UIElementId, Id>("UIElementId");
  // TowerTypeId is registered here and not in RegisterFoundationContentTypes; the other six
  // entries stand in both functions, so a renamed string has to change in both.
  types.RegisterAsset<TowerTypeId, Id>("TowerTypeId");
}

}  // namespace game
