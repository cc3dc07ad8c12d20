#pragma once

#include <vector>

#include "engine/core/WorldSubsystem.h"

namespace engine {

class Animator;
class World;

// Advances the world's enabled animators once per frame, with scaled time, at frame step 5.
class AnimatorSystem final : public WorldSubsystem {
 public:
  explicit AnimatorSystem(World& world);

  void Add(Animator& animator);
  void Remove(Animator& animator);
  int animatorCount() const { return static_cast<int>(animators_.size()); }

  void Advance(float deltaTime) override;

 private:
  std::vector<Animator*> animators_;
};

}  // namespace engine
