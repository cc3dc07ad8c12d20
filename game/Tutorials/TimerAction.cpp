/*
 * Adds up frame time until the configured duration is reached.
 */
#include "game/Tutorials/TimerAction.h"

#include "engine/core/World.h"

namespace game {

void TimerAction::StartAction() {
  BaseTutorialAction::StartAction();
  currentTime = 0.0f;
}

void TimerAction::UpdateAction() {
  if (State() == TutorialActionState::NotStarted) return;
  currentTime += world().time().deltaTime;
  // A duration of 0 completes on the first update.
  if (currentTime >= duration) CompleteAction();
}

}  // namespace game
