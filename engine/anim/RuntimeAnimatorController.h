#pragma once

#include <vector>

#include "engine/reflect/Asset.h"

namespace engine {

class AnimationClip;
class AnimatorController;

// What an Animator plays: an AnimatorController, or an AnimatorOverrideController that plays another
// controller's state machine with some clips swapped.
class RuntimeAnimatorController : public Asset {
 public:
  // The state machine played; nullptr when there is none (an override controller without a base).
  virtual const AnimatorController* stateMachine() const = 0;
  // The clip actually played where the state machine names `clip`.
  virtual const AnimationClip* ResolveClip(const AnimationClip* clip) const = 0;

  // Every clip played, after overrides, in state order, each once.
  std::vector<const AnimationClip*> animationClips() const;

 protected:
  RuntimeAnimatorController() = default;
};

}  // namespace engine
