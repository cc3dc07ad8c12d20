/*
 * Hands the current level to each look in order of start level, then takes the anchors of those
 * still active, so where ranges overlap the look with the later start wins.
 */
#include "game/Characters/EntityVisualController.h"

#include <algorithm>

namespace game {

void EntityVisualController::Initialize() {
  std::vector<EntityVisualState*> found = GetComponentsInChildren<EntityVisualState>(true);
  std::stable_sort(found.begin(), found.end(), [](const EntityVisualState* a, const EntityVisualState* b) {
    return a->EnableAtLevel() < b->EnableAtLevel();
  });
  visualStates.assign(found.begin(), found.end());
  isInitialized = true;
}

void EntityVisualController::Start() {
  // SetLevel may run first: with no looks gathered it just stores the level, which UpdateStates
  // applies here.
  if (!isInitialized) Initialize();
  UpdateStates();
}

void EntityVisualController::SetLevel(int level, bool) {
  currentLevel = level;
  UpdateStates();
}

void EntityVisualController::UpdateStates() {
  for (engine::Ref<EntityVisualState>& state : visualStates) {
    if (!state) continue;
    state->UpdateState(currentLevel);
    if (!state->gameObject().activeSelf()) continue;
    SetCurrentAttackSource(state->AttackSource());
    SetCurrentRotationPoint(state->RotationPoint());
    SetCurrentAnimator(state->Animator());
  }
}

}  // namespace game
