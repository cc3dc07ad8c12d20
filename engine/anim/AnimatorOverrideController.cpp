/*
 * Swaps clips of a shared state machine by looking each one up in the authored pairs, and lists
 * the outcome for every clip the machine uses.
 */
#include "engine/anim/AnimatorOverrideController.h"

#include <algorithm>
#include <utility>

namespace engine {

AnimationClip* AnimatorOverrideController::GetOverride(const AnimationClip* clip) const {
  if (clip == nullptr) return nullptr;
  // Searched from the back so that a later pair wins. The first match ends the search even if its
  // replacement is empty, which cancels earlier pairs for that clip.
  for (auto it = overrides.rbegin(); it != overrides.rend(); ++it) {
    if (it->originalClip.Get() == clip) return it->overrideClip.Get();
  }
  return nullptr;
}

const AnimationClip* AnimatorOverrideController::ResolveClip(const AnimationClip* clip) const {
  const AnimationClip* replacement = GetOverride(clip);
  // One step only: with pairs A to B and B to C, a state naming A plays B.
  return replacement != nullptr ? replacement : clip;
}

std::vector<AnimationClipPair> AnimatorOverrideController::GetOverrides() const {
  std::vector<AnimationClipPair> pairs;
  const AnimatorController* machine = stateMachine();
  if (machine == nullptr) return pairs;
  for (const AnimatorState& state : machine->states) {
    AnimationClip* original = state.clip.Get();
    if (original == nullptr) continue;
    const bool seen = std::any_of(pairs.begin(), pairs.end(),
                                  [&](const AnimationClipPair& p) { return p.originalClip.Get() == original; });
    if (seen) continue;
    AnimationClipPair pair;
    pair.originalClip = AssetRef<AnimationClip>(original);
    pair.overrideClip = AssetRef<AnimationClip>(GetOverride(original));
    pairs.push_back(std::move(pair));
  }
  return pairs;
}

int AnimatorOverrideController::overridesCount() const { return static_cast<int>(GetOverrides().size()); }

}  // namespace engine
