/*
 * Looks up states by name and collects the distinct clips a controller plays after overrides.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

namespace engine {

std::vector<const AnimationClip*> RuntimeAnimatorController::animationClips() const {
  std::vector<const AnimationClip*> clips;
  const AnimatorController* machine = stateMachine();
  if (machine == nullptr) return clips;
  for (const AnimatorState& state : machine->states) {
    const AnimationClip* clip = ResolveClip(state.clip.Get());
    // Compared after overrides, so two states whose clips resolve to the same replacement give one
    // entry.
    if (clip != nullptr && std::find(clips.begin(), clips.end(), clip) == clips.end()) clips.push_back(clip);
  }
  return clips;
}

int AnimatorController::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::defaultStateIndex() const {
  if (states.empty()) return -1;
  // A name that matches no state falls back to index 0, just like an empty one.
  const int named = defaultState.empty() ? -1 : FindState(defaultState);
  return named >= 0 ? named : 0;
}

}  // namespace engine
