/*
 * Declares a component that listens to one debuff holder and toggles an effect object.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/Characters/Debuff.h"

namespace game {

class IDebuffable;

// Shows the stun effect while its character is stunned.
class DebuffVisualController : public engine::Component {
 public:
  // May be left empty; stun changes then show nothing.
  engine::Ref<engine::GameObject> stunVFX;

  void HandleDebuffVisualChange(DebuffType debuffType, bool active);

  template <class V>
  void Reflect(V& v) {
    v("stunVFX", stunVFX);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  IDebuffable* debuffable = nullptr;
  // Refers to the same object as the raw pointer above, which is used in OnDestroy only while this
  // reference still holds.
  engine::Ref<engine::Component> debuffableComponent;
};

}  // namespace game
