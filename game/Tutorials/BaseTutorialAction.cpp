/*
 * Ties an action's state to the activity of its scene object.
 */
#include "game/Tutorials/BaseTutorialAction.h"

#include "engine/core/GameObject.h"

namespace game {

void BaseTutorialAction::StartAction() {
  gameObject().SetActive(true);
  state = TutorialActionState::Running;
}

void BaseTutorialAction::CompleteAction() {
  state = TutorialActionState::Completed;
  OnCompleted();
  // Disabling can run Release a second time through OnDisable, so overrides must tolerate repeats.
  gameObject().SetActive(false);
}

void BaseTutorialAction::OnCompleted() {
  onActionCompleted.Invoke(*this);
  Release();
}

}  // namespace game
