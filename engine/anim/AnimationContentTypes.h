#pragma once

namespace engine {

class TypeRegistry;

// Registers animation for content: AnimationClip, RuntimeAnimatorController (base), AnimatorController,
// AnimatorOverrideController (assets); Animator (component).
void RegisterAnimationContentTypes(TypeRegistry& types);

}  // namespace engine
