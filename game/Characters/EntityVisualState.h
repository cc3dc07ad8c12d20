#pragma once

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

// One look of a character, shown for a range of levels [enableAtLevel, disableAtLevel), with parts that
// appear from a given level on.
class EntityVisualState : public engine::Component {
 public:
  class SubState {
   public:
    engine::Ref<engine::GameObject> visualObject;
    int enableAtLevel = 0;

    template <class V>
    void Reflect(V& v) {
      v("visualObject", visualObject);
      v("enableAtLevel", enableAtLevel);
    }
  };

  std::vector<SubState> subStates;
  engine::Ref<engine::Transform> attackSource;
  engine::Ref<engine::Transform> rotationPoint;
  engine::Ref<engine::Animator> animator;
  int enableAtLevel = 0;
  int disableAtLevel = 0;

  engine::Transform* AttackSource() const { return attackSource.Get(); }
  engine::Transform* RotationPoint() const { return rotationPoint.Get(); }
  engine::Animator* Animator() const { return animator.Get(); }
  int EnableAtLevel() const { return enableAtLevel; }
  int DisableAtLevel() const { return disableAtLevel; }

  // Shows this look exactly inside its range; sub-states are set only while it is shown.
  void UpdateState(int currentLevel);

  template <class V>
  void Reflect(V& v) {
    v("subStates", subStates);
    v("attackSource", attackSource);
    v("rotationPoint", rotationPoint);
    v("animator", animator);
    v("enableAtLevel", enableAtLevel);
    v("disableAtLevel", disableAtLevel);
  }
};

}  // namespace game
