/*
 * Registers seven utility components with the type registry, each under a string equal to its
 * class name. The strings are written out by hand, so renaming a class does not change the name it
 * is registered under.
 */
#include "game/Utility/UtilityContentTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/Utility/AutomaticRotation.h"
#include "game/Utility/BouncingTween.h"
#include "game/Utility/FaceToCamera.h"
#include "game/Utility/PoolManager.h"
#include "game/Utility/PoolReference.h"
#include "game/Utility/PoolableVFX.h"
#include "game/Utility/VisualStates.h"

namespace game {

void RegisterUtilityContentTypes(engine::TypeRegistry& types) {
  types.RegisterComponent<VisualStates>("VisualStates");
  types.RegisterComponent<FaceToCamera>("FaceToCamera");
  types.RegisterComponent<AutomaticRotation>("AutomaticRotation");
  types.RegisterComponent<BouncingTween>("BouncingTween");
  types.RegisterComponent<PoolManager>("PoolManager");
  types.RegisterComponent<PoolReference>("PoolReference");
  types.RegisterComponent<PoolableVFX>("PoolableVFX");
}

}  // namespace game
