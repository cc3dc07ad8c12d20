#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/math/AnimationCurve.h"
#include "engine/ui/CanvasGroup.h"
#include "game/Characters/IDamageable.h"
#include "game/UI/ScopedService.h"

namespace engine {
class Vibration;
}

namespace game {

class EntityManager;

// The full-screen feedback of the player being hurt: every fall of the player's health (or change by 0)
// vibrates the device once and flashes the overlay. It follows the level's current player; it sits in the
// persistent gameplay window, so the level's registry is held only while the level's scope lives.
class DamageTakenFeedback : public engine::Component {
 public:
  // Editor fields.
  engine::Ref<engine::CanvasGroup> canvasGroup;
  float flashDuration = 0.3f;
  // The overlay's opacity over one flash.
  engine::AnimationCurve flashCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);

  // The level's registry, while its scope lives.
  ScopedService<EntityManager> entityManager;

  bool InjectsOnDemand() const override { return true; }
  void Inject(engine::Resolver& resolver) override;

  bool IsFlashing() const { return flashRoutine.IsRunning(); }

  template <class V>
  void Reflect(V& v) {
    v("canvasGroup", canvasGroup);
    v("flashDuration", flashDuration);
    v("flashCurve", flashCurve);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnPlayerSpawned();
  void OnHealthChanged(float amount);
  void Follow(IDamageable* health);
  engine::Routine Flash();

  engine::Vibration* vibration = nullptr;
  // The player's health the handler is on, so it is taken off the same one.
  engine::Ref<IDamageable> followedHealth;
  engine::RoutineHandle flashRoutine;
};

}  // namespace game
