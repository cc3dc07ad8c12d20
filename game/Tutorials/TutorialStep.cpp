/*
 * Runs a step's actions in order by polling. StartStep begins the first action; Update then drives
 * the running one and calls StartNextAction once its state is Completed. The completion event is
 * only passed on to the step's listeners and does not advance anything.
 */
#include "game/Tutorials/TutorialStep.h"

#include "engine/core/GameObject.h"

namespace game {

void TutorialStep::StartStep() {
  gameObject().SetActive(true);
  StartNextAction();
  onStepStart.Invoke();
}

void TutorialStep::StartNextAction() {
  // The index starts at -1, so the first call picks action 0.
  ++currentActionIndex;
  if (currentActionIndex < static_cast<int>(actions.size())) {
    if (currentAction) currentAction->onActionCompleted.Remove(this, &TutorialStep::OnActionCompleted);
    currentAction = actions[static_cast<std::size_t>(currentActionIndex)];
    if (!currentAction) return;
    currentAction->onActionCompleted.Add(this, &TutorialStep::OnActionCompleted);
    currentAction->StartAction();
    return;
  }
  if (currentAction) currentAction->onActionCompleted.Remove(this, &TutorialStep::OnActionCompleted);
  onStepComplete.Invoke();
  gameObject().SetActive(false);
}

void TutorialStep::Update() {
  if (!currentAction) return;
  if (currentAction->State() == TutorialActionState::Running) currentAction->UpdateAction();
  if (currentAction && currentAction->State() == TutorialActionState::Completed) StartNextAction();
}

bool TutorialStep::IsStepComplete() const { return currentActionIndex >= static_cast<int>(actions.size()); }

// The running action is not stopped: with 3 actions the index becomes 3, and when that action
// completes StartNextAction moves it to 4 and ends the step.
void TutorialStep::SkipStep() { currentActionIndex = static_cast<int>(actions.size()); }

void TutorialStep::OnActionCompleted(BaseTutorialAction& action) { onActionCompleted.Invoke(action); }

void TutorialStep::Stop() {
  if (BaseTutorialAction* action = currentAction.Get()) {
    action->onActionCompleted.Remove(this, &TutorialStep::OnActionCompleted);
    if (action->State() == TutorialActionState::Running) action->gameObject().SetActive(false);
  }
  currentAction = nullptr;
}

}  // namespace game
