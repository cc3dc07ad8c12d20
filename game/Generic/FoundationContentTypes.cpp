/*
 * Gives the type registry the names of six identifier asset classes and seven utility components.
 * One call does it all: the function holds no state and passes each class to the registry under a
 * string equal to its C++ class name.
 */
#include "game/Generic/FoundationContentTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/Generic/Id.h"
#include "game/Generic/ItemId.h"
#include "game/Generic/ResourceId.h"
#include "game/Generic/TutorialId.h"
#include "game/Generic/TutorialObjectId.h"
#include "game/Generic/UIElementId.h"
#include "game/Utility/AutomaticRotation.h"
#include "game/Utility/BouncingTween.h"
#include "game/Utility/FaceToCamera.h"
#include "game/Utility/PoolManager.h"
#include "game/Utility/PoolReference.h"
#include "game/Utility/PoolableVFX.h"
#include "game/Utility/VisualStates.h"

namespace game {

void RegisterFoundationContentTypes(engine::TypeRegistry& types) {
  types.RegisterAsset<Id>("Id");
  // The second template argument names the base class. Each identifier below derives from Id and
  // adds no fields, so its one own field, value, comes from there.
  types.RegisterAsset<ResourceId, Id>("ResourceId");
  types.RegisterAsset<ItemId, Id>("ItemId");
  types.RegisterAsset<TutorialId, Id>("TutorialId");
  types.RegisterAsset<TutorialObjectId, Id>("TutorialObjectId");
  types.RegisterAsset<UIElementId, Id>("UIElementId");

  // Components go through RegisterComponent and name no base here.
  types.RegisterComponent<VisualStates>("VisualStates");
  types.RegisterComponent<FaceToCamera>("FaceToCamera");
  types.RegisterComponent<AutomaticRotation>("AutomaticRotation");
  types.RegisterComponent<BouncingTween>("BouncingTween");
  types.RegisterComponent<PoolManager>("PoolManager");
  types.RegisterComponent<PoolReference>("PoolReference");
  types.RegisterComponent<PoolableVFX>("PoolableVFX");
}

}  // namespace game
