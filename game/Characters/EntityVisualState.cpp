/*
 * Switches one look and its parts by level: with a range of 3 to 5, levels 3 and 4 show it.
 */
#include "game/Characters/EntityVisualState.h"

namespace game {

void EntityVisualState::UpdateState(int currentLevel) {
  const bool active = enableAtLevel <= currentLevel && currentLevel < disableAtLevel;
  gameObject().SetActive(active);
  if (!active) return;
  for (SubState& sub : subStates) {
    if (sub.visualObject) sub.visualObject->SetActive(currentLevel >= sub.enableAtLevel);
  }
}

}  // namespace game
