/*
 * Finds the debuff holder on its own object at Awake and switches the stun effect on and off with
 * its change events.
 */
#include "game/Characters/DebuffVisualController.h"

#include "game/Characters/IDebuffable.h"

namespace game {

void DebuffVisualController::Awake() {
  // IDebuffable is found by casting each component; the first match wins and the rest are ignored.
  for (auto* component : GetComponents<engine::Component>()) {
    if (auto* found = dynamic_cast<IDebuffable*>(component)) {
      debuffable = found;
      debuffableComponent = component;
      debuffable->OnDebuffChanged().Add(this, &DebuffVisualController::HandleDebuffVisualChange);
      return;
    }
  }
}

void DebuffVisualController::OnDestroy() {
  if (debuffable != nullptr && debuffableComponent) {
    debuffable->OnDebuffChanged().Remove(this, &DebuffVisualController::HandleDebuffVisualChange);
  }
}

void DebuffVisualController::HandleDebuffVisualChange(DebuffType debuffType, bool active) {
  if (debuffType == DebuffType::Stun && stunVFX) stunVFX->SetActive(active);
}

}  // namespace game
