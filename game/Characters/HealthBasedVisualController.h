#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "game/Characters/HealthVisualState.h"

namespace game {

class IDamageable;

// The damage look of a structure or unit: one object per band of health percentage, and a destroyed look
// (with chosen colliders and objects switched off) while dead. Started by its player-owned unit with the
// unit's health component.
class HealthBasedVisualController : public engine::Component {
 public:
  // Editor fields.
  std::vector<HealthVisualState> healthStates;
  engine::Ref<engine::GameObject> destroyedVisual;
  bool disableCollidersOnDeath = true;
  std::vector<engine::Ref<engine::Collider>> affectedColliders;
  bool disableGameObjectsOnDeath = true;
  std::vector<engine::Ref<engine::GameObject>> affectedGameObjects;
  bool enableDebugLogs = false;

  // Follows the health component's changes, death and respawn (none: the first band is shown for good), sorts
  // the bands highest threshold first and shows the look for now.
  void Initialize(IDamageable* healthComponent);
  IDamageable* HealthComponent() const { return healthComponent.Get(); }
  bool IsInitialized() const { return isInitialized; }

  void ShowInitialState();
  // Band i of the sorted thresholds T0 > T1 > ... is shown exactly when (i = 0 or p <= Ti) and (i is the last
  // or p > Ti+1), with p the health percentage; dead shows the destroyed look.
  void UpdateVisuals();
  void ShowDestroyedState();
  void SetCollidersEnabled(bool enabled);
  void SetGameObjectsEnabled(bool enabled);

  template <class V>
  void Reflect(V& v) {
    v("healthStates", healthStates);
    v("destroyedVisual", destroyedVisual);
    v("disableCollidersOnDeath", disableCollidersOnDeath);
    v("affectedColliders", affectedColliders);
    v("disableGameObjectsOnDeath", disableGameObjectsOnDeath);
    v("affectedGameObjects", affectedGameObjects);
    v("enableDebugLogs", enableDebugLogs);
  }

 protected:
  void OnDestroy() override;

 private:
  void OnHealthChanged(float amount);
  void OnDeath();
  void OnRespawn();
  void Unsubscribe();
  void ShowAlive();

  engine::Ref<IDamageable> healthComponent;
  bool isInitialized = false;
};

}  // namespace game
