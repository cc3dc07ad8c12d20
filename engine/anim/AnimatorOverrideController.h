#pragma once

#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/reflect/AssetRef.h"

namespace engine {

// One clip of a state machine and the clip that replaces it (nullptr: not replaced).
struct AnimationClipPair {
  AssetRef<AnimationClip> originalClip;
  AssetRef<AnimationClip> overrideClip;

  template <class V>
  void Reflect(V& v) {
    v("originalClip", originalClip);
    v("overrideClip", overrideClip);
  }
};

// Plays another controller's state machine with some of its clips replaced, so characters share one graph
// and differ in their clips (and so in their clips' lengths).
class AnimatorOverrideController final : public RuntimeAnimatorController {
 public:
  AssetRef<AnimatorController> runtimeAnimatorController;
  // As authored; a later pair for the same original clip wins.
  std::vector<AnimationClipPair> overrides;

  const AnimatorController* stateMachine() const override { return runtimeAnimatorController.Get(); }
  const AnimationClip* ResolveClip(const AnimationClip* clip) const override;

  // The replacement of clip, or nullptr when it has none.
  AnimationClip* GetOverride(const AnimationClip* clip) const;
  // One pair per distinct clip of the state machine, in state order; overrideClip empty where not replaced.
  std::vector<AnimationClipPair> GetOverrides() const;
  int overridesCount() const;

  template <class V>
  void Reflect(V& v) {
    RuntimeAnimatorController::Reflect(v);
    v("controller", runtimeAnimatorController);
    v("overrides", overrides);
  }
};

}  // namespace engine
