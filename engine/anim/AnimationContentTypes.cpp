/*
 * Makes the animation assets and the Animator component known to content under fixed type names.
 */
#include "engine/anim/AnimationContentTypes.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void RegisterAnimationContentTypes(TypeRegistry& types) {
  types.RegisterAsset<AnimationClip>("AnimationClip");
  types.RegisterAsset<RuntimeAnimatorController>("RuntimeAnimatorController");
  // Naming the base as second type argument ties both concrete controllers to it, so a reference
  // typed as the base, like the Animator's, can hold either.
  types.RegisterAsset<AnimatorController, RuntimeAnimatorController>("AnimatorController");
  types.RegisterAsset<AnimatorOverrideController, RuntimeAnimatorController>("AnimatorOverrideController");
  types.RegisterComponent<Animator>("Animator");
}

}  // namespace engine
