#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

// The turning part of a tower look, with its anchors.
class TowerTopVisual : public engine::Component {
 public:
  engine::Ref<engine::Transform> attackSource;
  engine::Ref<engine::Transform> rotationPoint;
  engine::Ref<engine::Animator> animator;

  engine::Transform* AttackSource() const { return attackSource.Get(); }
  engine::Transform* RotationPoint() const { return rotationPoint.Get(); }
  engine::Animator* Animator() const { return animator.Get(); }

  template <class V>
  void Reflect(V& v) {
    v("attackSource", attackSource);
    v("rotationPoint", rotationPoint);
    v("animator", animator);
  }
};

// The base of a tower look; the top is mounted on it.
class TowerBottomVisual : public engine::Component {
 public:
  engine::Ref<engine::Transform> topVisualParent;

  engine::Transform* TopVisualParent() const { return topVisualParent.Get(); }

  template <class V>
  void Reflect(V& v) {
    v("topVisualParent", topVisualParent);
  }
};

}  // namespace game
