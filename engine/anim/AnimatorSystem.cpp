#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"

namespace engine {

AnimatorSystem::AnimatorSystem(World&) {}

void AnimatorSystem::Add(Animator& animator) {
  if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end()) animators_.push_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) { std::erase(animators_, &animator); }

// Advancing runs no user code, so the list cannot change under the loop.
void AnimatorSystem::Advance(float deltaTime) {
  for (Animator* animator : animators_) animator->Advance(deltaTime);
}

}  // namespace engine
