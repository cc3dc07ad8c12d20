/*
 * Runs the steps one after another: Update polls the current step, and ShowCurrentStep moves the
 * action subscription to the next one and starts it. Running past the last step completes the
 * tutorial.
 */
#include "game/Tutorials/Tutorial.h"

namespace game {

std::string Tutorial::TutorialIdValue() const { return id ? id->value : std::string(); }

void Tutorial::StartTutorial() {
  // Only this entry respects earlier completion; StartTutorialFromBeginning replays regardless.
  if (isTutorialCompleted) return;
  StartTutorialFromBeginning();
}

void Tutorial::StartTutorialFromBeginning() {
  currentStepIndex = 0;
  ShowCurrentStep();
}

void Tutorial::StartNextStep() {
  ++currentStepIndex;
  ShowCurrentStep();
}

void Tutorial::SkipTutorial() {
  for (const engine::Ref<TutorialStep>& step : steps) {
    if (step) step->SkipStep();
  }
  isTutorialCompleted = true;
  onTutorialComplete.Invoke();
}

void Tutorial::Stop() {
  if (TutorialStep* step = currentStep.Get()) {
    step->onActionCompleted.Remove(this, &Tutorial::OnStepActionCompleted);
    step->Stop();
  }
  currentStep = nullptr;
  // An index of -1 keeps Update idle. Stopping neither marks completion nor raises
  // onTutorialComplete, so StartTutorial can still run an unfinished tutorial again.
  currentStepIndex = -1;
}

void Tutorial::ShowCurrentStep() {
  // Unsubscribed before currentStep is replaced, or the old step would go on reporting here.
  if (currentStep) currentStep->onActionCompleted.Remove(this, &Tutorial::OnStepActionCompleted);
  if (currentStepIndex >= 0 && currentStepIndex < static_cast<int>(steps.size())) {
    currentStep = steps[static_cast<std::size_t>(currentStepIndex)];
    if (!currentStep) return;
    currentStep->onActionCompleted.Add(this, &Tutorial::OnStepActionCompleted);
    currentStep->StartStep();
    return;
  }
  // With 3 steps, leaving index 2 gives 3, which fails the range check and lands here; Update then
  // returns early, so completion is not raised again.
  isTutorialCompleted = true;
  onTutorialComplete.Invoke();
}

void Tutorial::Update() {
  if (currentStepIndex == -1 || currentStepIndex >= static_cast<int>(steps.size())) return;
  const TutorialStep* step = steps[static_cast<std::size_t>(currentStepIndex)].Get();
  if (step == nullptr || !step->IsStepComplete()) return;
  StartNextStep();
}

void Tutorial::OnStepActionCompleted(BaseTutorialAction& action) { onActionCompleted.Invoke(action); }

}  // namespace game
