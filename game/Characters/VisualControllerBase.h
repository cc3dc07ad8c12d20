#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

// The level-dependent look of an entity. A look publishes where attacks leave, what movement turns and which
// animator the animation controller drives; each is unset until a look publishes it.
class VisualControllerBase : public engine::Component {
 public:
  virtual void SetLevel(int level, bool forceRefresh) = 0;
  virtual void Initialize() = 0;

  engine::Transform* CurrentAttackSource() const { return currentAttackSource.Get(); }
  void SetCurrentAttackSource(engine::Transform* value) { currentAttackSource = value; }
  engine::Animator* CurrentAnimator() const { return currentAnimator.Get(); }
  void SetCurrentAnimator(engine::Animator* value) { currentAnimator = value; }
  engine::Transform* CurrentRotationPoint() const { return currentRotationPoint.Get(); }
  void SetCurrentRotationPoint(engine::Transform* value) { currentRotationPoint = value; }

 private:
  engine::Ref<engine::Transform> currentAttackSource;
  engine::Ref<engine::Animator> currentAnimator;
  engine::Ref<engine::Transform> currentRotationPoint;
};

}  // namespace game
