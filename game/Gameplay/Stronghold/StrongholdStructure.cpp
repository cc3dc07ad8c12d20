#include "game/Gameplay/Stronghold/StrongholdStructure.h"

#include "engine/core/GameObject.h"

namespace game {

void StrongholdStructure::Awake() { damageable = GetComponent<IDamageable>(); }

void StrongholdStructure::Refresh(int level) {
  // Awake has not run for a structure authored inactive; look the damageable up here as well.
  if (!damageable) damageable = GetComponent<IDamageable>();
  if (damageable && damageable->IsDead()) return;
  if (level < enableAtLevel || level >= disableAtLevel) {
    gameObject().SetActive(false);
    return;
  }
  gameObject().SetActive(true);
  for (const StructureVisualState& state : visualStates) {
    if (state.visual) state.visual->SetActive(state.enableAtLevel <= level && level <= state.disableAtLevel);
  }
}

}  // namespace game
